#pragma once
// Texts in components files are single bytes in Windows code page 1252, the
// code page of the desktop the files were first written on. The five bytes
// that code page leaves unassigned map to the C1 controls of the same value,
// as that desktop maps them, so every byte reads and writes back unchanged.

#include <QByteArray>
#include <QString>

#include <optional>

namespace formats {

QString decodeWindows1252(const QByteArray &bytes);
// Nothing when a character of the text has no byte in the code page.
std::optional<QByteArray> encodeWindows1252(const QString &text);

} // namespace formats
