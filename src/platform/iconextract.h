#pragma once
// The platform's two icon services: how many icons a file holds and icon n
// of it at 32 x 32. The reader is chosen by the file's content (a program
// file's MZ header with its PE or NE part, or an icon file's header), not by
// its name, and only the headers and resources are read.

#include "formats/imagelimits.h"

#include <QString>

#include <vector>

namespace platform {

// 0 when the file holds no icons or cannot be read.
int iconCount(const QString &path);
// Icon index (0 .. count - 1) as a 32 x 32 ARGB32 image, or the reason why not.
formats::ImageResult iconOfFile(const QString &path, int index);
// Every icon of the file in order, as many as iconCount gives, each as
// iconOfFile gives it; the file's directories are read once.
std::vector<formats::ImageResult> iconsOfFile(const QString &path);

} // namespace platform
