#pragma once
// The pictures the banner dialogs show: the work picture stretched over a
// sample area, an item drawn over it exactly as the banner draws it, and a
// plain picture scaled into a box.

#include "banner/document.h"

#include <QImage>
#include <QWidget>

namespace banner {

// A picture stretched to fill the widget (nearest pixels, as a stretched
// copy on the old desktop).
class StretchedPicture : public QWidget {
    Q_OBJECT
public:
    explicit StretchedPicture(QWidget *parent = nullptr);
    void setPicture(const QImage &picture);
    const QImage &picture() const { return picture_; }
    // The picture at the widget's size.
    QImage shown() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QImage picture_;
};

// An item drawn over the part of a stretched picture it stands on: a child
// of that picture, its geometry the item's box.
class ItemSample : public QWidget {
    Q_OBJECT
public:
    explicit ItemSample(StretchedPicture *under);
    void setItem(const BannerItem &item);
    const BannerItem &item() const { return item_; }
    // What the sample shows: the background beneath it and the item.
    QImage shown() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    StretchedPicture *under_;
    BannerItem item_;
};

// A picture scaled to exactly this size, as an item's picture is made.
QImage ScalePicture(const QImage &picture, int width, int height);

} // namespace banner
