#pragma once
// Icons of program files and libraries in the Portable Executable format,
// 32-bit (PE32) and 64-bit (PE32+): the icon groups of the resource directory
// and the images they name.

#include "formats/iconread.h"

namespace formats {

// The number of icon groups; 0 when there are none or the file is damaged.
int peIconCount(ByteSource &source);
// Icon group index (0 .. count - 1) at 32 x 32.
ImageResult peIconImage(ByteSource &source, int index);
// The icon groups listed once, each decoded when asked for; the list reads
// the source as long as it lives.
std::unique_ptr<IconList> peIconList(ByteSource &source);
// Every icon at once, the directories read once: as peIconImage of 0 .. count - 1.
std::vector<ImageResult> peIconImages(ByteSource &source);

} // namespace formats
