/*
 * Builds one document by plain index arithmetic, without random numbers, so that benchmarks
 * sharing it measure the same workload. The background and one small picture are made first; then
 * a loop takes turns between text, image and shape, giving 34, 33 and 33 of them. Each item is
 * completed before addOnTop receives it, and later items lie over earlier ones.
 */
#pragma once
// The largest banner (628 x 340) with a hundred items of every kind spread
// over it, for the banner benchmarks.

#include "banner/document.h"
#include "banner/drawitem.h"
#include "banner/fills.h"

namespace benchfixture {

inline constexpr int BannerWidth = 628;
inline constexpr int BannerHeight = 340;
inline const QString BannerBlend = QStringLiteral("FF0000 00FF00 0000FF FFFF00 00FFFF");

// A hundred items of every kind spread over the banner.
inline banner::BannerDocument hundredItems()
{
    banner::BannerDocument doc;
    doc.width = BannerWidth;
    doc.height = BannerHeight;
    htmltext::StopListStore store;
    doc.background = banner::MultiColour(BannerWidth, BannerHeight, BannerBlend, true, store).image;
    QImage picture = banner::MakeSpectrum(80, 50, false, store).image;
    for (int i = 0; i < 100; ++i) {
        // The steps 37 and 23 scatter neighbouring items, and the remainders keep left at 527 or
        // less and top at 279 or less. A shape is at most 99 by 59, so it ends by 626 and 338,
        // inside the banner.
        const int left = (i * 37) % (BannerWidth - 100);
        const int top = (i * 23) % (BannerHeight - 60);
        const int number = doc.NextItemNumber();
        if (i % 3 == 0) {
            banner::TDrawLabel text;
            text.caption = QStringLiteral("Item &%1\tof the banner").arg(i);
            text.fontSize = 10 + i % 20;
            text.fontStyle.bold = i % 2 == 0;
            text.fontColour = 0x0000FF * (i % 2);
            // Measured only after the caption, font size and bold are set, since the size of the
            // text depends on them.
            const QSize size = banner::MeasureCaption(text);
            text.width = size.width();
            text.height = size.height();
            text.name = banner::newTextName(number, text.caption);
            text.left = left;
            text.top = top;
            doc.addOnTop(text);
        } else if (i % 3 == 1) {
            banner::TDrawImage image;
            image.picture = picture;
            image.width = picture.width();
            image.height = picture.height();
            image.transparent = i % 2 == 0;
            image.hint = QStringLiteral("/pictures/logo%1.bmp").arg(i);
            image.name = banner::newImageName(number, image.hint);
            image.left = left;
            image.top = top;
            doc.addOnTop(image);
        } else {
            banner::TDrawShape shape;
            shape.shapeType = banner::ShapeType(i % banner::ShapeTypeCount);
            shape.penWidth = 1 + i % 6;
            shape.width = 60 + i % 40;
            shape.height = 30 + i % 30;
            shape.filled = i % 4 != 0;
            shape.brushColour = 0x00FFFF;
            shape.name = banner::newShapeName(shape.shapeType, number, shape.width, shape.height);
            shape.left = left;
            shape.top = top;
            doc.addOnTop(shape);
        }
    }
    return doc;
}

} // namespace benchfixture
