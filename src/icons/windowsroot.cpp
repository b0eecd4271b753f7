/*
 * Turns a Windows-style path into a path of the host system by walking it one component at a time,
 * looking each name up in the folder the previous one led to. Choosing the root is a separate
 * step, so a path can be resolved below any folder. Nothing is kept between calls: the environment
 * and the folders are read afresh each time.
 */
#include "icons/windowsroot.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>

namespace icons {

namespace {

QStringList components(QString windowsPath)
{
    // "C:\Windows" and "\Windows" both come out as the single component "Windows".
    if (windowsPath.size() >= 2 && windowsPath.at(1) == u':' && windowsPath.at(0).isLetter())
        windowsPath.remove(0, 2);
    return windowsPath.split(u'\\', Qt::SkipEmptyParts);
}

// The entry of folder spelled like name, exactly if it exists, else the
// first in name order that differs only in case.
QString matchingEntry(const QString &folder, const QString &name)
{
    // A component is one name: never a way up or into a further folder.
    if (name.contains(u'/') || name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    const QDir dir(folder);
    if (dir.exists(name))
        return name;
    // The listing is read only when the exact spelling is missing. Hidden and system entries count
    // as matches too.
    const QStringList entries = dir.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return {};
}

} // namespace

QString windowsRootFor(const QString &winePrefix, const QString &home)
{
    const QString prefix =
        winePrefix.isEmpty() ? QDir(home).filePath(QStringLiteral(".wine")) : winePrefix;
    const QString driveC = QDir(prefix).filePath(QStringLiteral("drive_c"));
    return QFileInfo(driveC).isDir() ? QDir::cleanPath(driveC) : QStringLiteral("/");
}

QString WindowsRoot()
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    return windowsRootFor(environment.value(QStringLiteral("WINEPREFIX")), QDir::homePath());
}

ResolvedPath resolveWindowsPath(const QString &root, const QString &windowsPath)
{
    const QStringList parts = components(windowsPath);
    QString path = root;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString entry = matchingEntry(path, parts[i]);
        if (entry.isEmpty()) {
            // Keeps the part already matched and appends the rest as given: if only "windows"
            // exists, "Windows\System\A.dll" gives root/windows/System/A.dll.
            const QStringList rest = parts.mid(i);
            return {QDir(path).filePath(rest.join(u'/')), false};
        }
        path = QDir(path).filePath(entry);
    }
    // An empty path yields the root itself, and a path may end at a folder; both report false.
    return {path, !parts.isEmpty() && QFileInfo(path).isFile()};
}

} // namespace icons
