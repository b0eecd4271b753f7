#pragma once
// The banner backgrounds: colours walked along a stop list one pixel row or
// column at a time, the rainbow spectrum, blends through a typed colour list,
// concentric rings, and a solid colour. Each gives a new picture of the
// banner's size; the dialog that gathers the values shows and keeps it.

#include "htmltext/colourstops.h"

#include <QImage>
#include <QString>

namespace banner {

inline constexpr char SpectrumList[] = "FF0000 FFFF00 00FF00 00FFFF 0000FF FF00FF FF0000";
inline constexpr char ErrorInEnteredColours[] = "Error in entered colours";
inline constexpr char EnterColoursToBlend[] = "Enter colours to blend";

// The colour types, in the order of the dialog's choice and of ColourType.
enum class ColourType {
    HorizontalSpectrum,
    VerticalSpectrum,
    MultiblendHorizontal,
    MultiblendVertical,
    Circular,
    Solid
};

// The line walk: one colour per line (pixel row or column) along the stops.
QList<QRgb> WalkLines(const htmltext::ColourStopList &stops, int lines);

// Row k (horizontal) or column k takes the walk's colour k.
QImage ColourBlend(int width, int height, const htmltext::ColourStopList &stops, bool horizontal);

// A fill, or why there is none. An image that is null with no error means
// nothing was to be done (an empty colour list).
struct FillResult {
    QImage image;
    QString error;
    int colourType = 0;
    QString colourList; // the list as normalised
    explicit operator bool() const { return error.isEmpty() && !image.isNull(); }
};

// Each builds its stops into the store, the stop list the coloured text
// shares.
FillResult MakeSpectrum(int width, int height, bool horizontal, htmltext::StopListStore &store);
FillResult MultiColour(int width, int height, const QString &colourList, bool horizontal,
                       htmltext::StopListStore &store);
FillResult Circular(int width, int height, const QString &colourList,
                    htmltext::StopListStore &store);

// The square the rings are painted on: side D + 2 for an odd D, D + 3 for an
// even one, D the larger side of the banner.
int CircleSquareSide(int width, int height);
QImage CircleSquare(int width, int height, const htmltext::ColourStopList &stops);
// The middle of the rings, stretched to the banner's size.
QImage DrawCircles(int width, int height, const htmltext::ColourStopList &stops);

// The first colour of the list over the whole picture.
QImage FillColour(int width, int height, const QString &colourList);

struct EditedColours {
    QString text; // the list as it is to stand in the entry
    bool colourError = false;
};
// Tokens split at blanks and commas, each padded on the left with "0" to six
// characters and joined by single blanks; a token of more than six characters
// leaves the list as it was. The result must then be upper-case hex colours.
EditedColours EditColours(const QString &colourList);

} // namespace banner
