/*
 * Finds a folder for pages, writes files into it and has the desktop open them. The program's own
 * folder is tried first, then one under the user's documents; both must pass
 * ownedPrivateDirectory, and an empty string means neither did.
 */
#include "platform/pagefolder.h"

#include "platform/services.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool hasHiddenOrTemporaryPart(const QString &absolute)
{
    const QString clean = QDir::cleanPath(absolute);
    // The slash in the prefix keeps a sibling such as /tmpfiles from matching /tmp.
    if (clean == QLatin1String("/tmp") || clean.startsWith(QLatin1String("/tmp/")) ||
        clean == QLatin1String("/var/tmp") || clean.startsWith(QLatin1String("/var/tmp/")))
        return true;
    // TMPDIR can move the temporary folder elsewhere, so Qt's answer is tested besides the fixed
    // paths.
    const QString temp = QDir::cleanPath(QDir::tempPath());
    if (clean == temp || clean.startsWith(temp + u'/'))
        return true;
    // One dotted part anywhere is enough: /home/u/.cache/pages is refused for its .cache.
    for (const QString &part : clean.split(u'/', Qt::SkipEmptyParts))
        if (part.startsWith(u'.'))
            return true;
    return false;
}

bool ownedPrivateDirectory(const QByteArray &path, bool allowGroupRead)
{
    struct stat info {};
    // lstat does not follow a link in the last part, so a link to a folder fails the S_ISDIR test
    // below.
    if (::lstat(path.constData(), &info) != 0)
        return false;
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return false;
    // Mode 0755 passes and 0775 does not: others may read the folder but not add or swap files in
    // it.
    if (info.st_mode & (S_IWGRP | S_IWOTH))
        return false;
    Q_UNUSED(allowGroupRead);
    return ::access(path.constData(), W_OK) == 0;
}

QString userPageFolder()
{
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString home = QDir::homePath();
    if (documents.isEmpty() || QDir(documents) == QDir(home) || !QFileInfo(documents).isDir())
        documents = home;
    const QString folder = QDir(documents).filePath(QStringLiteral("Tolvaro"));
    const QByteArray native = QFile::encodeName(folder);
    // EEXIST is no failure, since the folder stays from earlier runs. It only says that the name
    // is taken, perhaps by a file or a link, so the check below still has to decide.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    return ownedPrivateDirectory(native, true) ? folder : QString();
}

} // namespace

bool isSafePageFolder(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QString absolute = QFileInfo(folder).absoluteFilePath();
    if (hasHiddenOrTemporaryPart(absolute))
        return false;
    return ownedPrivateDirectory(QFile::encodeName(absolute), true);
}

QString temporaryPageFolder()
{
    const QString own = programFolder();
    if (isSafePageFolder(own))
        return own;
    return userPageFolder();
}

formats::WriteResult writeOwnFile(const QString &path, const QByteArray &bytes)
{
    // The page folder is the user's own and closed to others, so nobody can
    // plant a link between this look and the write.
    struct stat info {};
    // When lstat fails, as for a new file, the write goes ahead and reports its own errors.
    if (::lstat(QFile::encodeName(path).constData(), &info) == 0 &&
        (!S_ISREG(info.st_mode) || info.st_uid != ::getuid()))
        return {QStringLiteral("Cannot write %1: not a file of your own").arg(path),
                QStringLiteral("Not a file of your own")};
    return formats::writeWholeFile(path, bytes);
}

bool openPage(const QString &path, QWidget *parent)
{
    if (desktop().openDocument(path))
        return true;
    dialogs().message(
        QStringLiteral("No program could open the page. It is saved as\n%1").arg(path),
        QStringLiteral("Open page"), MessageButtons::Ok, parent);
    return false;
}

} // namespace platform
