#include "icons/iconsearch.h"

#include "icons/buttonfile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace icons {

platform::OpenOptions iconOpenOptions()
{
    platform::OpenOptions options;
    options.filter = QStringLiteral(
        "All ( *.cpl, *.dll, *.exe, *.icl, *.ico )|*.cpl;*.dll;*.exe;*.icl;*.ico|"
        "Control panel applets (*.cpl)|*.cpl|Dynamic link libraries (*.dll)|*.dll|"
        "Executables (*.exe)|*.exe|Icon libraries (*.icl)|*.icl|Icon file (*.ico)|*.ico");
    return options;
}

platform::SaveOptions iconSaveOptions()
{
    platform::SaveOptions options;
    options.filter = QStringLiteral("Icon file (*.ico)|*.ico");
    options.defaultExtension = QStringLiteral("ico");
    options.overwritePrompt = true;
    return options;
}

QStringList usefulFiles()
{
    return {
        QStringLiteral("Windows\\Moricons.dll"),
        QStringLiteral("Windows\\System\\Iconlib.dll"),
        QStringLiteral("Windows\\System\\Shell32.dll"),
        QStringLiteral("Windows\\System\\Pifmgr.dll"),
        QStringLiteral("Windows\\System\\Appwiz.cpl"),
        QStringLiteral("Windows\\System\\Main.cpl"),
        QStringLiteral("Windows\\System\\Mmsys.cpl"),
        QStringLiteral("Windows\\System\\Sysdm.cpl"),
        QStringLiteral("Program Files\\Accessories\\Mspaint.exe"),
    };
}

GridShape gridShapeFor(int icons)
{
    constexpr int Cell = 32;
    constexpr int Borders = 4;
    if (icons >= 6)
        return {5 * Cell + Borders, 52, true};
    return {Cell * std::max(icons, 0) + Borders, 36, false};
}

bool iconFileNameAccepted(const QString &path)
{
    return buttonFileNameAccepted(path);
}

bool mayHoldIcons(const QString &name)
{
    const QString last = name.right(3).toLower();
    return last == QLatin1String("dll") || last == QLatin1String("exe") ||
           last == QLatin1String("icl") || last == QLatin1String("ico") ||
           last == QLatin1String("cpl");
}

QString foundEntry(int count, const QString &name)
{
    return QStringLiteral("%1  %2").arg(count, 4).arg(name);
}

QList<FoundFile> findIconFiles(const QString &folder,
                               const std::function<int(const QString &path)> &count)
{
    QList<FoundFile> found;
    const QDir dir(folder);
    // Files alone are regular files (or links to them): no devices, pipes or
    // sockets, whose reading could wait for ever.
    const QStringList names = dir.entryList(QDir::Files, QDir::Unsorted);
    for (const QString &name : names) {
        if (!mayHoldIcons(name))
            continue;
        // A link may lead to a pipe, which is listed with the files.
        const QString path = dir.filePath(name);
        if (!QFileInfo(path).isFile())
            continue;
        const int icons = count(path);
        if (icons > 0)
            found.append({name, icons});
    }
    return found;
}

} // namespace icons
