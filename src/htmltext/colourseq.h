#pragma once
// Colours a text letter by letter and writes it as an HTML fragment: a blend
// of two colours, a blend through a list, a random colour per letter, or the
// six-colour spectrum. Every character, blanks included, gets a FONT element
// of its own; blanks take the colour of the letter before them.

#include "htmltext/colourstops.h"

#include <QString>

namespace htmltext {

inline constexpr char NoTextToColour[] = "No text to colour";
inline constexpr char TextTooShortToColour[] = "Text too short to colour";
inline constexpr char InsufficientText[] = "Insufficient text";
inline constexpr char TooManyColoursForText[] = "Too many colours for text length";

// Every character but the blank is a letter: line breaks, tabs and
// punctuation count. A surrogate pair is one character.
qsizetype CountLetters(const QString &text);

// The fragment for text walked along stops: an optional FONT SIZE line, the
// comment naming the page background, then one FONT element per character.
QString ProcessBlend(const QString &text, const ColourStopList &stops, int htmlFontSize,
                     const QString &pageBackHex);

struct GenerationResult {
    QString error; // the failure to show, empty on success
    explicit operator bool() const { return error.isEmpty(); }
};

// The coloured-font tool's generation state. A failed generation leaves the
// previous fragment in GeneratedHtml.
class ColourTextGenerator {
public:
    explicit ColourTextGenerator(StopListStore &stopList);

    QString BlendStartHex = QStringLiteral("000000");
    QString BlendEndHex = QStringLiteral("000000");
    QString PageBackHex = QStringLiteral("FFFFFF");
    int HtmlFontSize = 0; // 1..7, or 0 for the browser's default size

    GenerationResult Gradient(const QString &text);
    GenerationResult Randomize(const QString &text);
    GenerationResult CreateSpectrum(const QString &text);
    GenerationResult MultiBlend(const QString &text, const QString &colourList);

    const QString &GeneratedHtml() const { return generatedHtml_; }
    bool GenerationFailed() const { return generationFailed_; }
    bool RandomKept() const { return stopList_.RandomKept(); }
    const ColourStopList &stops() const { return stopList_.stops(); }

    // For a text changed while random colours are selected: draw afresh next time.
    void clearRandomKept() { stopList_.clearRandomKept(); }
    // For a new option or the tool closing; also clears RandomKept.
    void discardStopList() { stopList_.Discard(); }

private:
    GenerationResult fail(const char *message);
    GenerationResult succeed(const QString &text);

    StopListStore &stopList_;
    QString generatedHtml_;
    bool generationFailed_ = false;
};

} // namespace htmltext
