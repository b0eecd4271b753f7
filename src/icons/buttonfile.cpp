/*
 * Puts a button picture into a BMP file and tells the person when that fails. SaveButtonPicture
 * checks the name before anything is written, then writeButtonBmp encodes and writes the picture;
 * a refused name and a failed write each get a message box and return false. The save options of
 * the two tools differ in whether replacing a file is asked about first.
 */
#include "icons/buttonfile.h"

#include "formats/bmp.h"
#include "formats/wholefile.h"
#include "platform/filefilter.h"

namespace icons {

namespace {

platform::SaveOptions bmpSaveOptions(const QString &filter, bool overwritePrompt)
{
    platform::SaveOptions options;
    options.filter = filter;
    options.defaultExtension = QStringLiteral("bmp");
    options.overwritePrompt = overwritePrompt;
    return options;
}

} // namespace

platform::SaveOptions buttonMakerSaveOptions()
{
    // The maker replaces an existing file without asking.
    return bmpSaveOptions(QStringLiteral("Bitmap image ( *.bmp)|*.bmp"), false);
}

platform::SaveOptions iconButtonSaveOptions()
{
    return bmpSaveOptions(QStringLiteral("Bitmap image (*.bmp)|*.bmp"), true);
}

bool buttonFileNameAccepted(const QString &path)
{
    const QString name = platform::fileNameOf(path);
    // Adding 1 makes the position count from 1 and turns "not found" into 0. For "button.bmp" that
    // gives 7 against 10 - 4 = 6, accepted; "my.button.bmp" gives 3 against 9, refused.
    const qsizetype firstDot = name.indexOf(u'.') + 1;
    return firstDot >= name.size() - 4;
}

formats::WriteResult writeButtonBmp(const QImage &picture, const QString &path)
{
    // Encoding comes first and in memory, so an error there returns before the file is touched.
    const formats::BytesResult bmp = formats::writeBmp24(picture);
    if (!bmp)
        return {bmp.error};
    return formats::writeWholeFile(path, bmp.bytes);
}

bool SaveButtonPicture(const QImage &picture, const QString &path, const QString &failureCaption,
                       QWidget *parent)
{
    if (!buttonFileNameAccepted(path)) {
        platform::dialogs().message(path, QString::fromLatin1(InvalidFileExtension),
                                    platform::MessageButtons::Ok, parent);
        return false;
    }
    const formats::WriteResult written = writeButtonBmp(picture, path);
    if (!written) {
        platform::dialogs().message(written.error, failureCaption, platform::MessageButtons::Ok,
                                    parent);
        return false;
    }
    return true;
}

} // namespace icons
