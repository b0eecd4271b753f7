#pragma once
// Saving the two button tools' pictures: the save dialogs' settings, the
// file-name check both apply, and the BMP written in one piece.

#include "formats/wholefile.h"
#include "platform/services.h"

#include <QImage>
#include <QString>

class QWidget;

namespace icons {

inline constexpr char InvalidFileExtension[] = "Invalid file extension";

// The save dialogs of the button maker and of the icon button.
platform::SaveOptions buttonMakerSaveOptions();
platform::SaveOptions iconButtonSaveOptions();

// The check runs on the file's name alone, its folders left out: with p the
// position (from 1) of the name's first "." (0 if none) and n its length,
// p < n - 4 is refused, so "my.button.bmp" and "button.bmpxx" are refused
// and "/home/jane.doe/button.bmp" accepted.
bool buttonFileNameAccepted(const QString &path);

// The picture as a 24-bit BMP at the path, through a temporary file that
// replaces an existing one only once it is complete.
formats::WriteResult writeButtonBmp(const QImage &picture, const QString &path);

// The checked save: a refused name gets the "Invalid file extension" box
// with the path as its text, a failed write a box with the reason under
// `failureCaption`; true only when the file was written.
bool SaveButtonPicture(const QImage &picture, const QString &path, const QString &failureCaption,
                       QWidget *parent);

} // namespace icons
