#pragma once
// Icon files (.ico): a directory of images of one icon.

#include "formats/iconread.h"

namespace formats {

inline constexpr int IcoDirectoryEntrySize = 16;

// 1 for a well-formed icon file, else 0.
int icoIconCount(ByteSource &source);
// The file's one icon (index 0) at 32 x 32.
ImageResult icoIconImage(ByteSource &source, int index);
// Its largest image at its own size, not scaled.
ImageResult icoLargestImage(ByteSource &source, int index);
StoredIconImages icoStoredImages(ByteSource &source, int index);

} // namespace formats
