#pragma once
// Whole-file reads and writes, shared by the codecs' file forms and every save.
// A write goes to a temporary file beside the target, which replaces the old
// file only once every byte is on disk; a failed write leaves the old file as
// it was and no partial file behind.

#include <QByteArray>
#include <QString>

namespace formats {

// Bytes read or encoded, or the reason there are none.
struct BytesResult {
    QByteArray bytes;
    QString error;
    explicit operator bool() const { return error.isEmpty(); }
};

// The outcome of writing a file: empty error on success.
struct WriteResult {
    QString error;
    explicit operator bool() const { return error.isEmpty(); }
};

BytesResult readWholeFile(const QString &path);

// The message on failure names the path and the system's cause ("Cannot
// write out.bmp: No space left on device").
WriteResult writeWholeFile(const QString &path, const QByteArray &bytes);

} // namespace formats
