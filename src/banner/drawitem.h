#pragma once
// How the items of a banner draw themselves on an RGB32 raster, by the
// canvas's GDI rules, and the banner picture composed from its background
// and its items.

#include "banner/document.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QSize>

namespace banner {

// The font a text item draws in: its points at 96 pixels an inch.
QFont labelFont(const TDrawLabel &label);
// The size of the caption as drawn: one line, tabs expanded, "&" marks left
// out; an empty caption measures as one blank. Text items take this as their box.
QSize MeasureCaption(const TDrawLabel &label);

// Draws the item with its box at origin + (left, top), clipped to the box
// and to the target.
void DrawItem(const BannerItem &item, QImage &target, QPoint origin = {});

// The banner's picture, width x height: the background, then every item in
// stacking order, each clipped to its box and to the banner.
QImage ComposeBanner(const BannerDocument &banner);

} // namespace banner
