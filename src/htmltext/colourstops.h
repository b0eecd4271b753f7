#pragma once
// The colour stop list: the colours a blend passes through, each with the
// number of letters (or pixel lines of a banner) blended from it towards the
// next. Coloured text and banner backgrounds build it the same way and walk it
// the same way, one colour per letter or line.

#include "shell/colourtext.h"

#include <QList>
#include <QString>

namespace htmltext {

struct ColourStop {
    QString colourHex;
    // Letters blended between this colour and the next stop's; the stop covers
    // steps + 1 letters. Zero or less means no blended letters.
    qsizetype steps = 0;
    friend bool operator==(const ColourStop &, const ColourStop &) = default;
};

// The number of colours N is the number of stops.
using ColourStopList = QList<ColourStop>;

inline constexpr char IncorrectHexValue[] = "Incorrect hex value entered";

struct PackedColours {
    QString digits; // six characters a colour
    QString error;  // IncorrectHexValue when the list cannot be packed, else empty
    explicit operator bool() const { return error.isEmpty(); }
    qsizetype Count() const { return digits.size() / 6; }
};

// Drops blanks and commas; an empty list is black, and a list shorter than
// seven characters is doubled so that one colour blends with itself. Nothing
// else is examined: digits that are not hex are left for HexToRGB to read.
PackedColours UnpackMultiColour(const QString &listText);

// The N packed colours spread over length letters or lines: the remainder of
// the division goes one letter each to the first stops, and the last colour
// falls on the last letter.
ColourStopList SetIncrements(qsizetype length, const QString &packedDigits);

// Gives one colour per letter or line. A stop's first letter has its colour
// exactly; the blended ones add single-precision increments step by step and
// round the running sum ties-to-even, clamped to 0..255.
class ColourStopWalk {
public:
    explicit ColourStopWalk(ColourStopList stops);

    // Moves to the next letter or line and gives its colour.
    shell::Rgb next();
    // The colour of the last letter walked; before the first one, the first
    // stop's colour (which the first letter will have).
    shell::Rgb Current() const { return colour_; }

private:
    void startSegment();
    void takeStep();
    const ColourStop &stopAt(qsizetype index) const;

    ColourStopList stops_;
    qsizetype nextStop_ = 0;
    bool segmentStarts_ = true;
    shell::Rgb colour_;
    float accumulators_[3] = {0.0f, 0.0f, 0.0f};
    float increments_[3] = {0.0f, 0.0f, 0.0f};
    qsizetype steps_ = 0;
    qsizetype step_ = 0;
};

// The program's stop list, shared by the coloured text and the banner
// background: start-up owns the one list and hands it to both. RandomKept
// marks a list of random colours made for the current text; replacing or
// discarding the list by any user clears it, so kept colours are used only
// while the list still holds them.
class StopListStore {
public:
    const ColourStopList &stops() const { return stops_; }
    bool RandomKept() const { return randomKept_; }

    void Discard();
    void replace(ColourStopList stops);
    void keepRandom(ColourStopList stops);
    void clearRandomKept() { randomKept_ = false; }

private:
    ColourStopList stops_;
    bool randomKept_ = false;
};

} // namespace htmltext
