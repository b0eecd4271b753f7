#include "formats/wholefile.h"

#include <QFile>
#include <QSaveFile>

namespace formats {

BytesResult readWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("Cannot open %1: %2").arg(path, file.errorString())};
    return {file.readAll(), {}};
}

WriteResult writeWholeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {QStringLiteral("Cannot create %1: %2").arg(path, file.errorString())};
    // A short write marks the file failed, and commit() then drops the
    // temporary file instead of renaming it over the old one.
    file.write(bytes);
    if (!file.commit())
        return {QStringLiteral("Cannot write %1: %2").arg(path, file.errorString())};
    return {};
}

} // namespace formats
