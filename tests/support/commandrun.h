#pragma once
// The real program run as a command, the way a script runs it: with no
// window system to reach (no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM),
// its status and both outputs kept; and the small file helpers the command
// tests share. TOLVARO_BINARY is the program's path, given to every test.

#include "support/filetesting.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTest>

#include <optional>

namespace testing {

struct CommandRun {
    int status = -1; // -1 when the program did not end by itself
    QByteArray out;
    QByteArray err;
};

inline QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

// The program in folder, in the environment given.
inline CommandRun runTolvaroIn(const QProcessEnvironment &environment, const QString &folder,
                               const QStringList &arguments)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(TOLVARO_BINARY), arguments);
    CommandRun run;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// The program in folder, with no display.
inline CommandRun runTolvaro(const QString &folder, const QStringList &arguments)
{
    return runTolvaroIn(withoutDisplay(), folder, arguments);
}

inline bool installed(const QString &tool)
{
    return !QStandardPaths::findExecutable(tool).isEmpty();
}

// A peer tool's standard output, or nothing when it fails.
inline std::optional<QByteArray> runPeer(const QString &folder, const QString &tool,
                                         const QStringList &arguments)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(tool, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Everything in a folder, hidden files included, by name.
inline QStringList entriesOf(const QDir &dir)
{
    return dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// A folder of the failure rows that the program may read but not write in.
inline bool makeLockedFolder(const QDir &dir, const QString &name)
{
    return dir.mkdir(name) &&
           QFile::setPermissions(dir.filePath(name), QFile::ReadOwner | QFile::ExeOwner |
                                                         QFile::ReadUser | QFile::ExeUser);
}

// Gives the folder back to its owner, so the temporary folder can go.
inline void unlockFolder(const QDir &dir, const QString &name)
{
    QFile::setPermissions(dir.filePath(name),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A refused run as a script sees it: the status, and a short message on
// standard error from the program that names the file or the option, with
// the hint to --help when the command line was at fault (status 2).
inline void checkRefusal(const CommandRun &run, int status, const QString &named, int maxLines)
{
    QCOMPARE(run.status, status);
    const QString err = QString::fromLocal8Bit(run.err);
    QVERIFY2(err.startsWith(QLatin1String("tolvaro")), qPrintable(err));
    QVERIFY2(err.contains(named), qPrintable(err));
    if (status == 2)
        QVERIFY2(err.contains(QLatin1String("--help' for more information")), qPrintable(err));
    QVERIFY2(err.count(u'\n') <= maxLines, qPrintable(err));
}

} // namespace testing
