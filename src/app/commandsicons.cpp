// The icon commands: icons counts, and with --extract writes each icon as
// the icon window's Save Icon writes it.
#include "app/commands.h"

#include "formats/iconread.h"
#include "formats/icowriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace app {

namespace {

// The icon readers give 0 icons for a file they cannot open; here that is a
// failure of its own.
QString openProblem(const QString &path)
{
    if (QString problem = inputFileProblem(path); !problem.isEmpty())
        return problem;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Cannot open %1: %2")
            .arg(QDir::toNativeSeparators(path), file.errorString());
    return {};
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Writes DIR/NAME-N.ico for each icon of file, N counted from 1: the icon
// read at its full depth and brought to sixteen colours, as Save Icon does.
// An icon that cannot be had is named and the others are still written.
int extractIcons(const CommandCall &call, const QString &file, const QString &folder)
{
    const std::unique_ptr<formats::IconList> icons = formats::openIconFile(file);
    const QString name = QFileInfo(file).completeBaseName();
    int status = CommandDone;
    for (int index = 0; index < icons->count(); ++index) {
        const QString output =
            QDir(folder).filePath(QStringLiteral("%1-%2.ico").arg(name).arg(index + 1));
        const formats::ImageResult icon = icons->icon(index);
        QString problem;
        if (!icon)
            problem =
                QStringLiteral("%1: icon %2: %3").arg(shown(file)).arg(index + 1).arg(icon.error);
        else if (const formats::WriteResult written = formats::writeIco16File(icon.image, output);
                 !written)
            problem = written.error;
        if (!problem.isEmpty()) {
            call.console.error(problem);
            status = CommandFileFailed;
        }
    }
    return status;
}

} // namespace

QList<QCommandLineOption> iconsOptions()
{
    return {QCommandLineOption(QStringLiteral("extract"),
                               QStringLiteral("Write each icon into the folder DIR."),
                               QStringLiteral("DIR")),
            QCommandLineOption(QStringLiteral("format"),
                               QStringLiteral("What --extract writes: ico (the default)."),
                               QStringLiteral("ico"))};
}

// A file that opens but holds no icons, or is no program or icon file at
// all, counts 0 as the icon window shows it.
int iconsCommand(const CommandCall &call)
{
    const QString extractName = QStringLiteral("extract");
    const QString formatName = QStringLiteral("format");
    const bool extracting = call.options.isSet(extractName);
    const QString folder = call.options.value(extractName);
    if (call.options.isSet(formatName) && !extracting)
        return call.usageError(QStringLiteral("--format needs --extract DIR"));
    if (extracting && !QFileInfo(folder).isDir())
        return call.usageError(QStringLiteral("'%1': no such folder").arg(shown(folder)));
    if (const QString format = call.options.value(formatName);
        call.options.isSet(formatName) && format != QLatin1String("ico"))
        return call.usageError(QStringLiteral("'%1': no such format (ico)").arg(format));

    int status = CommandDone;
    for (const QString &file : call.files) {
        if (const QString problem = openProblem(file); !problem.isEmpty()) {
            call.console.error(problem);
            status = CommandFileFailed;
        } else if (extracting) {
            status = std::max(status, extractIcons(call, file, folder));
        } else {
            call.console.line(QString::number(formats::iconCountOfFile(file)) + u'\t' + file);
        }
    }
    return status;
}

} // namespace app
