#pragma once
// The image viewing page: each picked picture with its name, its width and
// height and its file size, as lines of HTML.
//
// Names go into the page so that the browser finds the file and no name can
// add markup: in text, & < > " become entities and every other character
// outside printable ASCII a numeric reference; a file reference is a file
// URL with everything but unreserved characters and "/" percent-encoded, so a
// name with blanks, "#", "%" or "?" still names its file.

#include "formats/imagesizes.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace imagetools {

inline constexpr char ViewPageName[] = "TolvaroImages.htm";

struct ViewPageEntry {
    QString name; // without its folder
    formats::ImageSize size;
    QString sizeText; // bytes in decimal, or empty when the file could not be looked up
};

QString htmlText(const QString &text);
QString fileReference(const QString &path);

// The whole page; imageFolder ends in its separator.
QStringList viewPageLines(const QString &imageFolder, const QList<ViewPageEntry> &entries);

// Every line ended by a carriage return and a line feed.
QByteArray pageBytes(const QStringList &lines);

// The size by the reader the lower-case extension names: .bmp, .jpg and
// .jpeg, .gif, .png. Any other extension gives 0 x 0.
formats::SizeResult measureImage(const QString &path);

// The file size in bytes in decimal, empty when there is no such file.
QString fileSizeText(const QString &path);

} // namespace imagetools
