#include "htmltext/colourseq.h"

#include "platform/randomsource.h"
#include "shell/colourtext.h"

#include <QLatin1StringView>

#include <utility>

namespace htmltext {

namespace {

// Red, yellow, green, cyan, blue, magenta.
constexpr const char *SpectrumColours[6] = {"FF0000", "FFFF00", "00FF00",
                                            "00FFFF", "0000FF", "FF00FF"};
constexpr qsizetype ShortestSpectrumText = 14;

constexpr QLatin1StringView LineBreak("\r\n");
constexpr QLatin1StringView ElementStart("<FONT COLOR=#");
constexpr QLatin1StringView ElementEnd("</FONT>");
// Opening tag with its six digits and the closing tag, without the character.
constexpr qsizetype ElementMarkup = 13 + 6 + 1 + 7;

// A surrogate pair is one character: splitting it between two elements would
// leave two halves that no browser can show.
qsizetype characterLength(const QString &text, qsizetype at)
{
    if (text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
        return 2;
    return 1;
}

QChar *writeLatin1(QChar *out, QLatin1StringView text)
{
    for (char c : text)
        *out++ = QLatin1Char(c);
    return out;
}

QChar *writeColour(QChar *out, const shell::Rgb &colour)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    for (int component : {colour.red, colour.green, colour.blue}) {
        *out++ = QLatin1Char(digits[(component >> 4) & 0xF]);
        *out++ = QLatin1Char(digits[component & 0xF]);
    }
    return out;
}

// Writes the elements straight into the fragment's buffer: a megabyte of text
// makes nearly thirty million characters of HTML, too many for one append
// call per piece.
void appendElements(QString &html, const QString &text, const ColourStopList &stops)
{
    const qsizetype start = html.size();
    html.resize(start + text.size() * (ElementMarkup + 1));
    QChar *out = html.data() + start;
    ColourStopWalk walk(stops);
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype length = characterLength(text, at);
        if (text[at] != u' ')
            walk.next();
        out = writeLatin1(out, ElementStart);
        out = writeColour(out, walk.Current());
        *out++ = u'>';
        for (qsizetype unit = 0; unit < length; ++unit)
            *out++ = text[at + unit];
        out = writeLatin1(out, ElementEnd);
        at += length;
    }
    html.truncate(out - html.constData());
}

QString randomColourHex(platform::RandomSource &random)
{
    const int red = random.nextByte();
    const int green = random.nextByte();
    const int blue = random.nextByte();
    return shell::RGBToHex({red, green, blue});
}

} // namespace

qsizetype CountLetters(const QString &text)
{
    qsizetype letters = 0;
    for (qsizetype at = 0; at < text.size(); at += characterLength(text, at)) {
        if (text[at] != u' ')
            ++letters;
    }
    return letters;
}

QString ProcessBlend(const QString &text, const ColourStopList &stops, int htmlFontSize,
                     const QString &pageBackHex)
{
    QString html;
    html.reserve(text.size() * (ElementMarkup + 1) + pageBackHex.size() + 80);
    if (htmlFontSize > 0)
        html += QLatin1StringView("<FONT SIZE=") + QString::number(htmlFontSize) + u'>' + LineBreak;
    html += QLatin1StringView("<!-- The background colour selected is #") + pageBackHex +
            QLatin1StringView(" -->") + LineBreak;

    appendElements(html, text, stops);

    if (htmlFontSize > 0)
        html += LineBreak + ElementEnd;
    return html;
}

ColourTextGenerator::ColourTextGenerator(StopListStore &stopList) : stopList_(stopList)
{
}

GenerationResult ColourTextGenerator::Gradient(const QString &text)
{
    generationFailed_ = false;
    stopList_.Discard();
    const qsizetype letters = CountLetters(text);
    if (letters < 1)
        return fail(NoTextToColour);
    // One letter gives the start stop no steps: it keeps the start colour.
    stopList_.replace({{BlendStartHex, letters - 2}, {BlendEndHex, 0}});
    return succeed(text);
}

GenerationResult ColourTextGenerator::Randomize(const QString &text)
{
    generationFailed_ = false;
    if (!stopList_.RandomKept()) {
        stopList_.Discard();
        const qsizetype letters = CountLetters(text);
        if (letters < 1)
            return fail(NoTextToColour);
        ColourStopList stops;
        stops.reserve(letters);
        for (qsizetype i = 0; i < letters; ++i)
            stops.append({randomColourHex(platform::programRandom()), 0});
        stopList_.keepRandom(std::move(stops));
    }
    return succeed(text);
}

GenerationResult ColourTextGenerator::CreateSpectrum(const QString &text)
{
    generationFailed_ = false;
    stopList_.Discard();
    const qsizetype letters = CountLetters(text);
    if (text.isEmpty())
        return fail(NoTextToColour);
    if (letters < ShortestSpectrumText)
        return fail(TextTooShortToColour);
    // Six letters carry the pure colours; the rest share the five gaps, the
    // first gaps taking one more each, so the last letter is always magenta.
    const qsizetype perGap = (letters - 6) / 5;
    const qsizetype remainder = (letters - 6) % 5;
    ColourStopList stops;
    for (qsizetype k = 0; k < 6; ++k)
        stops.append(
            {QString::fromLatin1(SpectrumColours[k]), k < remainder ? perGap + 1 : perGap});
    stopList_.replace(std::move(stops));
    return succeed(text);
}

GenerationResult ColourTextGenerator::MultiBlend(const QString &text, const QString &colourList)
{
    generationFailed_ = false;
    stopList_.Discard();
    const PackedColours packed = UnpackMultiColour(colourList);
    // Three digits double to a single colour, which has no neighbour to blend with.
    if (!packed || packed.Count() < 2)
        return fail(IncorrectHexValue);
    const qsizetype letters = CountLetters(text);
    if (letters < 3)
        return fail(InsufficientText);
    const qsizetype colours = packed.Count();
    if ((letters - colours) / (colours - 1) < 1)
        return fail(TooManyColoursForText);
    stopList_.replace(SetIncrements(letters, packed.digits));
    return succeed(text);
}

GenerationResult ColourTextGenerator::fail(const char *message)
{
    generationFailed_ = true;
    return {QString::fromLatin1(message)};
}

GenerationResult ColourTextGenerator::succeed(const QString &text)
{
    generatedHtml_ = ProcessBlend(text, stopList_.stops(), HtmlFontSize, PageBackHex);
    return {};
}

} // namespace htmltext
