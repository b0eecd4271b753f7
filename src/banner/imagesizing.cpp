#include "banner/imagesizing.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace banner {

int roundEven(float value)
{
    // Saturates instead of overflowing; nothing here makes such values on
    // purpose, but a zero proportion divides into infinity.
    if (std::isnan(value))
        return 0;
    if (value >= float(INT_MAX))
        return INT_MAX;
    if (value <= float(INT_MIN))
        return INT_MIN;
    return static_cast<int>(std::nearbyint(value)); // the default rounding: ties to even
}

QSize AutoSizeFor(int sourceWidth, int sourceHeight, float sourceRatio, int bannerWidth,
                  int bannerHeight)
{
    int w = sourceWidth;
    int h = sourceHeight;
    if (bannerWidth < w) {
        h = sourceRatio > 0 ? roundEven(float(bannerWidth) / sourceRatio) : 0;
        w = bannerWidth;
    }
    if (bannerHeight < h) {
        w = roundEven(float(bannerHeight) * sourceRatio);
        h = bannerHeight;
    }
    return {w, h};
}

QSize ThumbnailSize(float imageWidth, float imageHeight, float imageRatio)
{
    int tw = roundEven(imageWidth);
    int th = roundEven(imageHeight);
    if (tw > ThumbnailLimit || th > ThumbnailLimit) {
        if (tw < th) {
            th = ThumbnailLimit;
            tw = roundEven(imageRatio * float(ThumbnailLimit));
        } else {
            tw = ThumbnailLimit;
            th = imageRatio > 0 ? roundEven(float(ThumbnailLimit) / imageRatio) : 0;
        }
    }
    // A proportion far from the size given cannot make the panel larger than its limit.
    return {std::clamp(tw, 0, ThumbnailLimit), std::clamp(th, 0, ThumbnailLimit)};
}

QString ratioText(float ratio)
{
    if (!std::isfinite(ratio))
        ratio = 0;
    return QString::number(double(ratio), 'f', 2).rightJustified(7, u' ');
}

int heightForWidth(int width, float ratio)
{
    return ratio > 0 ? roundEven(float(width) / ratio) : 0;
}

int widthForHeight(int height, float ratio)
{
    return roundEven(float(height) * ratio);
}

} // namespace banner
