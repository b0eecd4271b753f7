#pragma once

#include <QString>

namespace platform {

// "Bitmap image ( *.bmp)|*.bmp|All|*.*" becomes the file dialog's
// "Bitmap image ( *.bmp) (*.bmp);;All (*.*)". Descriptions are kept as they
// stand; patterns separated by ";" become blank-separated.
QString toQtFilter(const QString &pairs);

// The last part of a path, after its last "/" or "\\": the checks on a
// saved file's name look at that alone, whatever dots its folders hold.
QString fileNameOf(const QString &path);

// The n-th (1-based) filter of the converted list, or the first when out of range.
QString qtFilterAt(const QString &pairs, int index);

} // namespace platform
