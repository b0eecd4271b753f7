#pragma once
// The arithmetic of the image dialog, in single precision with ties to even
// as the dialog computed it: fitting a picture into the banner, the size of
// its thumbnail, and the proportion text.

#include <QSize>
#include <QString>

namespace banner {

// Nearest integer of a single-precision value, ties to the even integer.
int roundEven(float value);

// The source picture fitted into the banner with its own proportion.
QSize AutoSizeFor(int sourceWidth, int sourceHeight, float sourceRatio, int bannerWidth,
                  int bannerHeight);

// The thumbnail's size for a banner-image size and proportion: at most 60 on
// its longer side.
inline constexpr int ThumbnailLimit = 60;
QSize ThumbnailSize(float imageWidth, float imageHeight, float imageRatio);

// Two decimals, right-aligned in seven characters: "   1.50".
QString ratioText(float ratio);

// The other side of a size kept in proportion: width ÷ ratio, or height × ratio.
int heightForWidth(int width, float ratio);
int widthForHeight(int height, float ratio);

} // namespace banner
