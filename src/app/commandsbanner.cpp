// The banner command: a components file's picture, as the banner window's
// Save picture writes it.
#include "app/commands.h"

#include "banner/bannerview.h"
#include "banner/components.h"
#include "banner/drawitem.h"
#include "formats/wholefile.h"

#include <QDir>

namespace app {

namespace {

// For messages alone; files are opened and written by the path as it was given.
QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The reader's messages tell what is wrong and where, but not in which file;
// one that does not name it has the file put first.
QString namingFile(const QString &path, const QString &text)
{
    // Either spelling of the path counts as naming the file. For a.obd, "bad item" becomes "a.obd:
    // bad item", while "cannot read a.obd" stays as it is.
    return text.contains(path) || text.contains(shown(path))
               ? text
               : shown(path) + QStringLiteral(": ") + text;
}

} // namespace

QList<QCommandLineOption> bannerOptions()
{
    return {QCommandLineOption(QStringLiteral("quality"),
                               QStringLiteral("JPEG quality, 1 to 100 (70 unless given)."),
                               QStringLiteral("N"))};
}

int bannerCommand(const CommandCall &call)
{
    // Both at() calls rely on the table's minimum and maximum of 2 files, which runCommandLine
    // checks before it calls this.
    const QString &input = call.files.at(0);
    const QString &output = call.files.at(1);
    // The output's name is judged before the input is looked at, so a wrong extension is a usage
    // error even when the input is missing.
    const banner::PictureFileKind kind = banner::PictureKindOf(output);
    if (kind == banner::PictureFileKind::Unprocessable)
        return call.usageError(QStringLiteral("%1: %2").arg(
            shown(output), QString::fromLatin1(banner::UnprocessableText)));
    int quality = banner::DefaultBannerJpegQuality;
    const QString qualityName = QStringLiteral("quality");
    if (call.options.isSet(qualityName)) {
        // Checked before the value, so --quality 500 with a .bmp output is told about the output
        // kind, not the range.
        if (kind != banner::PictureFileKind::Jpeg)
            return call.usageError(QStringLiteral("--quality is for .jpg output only"));
        const std::optional<int> given = jpegQualityFrom(call.options.value(qualityName));
        if (!given)
            return call.usageError(
                QStringLiteral("invalid quality '%1': give a whole number from 1 to 100")
                    .arg(call.options.value(qualityName)));
        quality = *given;
    }
    if (const QString problem = inputFileProblem(input); !problem.isEmpty()) {
        call.console.error(problem);
        return CommandFileFailed;
    }
    const banner::OpenResult opened = banner::OpenComponents(input);
    if (!opened) {
        call.console.error(namingFile(input, opened.error));
        return CommandFileFailed;
    }
    // The whole picture is encoded in memory first; a failure up to here has not touched the
    // output file.
    const banner::PictureBytes bytes =
        banner::EncodeBannerPicture(banner::ComposeBanner(*opened.banner), kind, quality);
    if (!bytes) {
        // By now the input has been read, so the message names the output instead.
        call.console.error(namingFile(output, bytes.error));
        return CommandFileFailed;
    }
    if (const formats::WriteResult written = formats::writeWholeFile(output, bytes.bytes);
        !written) {
        call.console.error(written.error);
        return CommandFileFailed;
    }
    return CommandDone;
}

} // namespace app
