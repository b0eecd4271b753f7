#pragma once
// The banner components file (".obd"): record 1 the banner, record 2 its
// background, then one record per item, bottom-most first. Properties equal
// to their defaults are left out; a reader finds them by name in any order.

#include "banner/document.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace banner {

// What a components file may hold; a reader refuses more, so that opening and
// drawing a banner cost what it shows, not what a field claims.
//
// A caption stands on one line, and only what fits across the widest banner
// (628 pixels) ever shows. In the smallest font (6 points, 8 pixels) no
// character is narrower than a pixel, so at most 628 characters stand on the
// banner, each written with at most two ("&&" draws one "&", "&x" underlines
// x): 1256 characters. The bound leaves room beyond that.
inline constexpr int MaxCaptionLength = 2048;
// Font names have always been short strings.
inline constexpr int MaxFontNameLength = 255;
// A hint is a fixed text or, for a picture, its file's path, which the
// system holds to 4096 bytes. Hints show in the status bar and as tooltips.
inline constexpr int MaxHintLength = 4096;
// Every item is drawn each time the banner is composed, each up to the whole
// banner, from a record of a few dozen bytes.
inline constexpr int MaxBannerItems = 1000;
// The numbers left to name new items by must not run out.
inline constexpr int MaxItemCounter = 999'999'999;

// The standard colours written by name.
QString colourIdentifier(platform::ColourValue colour); // empty for any other colour
std::optional<platform::ColourValue> colourFromIdentifier(const QString &name);

QByteArray WriteComponents(const BannerDocument &banner);

struct SaveResult {
    QString error; // empty on success
    explicit operator bool() const { return error.isEmpty(); }
};
// Writes a temporary file beside the old one, which it replaces only once
// the new one is complete.
SaveResult SaveComponents(const BannerDocument &banner, const QString &path);

// A banner, or the reason there is none: what is wrong and where (the record
// number and the property).
struct OpenResult {
    std::optional<BannerDocument> banner;
    QString error;
    explicit operator bool() const { return banner.has_value(); }
};
OpenResult ReadComponents(const QByteArray &bytes);
OpenResult OpenComponents(const QString &path);

} // namespace banner
