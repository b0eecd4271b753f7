// The icon commands: icons counts.
#include "app/commands.h"

#include "formats/iconread.h"

#include <QDir>
#include <QFile>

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

} // namespace

// A file that opens but holds no icons, or is no program or icon file at
// all, counts 0 as the icon window shows it.
int iconsCommand(const CommandCall &call)
{
    int status = CommandDone;
    for (const QString &file : call.files) {
        if (const QString problem = openProblem(file); !problem.isEmpty()) {
            call.console.error(problem);
            status = CommandFileFailed;
            continue;
        }
        call.console.line(QString::number(formats::iconCountOfFile(file)) + u'\t' + file);
    }
    return status;
}

} // namespace app
