#pragma once
// Colour text: six hex digits RRGGBB in web order, no prefix, upper case when
// the program writes it. Its pairs reversed (BBGGRR) are the hex digits of the
// drawing layer's colour value, which is how the two convert.

#include "platform/colourvalue.h"

#include <QChar>
#include <QString>

namespace shell {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb &, const Rgb &) = default;
};

// Reads pairs 1-2, 3-4, 5-6; each pair stops at its first non-hex character,
// so a short, empty or malformed pair gives the value of the digits before it.
Rgb HexToRGB(const QString &hex);

// Two upper-case hex digits for a component 0..255.
QString componentToHex(int component);
QString RGBToHex(const Rgb &rgb);

// New text = characters 5-6, then 3-4, then 1-2 of the old; shorter texts lose nothing.
void SwapHexOrder(QString &hex);
QString SwappedHexOrder(QString hex);

platform::ColourValue hexToColourValue(const QString &hex);
QString colourValueToHex(platform::ColourValue value);

// Empty is valid; otherwise at most six characters, every one a hex digit.
bool IsValidHex(const QString &hex);

inline constexpr char16_t BackspaceKey = 8;
inline constexpr char16_t EnterKey = 13;

struct KeyCheck {
    QChar key; // the key, replaced by the zero character for Enter
    bool valid = false;
    bool enterPressed = false; // the new value of the shared EnterPressed flag
};

// Classifies one typed character for a number field (hexMode false) or a
// colour field (hexMode true); extra is one more character the caller allows
// (QChar() for none).
KeyCheck CheckEntryKey(QChar key, QChar extra, bool hexMode);

struct KeyFilter {
    QChar key;       // zero character when the field must not receive it
    QString message; // "Invalid letter x" for a refused key, else empty
    // CheckEntryKey ran (every key but Backspace): enterPressed is then the
    // new value of EnterPressed; after Backspace the flag is left alone.
    bool examined = false;
    bool enterPressed = false;
};

// A refused key as its message names it: the character itself, or for a key
// that prints nothing its name on the keyboard ("Ctrl+A", "Tab", "Esc").
QString readableKey(QChar key);
KeyFilter FilterEntryKey(QChar key, bool hexMode);

} // namespace shell
