#pragma once
// A small picture of the highlighted file beside a file-open dialog's list,
// for the open dialogs that choose a BMP or JPEG picture.

#include <QFileDialog>
#include <QImage>
#include <QString>

class QLabel;

namespace platform {

// The side of the square the preview fits its picture into.
inline constexpr int PicturePreviewSide = 160;

// The picture of a BMP or JPEG file scaled to fit the preview, or a null
// image for anything else, a file that cannot be read, or a BMP too large to
// read at a glance.
QImage picturePreviewOf(const QString &path);

// Adds the preview area to the dialog (which then is the toolkit's own,
// never the desktop's) and keeps it on the highlighted file; returns it.
QLabel *addPicturePreview(QFileDialog &dialog);

} // namespace platform
