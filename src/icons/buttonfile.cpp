#include "icons/buttonfile.h"

#include "platform/bmp.h"

#include <QSaveFile>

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
    const qsizetype firstDot = path.indexOf(u'.') + 1;
    return firstDot >= path.size() - 4;
}

platform::WriteResult writeButtonBmp(const QImage &picture, const QString &path)
{
    const platform::BytesResult bmp = platform::writeBmp24(picture);
    if (!bmp)
        return {bmp.error};
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {QStringLiteral("Cannot create file %1. %2").arg(path, file.errorString())};
    if (file.write(bmp.bytes) != bmp.bytes.size() || !file.commit())
        return {QStringLiteral("Cannot write file %1. %2").arg(path, file.errorString())};
    return {};
}

bool SaveButtonPicture(const QImage &picture, const QString &path, const QString &failureCaption,
                       QWidget *parent)
{
    if (!buttonFileNameAccepted(path)) {
        platform::dialogs().message(path, QString::fromLatin1(InvalidFileExtension),
                                    platform::MessageButtons::Ok, parent);
        return false;
    }
    const platform::WriteResult written = writeButtonBmp(picture, path);
    if (!written) {
        platform::dialogs().message(written.error, failureCaption, platform::MessageButtons::Ok,
                                    parent);
        return false;
    }
    return true;
}

} // namespace icons
