/*
 * Converts colours between hex text, Rgb components and the drawing layer's number, and judges the
 * keys typed into number and colour fields. Both number conversions go through the swapped pair
 * order, because red is the lowest byte of the number but the first pair of the text. For keys,
 * FilterEntryKey handles Backspace itself, lets CheckEntryKey classify the rest and words the
 * refusal with readableKey.
 */
#include "shell/colourtext.h"

namespace shell {

namespace {

bool isHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f');
}

int hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return u - 'a' + 10;
}

int readPair(const QString &text, qsizetype start)
{
    int value = 0;
    for (qsizetype i = start; i < start + 2 && i < text.size(); ++i) {
        // "7F" gives 7 * 16 + 15 = 127, "7" and "7G" give 7, and "G7" or a start past the end
        // gives 0.
        if (!isHexDigit(text[i]))
            break;
        value = value * 16 + hexDigitValue(text[i]);
    }
    return value;
}

} // namespace

Rgb HexToRGB(const QString &hex)
{
    return {readPair(hex, 0), readPair(hex, 2), readPair(hex, 4)};
}

QString componentToHex(int component)
{
    // The mask keeps the low eight bits, so the text is two digits for any int: 10 gives "0A" and
    // 256 gives "00".
    return QString::number(component & 0xFF, 16).toUpper().rightJustified(2, u'0');
}

QString RGBToHex(const Rgb &rgb)
{
    return componentToHex(rgb.red) + componentToHex(rgb.green) + componentToHex(rgb.blue);
}

void SwapHexOrder(QString &hex)
{
    // mid gives what there is when the text is short: "ABC" becomes "" + "C" + "AB".
    hex = hex.mid(4, 2) + hex.mid(2, 2) + hex.mid(0, 2);
}

QString SwappedHexOrder(QString hex)
{
    SwapHexOrder(hex);
    return hex;
}

platform::ColourValue hexToColourValue(const QString &hex)
{
    // Read the reversed text as one number; invalid digits end the number as
    // the pair reader does, so callers test typed text with IsValidHex first.
    const QString reversed = SwappedHexOrder(hex);
    platform::ColourValue value = 0;
    for (QChar c : reversed) {
        if (!isHexDigit(c))
            break;
        // "FF8000" arrives here as "0080FF" and ends as 128 * 256 + 255 = 33023.
        value = value * 16 + static_cast<platform::ColourValue>(hexDigitValue(c));
    }
    return value;
}

QString colourValueToHex(platform::ColourValue value)
{
    // Pad before swapping, or the pairs would not line up: 255 becomes "FF", then "0000FF", then
    // "FF0000".
    return SwappedHexOrder(QString::number(value & 0xFFFFFF, 16).toUpper().rightJustified(6, u'0'));
}

bool IsValidHex(const QString &hex)
{
    if (hex.size() > 6)
        return false;
    for (QChar c : hex)
        if (!isHexDigit(c))
            return false;
    return true;
}

KeyCheck CheckEntryKey(QChar key, QChar extra, bool hexMode)
{
    KeyCheck result{key, false, false};
    if (key.unicode() == BackspaceKey)
        return result;
    if (key.unicode() == EnterKey) {
        result.key = QChar();
        result.valid = true;
        result.enterPressed = true;
        return result;
    }
    // Without the null test, a zero character typed where no extra is allowed would equal QChar()
    // and pass.
    const bool isExtra = !extra.isNull() && key == extra;
    if (hexMode)
        result.valid = isHexDigit(key) || isExtra;
    else
        result.valid = (key.unicode() >= '0' && key.unicode() <= '9') || isExtra;
    return result;
}

QString readableKey(QChar key)
{
    const char16_t code = key.unicode();
    if (code == '\t')
        return QStringLiteral("Tab");
    if (code == 0x1B)
        return QStringLiteral("Esc");
    if (code == 0x7F)
        return QStringLiteral("Del");
    if (code < 0x20) // Ctrl+A gives 1, Ctrl+Z 26
        return QStringLiteral("Ctrl+") + QChar(u'@' + code);
    if (!key.isPrint())
        return QStringLiteral("U+%1").arg(int(code), 4, 16, QLatin1Char('0')).toUpper();
    return QString(key);
}

KeyFilter FilterEntryKey(QChar key, bool hexMode)
{
    KeyFilter result;
    result.key = key;
    if (key.unicode() == BackspaceKey)
        return result;
    const KeyCheck check = CheckEntryKey(key, QChar(), hexMode);
    result.examined = true;
    result.enterPressed = check.enterPressed;
    // Enter comes back valid with a zero key, so the field receives nothing and no message is set.
    result.key = check.key;
    if (!check.valid) {
        result.message = QStringLiteral("Invalid letter ") + readableKey(key);
        result.key = QChar();
    }
    return result;
}

} // namespace shell
