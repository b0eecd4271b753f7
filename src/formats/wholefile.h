#pragma once
// Whole-file reads and writes, shared by the codecs' file forms and every save.
// A write goes to a temporary file beside the target, which replaces the old
// file only once every byte is on disk; a failed write leaves the old file as
// it was and no partial file behind.

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace formats {

// Bytes read or encoded, or the reason there are none.
struct BytesResult {
    QByteArray bytes;
    QString error;
    explicit operator bool() const { return error.isEmpty(); }
};

// The outcome of writing a file: empty error on success. The cause is the
// system's reason alone ("No space left on device"), where there is one.
struct WriteResult {
    QString error;
    QString cause = {};
    explicit operator bool() const { return error.isEmpty(); }
    // The message with the cause on a line of its own below it.
    QString withCause(const QString &message) const
    {
        return cause.isEmpty() ? message : message + u'\n' + cause;
    }
};

BytesResult readWholeFile(const QString &path);

// The message on failure names the path and the system's cause ("Cannot
// write out.bmp: No space left on device").
WriteResult writeWholeFile(const QString &path, const QByteArray &bytes);

// The same write in two steps, for a save that must know that its file can
// be made before it does the work that fills it. Until write() succeeds the
// old file stays as it was; a writer dropped before then leaves nothing.
class WholeFileWriter {
public:
    explicit WholeFileWriter(const QString &path) : path_(path), file_(path) {}
    WriteResult open();
    WriteResult write(const QByteArray &bytes);

private:
    WriteResult failure(const char *what, const QString &cause) const;

    QString path_;
    QSaveFile file_;
};

} // namespace formats
