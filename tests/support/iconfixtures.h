#pragma once
// Builds icon files in memory for the tests, the fuzz seeds and the
// benchmark: icon files, 32- and 64-bit PE programs and NE libraries whose
// icon groups hold images of chosen sizes and depths, DIB or PNG.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <cstdint>

namespace testing {

// Little-endian fields as icon and program files store them.
void append16(QByteArray &bytes, std::uint32_t value);
void append32(QByteArray &bytes, std::uint32_t value);

// One image of an icon: a square of side pixels filled with colour, except
// for its left quarter, which is transparent.
struct FixtureImage {
    int side = 32;
    int bits = 4; // 1, 4, 8, 24 or 32
    QRgb colour = 0xFF000080;
    bool png = false; // stored as a PNG file (32-bit)
};

using IconGroup = QList<FixtureImage>;

// The picture an image stands for, as ARGB32.
QImage fixturePicture(const FixtureImage &image);
// The palette written for an image of bits <= 8: black and white, the
// sixteen standard colours, or those followed by a colour cube and greys.
QList<QRgb> fixturePalette(int bits);
// The image's bytes as an icon stores them: a DIB with its AND mask, or a PNG.
QByteArray fixtureImageBytes(const FixtureImage &image);
// A DIB of an arbitrary ARGB32 picture (colours mapped to the palette).
QByteArray dibBytes(const QImage &picture, int bits);

QByteArray icoFile(const IconGroup &group);

struct PeOptions {
    bool pe64 = false;
    qsizetype textSize = 0x200; // the code section, filled with noise
    int namedGroups = 0;        // the first groups get names, not ids
    std::uint32_t seed = 1;
};

// Where the parts of a built program lie, for the tests that damage them.
struct PeLayout {
    qsizetype resourceStart = 0;       // file offset of the root directory
    qsizetype groupNames = 0;          // file offset of the icon groups' name directory
    qsizetype groupTypeEntry = 0;      // file offset of the root's entry for icon groups
    qsizetype firstGroupLanguage = 0;  // file offset of the first group's language entry
    qsizetype firstGroupDataEntry = 0; // file offset of that group's data entry
};

QByteArray peFile(const QList<IconGroup> &groups, const PeOptions &options = {},
                  PeLayout *layout = nullptr);

// A program whose icon group directory names `names` groups (up to 131070:
// 65535 by name, all "ICON", then 65535 by id), every one leading to the
// language directory of the one group given: eight bytes a group, the most
// groups a file of its size can claim.
QByteArray peFileRepeatingOneGroup(const IconGroup &group, int names,
                                   const PeOptions &options = {});

struct NeLayout {
    qsizetype header = 0;        // file offset of the NE header
    qsizetype resourceTable = 0; // file offset of the resource table
};

QByteArray neFile(const QList<IconGroup> &groups, NeLayout *layout = nullptr);

// Little-endian stores into a built file, for damaging it.
void put16(QByteArray &bytes, qsizetype offset, std::uint32_t value);
void put32(QByteArray &bytes, qsizetype offset, std::uint32_t value);

} // namespace testing
