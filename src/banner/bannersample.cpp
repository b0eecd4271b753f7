/*
 * Renders the pictures the dialogs preview. A stretched picture scales its source on each paint;
 * an item sample, its child, asks it for that same scaled image, cuts out the part at its own
 * position and draws the item there.
 */
#include "banner/bannersample.h"

#include "banner/drawitem.h"

#include <QPainter>

#include <algorithm>

namespace banner {

StretchedPicture::StretchedPicture(QWidget *parent) : QWidget(parent)
{
    // Qt erases no background first, so shown() must cover the whole widget, even with no picture
    // set.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StretchedPicture::setPicture(const QImage &picture)
{
    picture_ = picture;
    update();
    // A child's sample contains the background, so it is repainted when that changes.
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->update();
}

QImage StretchedPicture::shown() const
{
    if (picture_.isNull() || width() <= 0 || height() <= 0) {
        QImage blank(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
        blank.fill(Qt::white);
        return blank;
    }
    return ScalePicture(picture_, width(), height());
}

void StretchedPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, shown());
}

ItemSample::ItemSample(StretchedPicture *under) : QWidget(under), under_(under), item_(TDrawLabel())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ItemSample::setItem(const BannerItem &item)
{
    item_ = item;
    update();
}

QImage ItemSample::shown() const
{
    const QImage below = under_->shown();
    const QPoint at = pos();
    QImage picture = below.copy(at.x(), at.y(), std::max(1, width()), std::max(1, height()))
                         .convertToFormat(QImage::Format_RGB32);
    // The copy is moved to 0, 0 because the cut-out starts at the sample's own corner; item_ keeps
    // its position.
    BannerItem placed = item_;
    ItemCommon &box = common(placed);
    box.left = 0;
    box.top = 0;
    DrawItem(placed, picture);
    return picture;
}

void ItemSample::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, shown());
}

QImage ScalePicture(const QImage &picture, int width, int height)
{
    if (picture.isNull() || width <= 0 || height <= 0)
        return {};
    if (picture.size() == QSize(width, height))
        return picture.convertToFormat(QImage::Format_RGB32);
    return picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace banner
