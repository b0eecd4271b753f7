// The image commands: convert and size.
#include "app/commands.h"

#include "imagetools/convertfiles.h"
#include "imagetools/viewpage.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace app {

namespace {

// The direction is settled by the output's name alone; the input's extension plays no part in the
// choice.
enum class Conversion { BmpToJpeg, JpegToBmp };

// Gives nothing for an extension it does not know, or for none, which convertCommand turns into a
// usage error.
std::optional<Conversion> conversionFor(const QString &output)
{
    // Only the text after the last dot counts, in either case: "a.bmp.JPG" gives "jpg" and so a
    // JPEG.
    const QString extension = QFileInfo(output).suffix().toLower();
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg"))
        return Conversion::BmpToJpeg;
    if (extension == QLatin1String("bmp"))
        return Conversion::JpegToBmp;
    return std::nullopt;
}

// The quality matters only on the way to JPEG. A BMP that cannot be read returns its error before
// the JPEG writer is called.
formats::WriteResult convertFile(Conversion conversion, const QString &input, const QString &output,
                                 int quality)
{
    if (conversion == Conversion::JpegToBmp)
        return imagetools::jpegToBmp(input, output);
    const imagetools::BmpForJpeg bmp = imagetools::readBmpForJpeg(input);
    if (!bmp)
        return {bmp.error};
    return imagetools::writeBmpAsJpeg(bmp, output, quality);
}

// Judges by the name only; whether the contents can be measured shows later, in measureImage.
bool sizeReaderFor(const QString &path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    for (const char *known : {"bmp", "gif", "jpg", "jpeg", "png"})
        if (extension == QLatin1String(known))
            return true;
    return false;
}

} // namespace

int convertCommand(const CommandCall &call)
{
    // Both at() calls need two entries in call.files, so the count must be settled before this
    // runs.
    const QString &input = call.files.at(0);
    const QString &output = call.files.at(1);
    const std::optional<Conversion> conversion = conversionFor(output);
    if (!conversion)
        return call.usageError(
            QStringLiteral("'%1': the output must end in .jpg, .jpeg or .bmp").arg(output));
    // Stands when --quality is not given.
    int quality = DefaultJpegQuality;
    const QString qualityName = QStringLiteral("quality");
    if (call.options.isSet(qualityName)) {
        // Refused rather than ignored, and before the value is parsed: with a .bmp output even
        // --quality 80 is a usage error.
        if (*conversion != Conversion::BmpToJpeg)
            return call.usageError(QStringLiteral("--quality is for JPEG output only"));
        const QString text = call.options.value(qualityName);
        const std::optional<int> given = jpegQualityFrom(text);
        if (!given)
            return call.usageError(
                QStringLiteral("invalid quality '%1': give a whole number from 1 to 100")
                    .arg(text));
        quality = *given;
    }
    // The input is looked at only once the command line is found good, so a wrong option is
    // reported even when the input is missing too.
    if (const QString problem = inputFileProblem(input); !problem.isEmpty()) {
        call.console.error(problem);
        return CommandFileFailed;
    }
    const formats::WriteResult written = convertFile(*conversion, input, output, quality);
    if (!written) {
        call.console.error(written.error);
        return CommandFileFailed;
    }
    return CommandDone;
}

// One bad file does not stop the rest: of three files with the second unreadable, two lines and
// one error come out, and the result is CommandFileFailed.
int sizeCommand(const CommandCall &call)
{
    int status = CommandDone;
    for (const QString &file : call.files) {
        // Holds the first failure found; each later check runs only while it is empty, so a file
        // gets one message at most.
        QString problem = inputFileProblem(file);
        if (problem.isEmpty() && !sizeReaderFor(file))
            problem = QStringLiteral("%1: not a .bmp, .gif, .jpg, .jpeg or .png file")
                          .arg(QDir::toNativeSeparators(file));
        formats::SizeResult size;
        if (problem.isEmpty()) {
            size = imagetools::measureImage(file);
            // A file that cannot be opened is named by the reader already.
            if (!size)
                problem =
                    size.error.contains(file)
                        ? size.error
                        : QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file), size.error);
        }
        if (!problem.isEmpty()) {
            call.console.error(problem);
            // Nothing sets it back, so a later good file cannot hide an earlier failure.
            status = CommandFileFailed;
            continue;
        }
        // Joined rather than filled in: a name may hold "%1".
        call.console.line(file + u'\t' + QString::number(size.size.width) + u'\t' +
                          QString::number(size.size.height));
    }
    return status;
}

} // namespace app
