#pragma once
// What the coloured-font tool writes and checks, apart from its window: the
// temporary page round the fragment, the saved fragment, the colour list's
// keys and shape, and the names a saved file may have.

#include "formats/wholefile.h"

#include <QByteArray>
#include <QChar>
#include <QString>

namespace htmltext {

inline constexpr char TemporaryPageName[] = "TolvaroGradText.htm";

// The page viewed in the browser: the body element round the fragment, each
// of the three parts ending in CR LF.
QByteArray colourTextPage(const QString &pageBackHex, const QString &generatedHtml);
// A saved file holds the fragment alone, with a final CR LF.
QByteArray savedFragment(const QString &generatedHtml);

// The temporary page, only over a file of this user's own.
formats::WriteResult writeColourTextPage(const QString &path, const QString &pageBackHex,
                                         const QString &generatedHtml);
// Replaces the file at path by the fragment, or leaves it as it was.
formats::WriteResult writeSavedFragment(const QString &path, const QString &generatedHtml);

// A saved file's name is accepted only when its first dot is among its last
// four characters: page.htm, not page.html or my.page.htm.
bool isAcceptedHtmlFileName(const QString &fileName);

// Line breaks of a multi-line entry (new lines and the paragraph and line
// separators of a text document) become CR LF, as the generators count them.
QString withCrLfLineBreaks(const QString &text);

// The colour list: empty, or groups of six digits 0-9 and A-F joined by
// single commas.
bool isValidColourList(const QString &list);
// The list with one more colour: the colour alone when the list is empty.
QString appendColourToList(const QString &list, const QString &colourHex);

struct ColourListKey {
    bool accept = true;
    bool enterPressed = false;
    bool clearsMessage = false; // a hex digit or comma empties the message panel
    QString message;            // the refusal to show, with a beep
};

// Enter, Backspace, hex digits of either case and the comma pass; any other
// key, the blank included, is refused with "Invalid character " and the key
// between quote marks.
ColourListKey classifyColourListKey(QChar key);

} // namespace htmltext
