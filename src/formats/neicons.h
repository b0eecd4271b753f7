#pragma once
// Icons of 16-bit New Executable files: icon libraries (.icl) and old
// programs and libraries. Their resource table lists every resource by type.

#include "formats/iconread.h"

namespace formats {

// The number of icon groups; 0 when there are none or the file is damaged.
int neIconCount(ByteSource &source);
// Icon group index (0 .. count - 1) at 32 x 32.
ImageResult neIconImage(ByteSource &source, int index);
// The icon groups listed once, each decoded when asked for; the list reads
// the source as long as it lives.
std::unique_ptr<IconList> neIconList(ByteSource &source);
// Every icon at once, the resource table read once: as neIconImage of 0 .. count - 1.
std::vector<ImageResult> neIconImages(ByteSource &source);

} // namespace formats
