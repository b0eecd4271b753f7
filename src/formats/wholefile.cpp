#include "formats/wholefile.h"

#include <QFile>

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

WriteResult WholeFileWriter::failure(const char *what, const QString &cause) const
{
    return {QStringLiteral("%1 %2: %3").arg(QLatin1String(what), path_, cause), cause};
}

WriteResult WholeFileWriter::open()
{
    // Unbuffered, every write goes to the system at once and a short one
    // leaves the system's cause behind. Through Qt's buffer, a file smaller
    // than the buffer meets the full disk in the final flush, which keeps no
    // cause ("Unknown error").
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failure("Cannot create", file_.errorString());
    return {};
}

WriteResult WholeFileWriter::write(const QByteArray &bytes)
{
    // flush() too, though nothing waits in a buffer: commit() does not notice
    // a final flush that fails, and would put a cut file in the old one's place.
    if (!writeAll(file_, bytes) || !file_.flush()) {
        const QString cause = file_.errorString();
        file_.cancelWriting(); // commit() then drops the temporary file
        file_.commit();
        return failure("Cannot write", cause);
    }
    if (!file_.commit())
        return failure("Cannot write", file_.errorString());
    return {};
}

WriteResult writeWholeFile(const QString &path, const QByteArray &bytes)
{
    WholeFileWriter file(path);
    if (WriteResult opened = file.open(); !opened)
        return opened;
    return file.write(bytes);
}

} // namespace formats
