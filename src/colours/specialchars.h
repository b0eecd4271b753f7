#pragma once
// The 128 characters that need, or may need, a reference in HTML: every
// printable Latin-1 character but the digits, the letters and 127..160.

#include <QString>

namespace colours {

inline constexpr int SpecialCellCount = 128;

// The character code of cell n (1..128).
int specialCharCode(int cell);
// "&#" + code + ";".
QString specialCharValue(int cell);
// The entity reference with its ";", or empty when HTML names none.
QString specialCharName(int cell);
// The entity name without the ";" for a code, or empty.
QString entityNameOf(int code);

} // namespace colours
