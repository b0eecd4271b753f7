#pragma once
// The banner components file (".obd"): record 1 the banner, record 2 its
// background, then one record per item, bottom-most first. Properties equal
// to their defaults are left out; a reader finds them by name in any order.

#include "banner/document.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace banner {

// The standard colours written by name.
QString colourIdentifier(platform::ColourValue colour); // empty for any other colour
std::optional<platform::ColourValue> colourFromIdentifier(const QString &name);

QByteArray WriteComponents(const BannerDocument &banner);

struct SaveResult {
    QString message; // empty on success
    bool ok() const { return message.isEmpty(); }
};
// Writes a temporary file beside the old one, which it replaces only once
// the new one is complete.
SaveResult SaveComponents(const BannerDocument &banner, const QString &path);

// A banner, or the reason there is none: what is wrong and where (the record
// number and the property).
struct OpenResult {
    std::optional<BannerDocument> banner;
    QString message;
    bool ok() const { return banner.has_value(); }
};
OpenResult ReadComponents(const QByteArray &bytes);
OpenResult OpenComponents(const QString &path);

} // namespace banner
