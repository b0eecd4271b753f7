#pragma once
// The icon window's two services: how many icons a file holds and icon n of
// it at 32 x 32. The reader is chosen by the file's content (a program file's
// MZ header with its PE or NE part, or an icon file's header), not by its
// name, and only the headers and resources are read. Unlike the readers of
// iconread.h these open regular files only: a pipe or a device found while
// searching folders is never opened.

#include "formats/iconread.h"

#include <QString>

#include <memory>

namespace formats {

// 0 when the file holds no icons or cannot be read.
int iconCountOfRegularFile(const QString &path);
// Icon index (0 .. count - 1) as a 32 x 32 ARGB32 image, or the reason why not.
ImageResult iconOfRegularFile(const QString &path, int index);
// The file's icons listed from its directories, each decoded when asked
// for, as iconOfRegularFile gives it; the list keeps the file open while it
// lives.
std::unique_ptr<IconList> openRegularIconFile(const QString &path);

} // namespace formats
