/*
 * Shows a BMP or JPEG beside a file dialog's list. Each change of the highlighted file runs
 * picturePreviewOf in the dialog's own thread, so its limits on size and scale keep the list
 * responsive.
 */
#include "platform/picturepreview.h"

#include "formats/bmp.h"
#include "formats/jpeg.h"
#include "platform/filedialog.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>

namespace platform {

namespace {

// A BMP is read whole; past this size the preview would keep the dialog waiting.
constexpr qint64 MaxPreviewBmpBytes = qint64{32} * 1024 * 1024;

} // namespace

QImage picturePreviewOf(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    const QString suffix = info.suffix().toLower();
    QImage picture;
    if (suffix == QLatin1String("bmp")) {
        // Tested on the file's size before any of it is read.
        if (info.size() > MaxPreviewBmpBytes)
            return {};
        picture = formats::readBmpFile(path).image;
    } else if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) {
        // Decoded at a reduced scale when the file is large.
        picture = formats::decodeJpegFile(path, PicturePreviewSide, PicturePreviewSide).image;
    }
    if (picture.isNull())
        return {};
    // Small pictures are returned as they are, never enlarged.
    if (picture.width() <= PicturePreviewSide && picture.height() <= PicturePreviewSide)
        return picture;
    // The longer side becomes 160: 1600 x 1200 gives 160 x 120.
    return picture.scaled(PicturePreviewSide, PicturePreviewSide, Qt::KeepAspectRatio,
                          Qt::SmoothTransformation);
}

QLabel *addPicturePreview(QFileDialog &dialog)
{
    // This has to come before layout() is used below, as a native dialog offers no grid to extend.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    fitSizeColumn(dialog);
    auto *preview = new QLabel(&dialog);
    preview->setObjectName(QStringLiteral("picturePreview"));
    preview->setFixedSize(PicturePreviewSide + 8, PicturePreviewSide + 8);
    preview->setAlignment(Qt::AlignCenter);
    preview->setFrameShape(QFrame::StyledPanel);
    // A new column past the last one, spanning the existing rows, so no widget of the dialog has
    // to move.
    if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout()))
        grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1, Qt::AlignTop);
    // With the label as context, the connection ends when the label is destroyed, and the captured
    // pointer is not used after that.
    QObject::connect(
        &dialog, &QFileDialog::currentChanged, preview, [preview](const QString &path) {
            const QImage picture = picturePreviewOf(path);
            // An empty pixmap clears the previous picture when a folder or unreadable file is
            // highlighted.
            preview->setPixmap(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
        });
    return preview;
}

} // namespace platform
