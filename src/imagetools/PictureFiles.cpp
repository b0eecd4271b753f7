/*
 * Adds a preview column to Qt's file-open dialog. Each change of the highlighted file runs
 * DoSelectionChange, which measures and decodes the file into preview_, writes the label and asks
 * the paint box to repaint. TPreviewBox keeps no picture itself: its paint event calls back into
 * PaintBoxPaint, which draws whatever preview_ holds at that moment, either the picture or a text
 * in its place.
 */
#include "imagetools/PictureFiles.h"

#include "platform/busywork.h"
#include "platform/filedialog.h"
#include "platform/filefilter.h"
#include "platform/services.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace imagetools {

namespace {

const char *const ImageFilter =
    "All (*.bmp;*.gif;*.ico;*.jpg;*.jpeg;*.png;*.wmf)|*.BMP;*.GIF;*.ICO;*.JPG;*.JPEG;*.PNG;*.WMF|"
    "BMP files (*.bmp)|*.BMP|GIF files (*.gif)|*.GIF|Icons (*.ico)|*.ICO|"
    "JPEG files (*.jpg;*.jpeg)|*.JPG;*.JPEG|PNG files (*.png)|*.PNG|"
    "Windows metafile (*.wmf)|*.WMF";

constexpr int PanelWidth = 200;
constexpr int PanelHeight = 169;
constexpr int PanelBorder = 6;
constexpr int LabelHeight = 23;
constexpr int PanelTopGap = 4;

} // namespace

TPreviewBox::TPreviewBox(TOpenImages &owner, QWidget *parent) : QWidget(parent), owner_(owner)
{
    setAutoFillBackground(false);
}

void TPreviewBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    owner_.PaintBoxPaint(painter, rect());
}

TOpenImages::TOpenImages(QWidget *owner) : QFileDialog(owner, QStringLiteral("Display image sizes"))
{
    // Qt's own dialog, not the desktop's: the preview is added to its layout.
    setOption(QFileDialog::DontUseNativeDialog);
    platform::fitSizeColumn(*this);
    setFileMode(QFileDialog::ExistingFile);
    // The converted filter is one string with ";;" between its entries, while setNameFilters wants
    // them as a list.
    setNameFilters(
        platform::toQtFilter(QString::fromLatin1(ImageFilter)).split(QStringLiteral(";;")));
    buildPreviewArea();
    connect(this, &QFileDialog::currentChanged, this, &TOpenImages::DoSelectionChange);
}

void TOpenImages::buildPreviewArea()
{
    PicturePanel = new QFrame(this);
    PicturePanel->setObjectName(QStringLiteral("PicturePanel"));
    PicturePanel->setFrameShape(QFrame::NoFrame);
    PicturePanel->setGeometry(204, 5, PanelWidth, PanelHeight);
    // The grid layout overrides the geometry set above; the fixed width is what keeps the preview
    // at 200 pixels when the dialog is widened.
    PicturePanel->setFixedWidth(PanelWidth);
    auto *column = new QVBoxLayout(PicturePanel);
    column->setContentsMargins(PanelBorder, PanelBorder, PanelBorder, PanelBorder);
    column->setSpacing(0);

    PictureLabel = new QLabel(PicturePanel);
    PictureLabel->setObjectName(QStringLiteral("PictureLabel"));
    PictureLabel->setFixedHeight(LabelHeight);
    column->addWidget(PictureLabel);

    PaintPanel = new QFrame(PicturePanel);
    PaintPanel->setObjectName(QStringLiteral("PaintPanel"));
    PaintPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    column->addWidget(PaintPanel, 1);
    auto *inside = new QVBoxLayout(PaintPanel);
    inside->setContentsMargins(2, 2, 2, 2);

    PaintBox = new TPreviewBox(*this, PaintPanel);
    PaintBox->setObjectName(QStringLiteral("PaintBox"));
    inside->addWidget(PaintBox);

    // To the right of the dialog's own controls, from just below the top of
    // its client area down to its bottom-right corner.
    if (auto *grid = qobject_cast<QGridLayout *>(layout())) {
        // The panel takes a new last column and spans all rows: in a grid of 4 rows and 3 columns
        // it goes to column 3, rows 0 to 3.
        const int rows = std::max(1, grid->rowCount());
        grid->addWidget(PicturePanel, 0, grid->columnCount(), rows, 1);
        // Adds to the layout's own border, so the label starts 4 + 6 = 10 pixels below the panel's
        // top.
        PicturePanel->setContentsMargins(0, PanelTopGap, 0, 0);
    }
}

int TOpenImages::Execute()
{
    return platform::modalWindows().run(*this, [this] { return exec(); });
}

void TOpenImages::showEvent(QShowEvent *event)
{
    clearPicture();
    QFileDialog::showEvent(event);
}

void TOpenImages::clearPicture()
{
    // Drops the picture alone. The label and the rest of preview_ stay, and the box shows
    // previewText of them until another file is highlighted.
    preview_.picture = QImage();
    PaintBox->update();
}

void TOpenImages::DoSelectionChange(const QString &name)
{
    {
        // A photograph of many megapixels takes a moment to decode; the
        // dialog waits for it, as the highlight must show its own picture.
        const platform::BusyCursor hourglass;
        // The inner block ends the busy cursor as soon as the decoding is done.
        preview_ = previewOf(name);
    }
    PictureLabel->setText(preview_.label);
    PaintBox->update();
}

void TOpenImages::PaintBoxPaint(QPainter &painter, const QRect &box) const
{
    // The picture need not cover the whole box, so what was drawn before is wiped first.
    painter.fillRect(box, PaintBox->palette().color(QPalette::Window));
    if (preview_.picture.isNull()) {
        const QString text = previewText(preview_);
        const QFontMetrics metrics(PaintBox->font());
        // Centres the text: 100 pixels of text in a box 180 wide start 40 from its left edge.
        // drawText takes the baseline, not the top, hence the ascent added below.
        const int left = box.left() + (box.width() - metrics.horizontalAdvance(text)) / 2;
        const int top = box.top() + (box.height() - metrics.height()) / 2;
        painter.setFont(PaintBox->font());
        painter.setPen(PaintBox->palette().color(QPalette::WindowText));
        painter.drawText(left, top + metrics.ascent(), text);
        return;
    }
    // Without this hint Qt scales by picking single pixels, which makes a reduced picture look
    // ragged.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(pictureRect(preview_.picture.size(), box), preview_.picture);
}

void TOpenImages::done(int result)
{
    QFileDialog::done(result);
    // A tooltip is a window of its own and could stay on the screen after the dialog has gone.
    QToolTip::hideText();
}

} // namespace imagetools
