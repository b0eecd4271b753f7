// The browser test's helper for the chop tool's table file.
//   chopwrite write <folder>           writes original.png, the segments
//                                      pic<RxCy>.bmp and pic.htm into folder
//   chopwrite compare <shot> <picture> finds picture in the screenshot, pixel
//                                      for pixel, and prints where it lies
#include "imagetools/chopsegments.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>

#include <cstdio>

namespace {

// Noise: a segment shown in the wrong place, or scaled, cannot match.
QImage noisePicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    quint32 state = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            image.setPixel(x, y, 0xFF000000u | (state >> 8));
        }
    return image;
}

int writeSegments(const QString &folder)
{
    const int width = 333;
    const int height = 211;
    const QImage picture = noisePicture(width, height);
    if (!picture.save(QDir(folder).filePath("original.png")))
        return 1;
    imagetools::ChopCuts cuts(width, height);
    // One-pixel segments at the edges and in the middle, uneven widths.
    for (int c : {1, 2, 60, 61, 170, 300, 332})
        cuts.columns.toggle(c);
    for (int r : {1, 50, 51, 120, 210})
        cuts.rows.toggle(r);
    const auto name = imagetools::splitSaveName(QDir(folder).filePath("pic.bmp"));
    const auto result = imagetools::saveChopImages(picture, cuts, name);
    if (!result) {
        std::fprintf(stderr, "%s\n", qPrintable(result.message->text));
        return 1;
    }
    std::printf("%s\n", qPrintable(name.htmlPath()));
    return 0;
}

bool matchesAt(const QImage &shot, const QImage &picture, int left, int top)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((shot.pixel(left + x, top + y) & 0xFFFFFF) != (picture.pixel(x, y) & 0xFFFFFF))
                return false;
    return true;
}

int compare(const QString &shotPath, const QString &picturePath)
{
    const QImage shot = QImage(shotPath).convertToFormat(QImage::Format_RGB32);
    const QImage picture = QImage(picturePath).convertToFormat(QImage::Format_RGB32);
    if (shot.isNull() || picture.isNull()) {
        std::fprintf(stderr, "cannot read %s or %s\n", qPrintable(shotPath),
                     qPrintable(picturePath));
        return 1;
    }
    // The page body's margin puts the table a few pixels in.
    for (int top = 0; top + picture.height() <= shot.height() && top <= 32; ++top)
        for (int left = 0; left + picture.width() <= shot.width() && left <= 32; ++left)
            if (matchesAt(shot, picture, left, top)) {
                std::printf("picture found at %d, %d\n", left, top);
                return 0;
            }
    std::fprintf(stderr, "the %d x %d picture is not in the %d x %d screenshot\n", picture.width(),
                 picture.height(), shot.width(), shot.height());
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == "write")
        return writeSegments(args[2]);
    if (args.size() == 4 && args[1] == "compare")
        return compare(args[2], args[3]);
    std::fprintf(stderr, "usage: chopwrite write <folder> | compare <shot> <picture>\n");
    return 2;
}
