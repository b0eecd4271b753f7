#pragma once
// What the image size dialog shows for the highlighted file: the label with
// the size, the picture (when the picture loader reads the file) or the name
// of the kind it measured without loading, and where the picture goes in
// the preview box.

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

namespace imagetools {

struct ImagePreview {
    QString label = QStringLiteral("    Image size :");
    QImage picture; // null when none is loaded
    bool lastWasGIF = false;
    bool lastWasPNG = false;
};

// The preview of a file, folder or missing name. BMP, JPEG and icon files are
// loaded; GIF and PNG files are only measured; any other file, and one that
// does not load, shows the bare label.
ImagePreview previewOf(const QString &name);

// "GIF Image" or "PNG Image" when no picture is loaded, else empty.
QString previewText(const ImagePreview &preview);

// Where a picture of this size is drawn in the box: unscaled and centred
// when it fits, else scaled to fit with its proportions kept, at the box's
// top-left corner.
QRect pictureRect(QSize picture, const QRect &box);

} // namespace imagetools
