/*
 * Wraps generated HTML for the browser or for saving, and checks what the user types around it.
 * The two write functions build their bytes through the matching page or fragment function and
 * pass back the file layer's result unchanged. The text and colour-list helpers are pure functions
 * that keep no state between calls, so they can be called in any order.
 */
#include "htmltext/colourpage.h"

#include "platform/pagefolder.h"
#include "shell/colourtext.h"

#include <QLatin1StringView>

namespace htmltext {

namespace {

constexpr QLatin1StringView CrLf("\r\n");
constexpr qsizetype ColourDigits = 6;
constexpr qsizetype GroupPitch = ColourDigits + 1; // six digits and a comma

bool isUpperHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F');
}

bool isHexDigit(QChar c)
{
    return isUpperHexDigit(c) || (c >= u'a' && c <= u'f');
}

} // namespace

QByteArray colourTextPage(const QString &pageBackHex, const QString &generatedHtml)
{
    const QString page = QLatin1StringView("<BODY BGCOLOR=#") + pageBackHex + u'>' + CrLf +
                         generatedHtml + CrLf + QLatin1StringView("</BODY>") + CrLf;
    return page.toUtf8();
}

QByteArray savedFragment(const QString &generatedHtml)
{
    return (generatedHtml + CrLf).toUtf8();
}

formats::WriteResult writeColourTextPage(const QString &path, const QString &pageBackHex,
                                         const QString &generatedHtml)
{
    return platform::writeOwnFile(path, colourTextPage(pageBackHex, generatedHtml));
}

formats::WriteResult writeSavedFragment(const QString &path, const QString &generatedHtml)
{
    return formats::writeWholeFile(path, savedFragment(generatedHtml));
}

bool isAcceptedHtmlFileName(const QString &fileName)
{
    const qsizetype firstDot = fileName.indexOf(u'.') + 1; // counted from 1; 0 for none
    // With the dot counted from 1, page.htm gives 5 >= 8 - 3 and passes, while page.html gives 5
    // >= 9 - 3 and fails.
    return firstDot >= fileName.size() - 3;
}

QString withCrLfLineBreaks(const QString &text)
{
    QString result;
    // The extra sixteenth is only a guess at the line breaks; a text with more of them just makes
    // the string grow.
    result.reserve(text.size() + text.size() / 16);
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        // Only a CR directly before an LF is dropped here; a lone CR, even as the last character,
        // falls through and becomes a full pair.
        if (c == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n')
            continue; // already CR LF: the LF writes the pair
        if (c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            result += CrLf;
        else
            result += c;
    }
    return result;
}

bool isValidColourList(const QString &list)
{
    const qsizetype length = list.size();
    // N colours take 7N - 1 characters, so 13 passes (14 % 7 is 0) but 7, a colour with a trailing
    // comma, does not. Lengths up to six are left to the loop.
    if (length > ColourDigits && (length + 1) % GroupPitch != 0)
        return false;
    for (qsizetype group = 0; group < length; group += GroupPitch) {
        // Catches lists of one to five characters before the digit loop could index past the end;
        // an empty list never enters the loop and is valid.
        if (group + ColourDigits > length)
            return false;
        for (qsizetype digit = group; digit < group + ColourDigits; ++digit)
            if (!isUpperHexDigit(list[digit]))
                return false;
        const qsizetype separator = group + ColourDigits;
        if (separator < length && list[separator] != u',')
            return false;
    }
    return true;
}

QString appendColourToList(const QString &list, const QString &colourHex)
{
    return list.isEmpty() ? colourHex : list + u',' + colourHex;
}

ColourListKey classifyColourListKey(QChar key)
{
    // The defaults accept the key and leave the message alone, so each branch sets only what
    // differs.
    ColourListKey verdict;
    if (key == QChar(shell::EnterKey)) {
        verdict.accept = false;
        verdict.enterPressed = true;
    } else if (key == QChar(shell::BackspaceKey)) {
        // passes, and leaves the panel as it is
    } else if (isHexDigit(key) || key == u',') {
        verdict.clearsMessage = true;
    } else {
        verdict.accept = false;
        verdict.message = QStringLiteral("Invalid character \" ") + shell::readableKey(key) +
                          QStringLiteral(" \"");
    }
    return verdict;
}

} // namespace htmltext
