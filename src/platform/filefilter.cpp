/*
 * Converts filter pairs into Qt's filter text, as one joined string or a single entry picked by
 * number, and cuts a path down to its last part.
 */
#include "platform/filefilter.h"

#include <QStringList>

#include <algorithm>

namespace platform {

namespace {

QStringList qtFilters(const QString &pairs)
{
    const QStringList parts = pairs.split(u'|');
    QStringList filters;
    // A description with no patterns part after it is dropped: A|*.a|B gives one filter.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString &p : patterns)
            p = p.trimmed();
        filters << parts[i] + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return filters;
}

} // namespace

QString toQtFilter(const QString &pairs)
{
    return qtFilters(pairs).join(QStringLiteral(";;"));
}

QString qtFilterAt(const QString &pairs, int index)
{
    const QStringList filters = qtFilters(pairs);
    if (filters.isEmpty())
        return {};
    if (index < 1 || index > filters.size())
        return filters.first();
    return filters[index - 1];
}

QString fileNameOf(const QString &path)
{
    // With no separator both searches give -1, so the whole path is returned.
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(slash + 1);
}

} // namespace platform
