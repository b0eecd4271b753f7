#include "htmltext/colourstops.h"

#include <algorithm>
#include <cmath>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace htmltext {

namespace {

constexpr qsizetype HexDigitsPerColour = 6;

float componentDifference(int from, int to, qsizetype steps)
{
    // Both operands are exact in single precision for any text below 2^24
    // letters, so the float quotient is the exact quotient rounded once.
    return static_cast<float>(to - from) / static_cast<float>(steps + 1);
}

long roundedToNearestEven(float value)
{
    // Both follow the default rounding mode, to nearest with ties to even;
    // the SSE conversion saves a library call on every letter.
#if defined(__SSE2__)
    return _mm_cvtss_si32(_mm_set_ss(value));
#else
    return std::lrint(value);
#endif
}

int roundedComponent(float accumulator)
{
    return static_cast<int>(std::clamp(roundedToNearestEven(accumulator), 0L, 255L));
}

} // namespace

PackedColours UnpackMultiColour(const QString &listText)
{
    QString packed;
    packed.reserve(listText.size());
    for (QChar c : listText) {
        if (c != u' ' && c != u',')
            packed += c;
    }
    if (packed.isEmpty())
        packed = QStringLiteral("000000");
    if (packed.size() < 7)
        packed += packed;
    if (packed.size() % HexDigitsPerColour != 0)
        return {QString(), QString::fromLatin1(IncorrectHexValue)};
    return {packed, QString()};
}

ColourStopList SetIncrements(qsizetype length, const QString &packedDigits)
{
    const qsizetype count = packedDigits.size() / HexDigitsPerColour;
    ColourStopList stops;
    if (count == 0)
        return stops;
    if (count == 1) {
        // One colour has no neighbour to share the letters with: it covers them all.
        stops.append({packedDigits.left(HexDigitsPerColour), length - 1});
        return stops;
    }
    const qsizetype blended = length - count;
    const qsizetype perGap = blended / (count - 1);
    const qsizetype remainder = blended - perGap * (count - 1);
    stops.reserve(count);
    for (qsizetype k = 1; k <= count; ++k) {
        stops.append({packedDigits.mid((k - 1) * HexDigitsPerColour, HexDigitsPerColour),
                      k <= remainder ? perGap + 1 : perGap});
    }
    return stops;
}

ColourStopWalk::ColourStopWalk(ColourStopList stops)
    : stops_(std::move(stops)), colour_(shell::HexToRGB(stopAt(0).colourHex))
{
}

shell::Rgb ColourStopWalk::next()
{
    if (segmentStarts_)
        startSegment();
    else
        takeStep();
    segmentStarts_ = steps_ == step_;
    return colour_;
}

void ColourStopWalk::startSegment()
{
    const ColourStop &stop = stopAt(nextStop_);
    const shell::Rgb to = shell::HexToRGB(stopAt(nextStop_ + 1).colourHex);
    ++nextStop_;
    colour_ = shell::HexToRGB(stop.colourHex);
    steps_ = stop.steps;
    step_ = 0;
    const int from[3] = {colour_.red, colour_.green, colour_.blue};
    const int target[3] = {to.red, to.green, to.blue};
    for (int c = 0; c < 3; ++c) {
        accumulators_[c] = static_cast<float>(from[c]);
        increments_[c] = steps_ > 0 ? componentDifference(from[c], target[c], steps_) : 0.0f;
    }
}

void ColourStopWalk::takeStep()
{
    for (int c = 0; c < 3; ++c)
        accumulators_[c] = accumulators_[c] + increments_[c];
    colour_ = {roundedComponent(accumulators_[0]), roundedComponent(accumulators_[1]),
               roundedComponent(accumulators_[2])};
    ++step_;
}

const ColourStop &ColourStopWalk::stopAt(qsizetype index) const
{
    // The last stop blends towards its own colour, and a walk that runs past
    // the end of the list stays on that colour rather than reading beyond it.
    static const ColourStop black{QStringLiteral("000000"), 0};
    if (stops_.isEmpty())
        return black;
    return stops_[std::min(index, stops_.size() - 1)];
}

void StopListStore::Discard()
{
    stops_.clear();
    randomKept_ = false;
}

void StopListStore::replace(ColourStopList stops)
{
    stops_ = std::move(stops);
    randomKept_ = false;
}

void StopListStore::keepRandom(ColourStopList stops)
{
    stops_ = std::move(stops);
    randomKept_ = true;
}

} // namespace htmltext
