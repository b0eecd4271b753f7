#include "formats/wholefile.h"

#include <QFile>
#include <QSaveFile>

namespace formats {

namespace {

// A write the system cuts short (a full disk) returns what it took without an
// error; the write of the rest then fails and leaves the system's cause in
// errorString().
bool writeAll(QIODevice &device, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 written = device.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += static_cast<qsizetype>(written);
    }
    return true;
}

} // namespace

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
    // flush() before commit(): commit() does not notice a final flush that fails.
    if (!writeAll(file, bytes) || !file.flush()) {
        const QString cause = file.errorString();
        file.cancelWriting(); // commit() then drops the temporary file
        file.commit();
        return {QStringLiteral("Cannot write %1: %2").arg(path, cause)};
    }
    if (!file.commit())
        return {QStringLiteral("Cannot write %1: %2").arg(path, file.errorString())};
    return {};
}

} // namespace formats
