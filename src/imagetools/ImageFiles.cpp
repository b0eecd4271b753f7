/*
 * Opens the image viewer dialog, and builds a page showing the image files the user picks. For the
 * page, the files are measured, the entries are turned into bytes, and these are written to the
 * temporary page folder and opened. The context's TempPage holds the path and the created flag
 * between calls, and a new request first deletes the former page.
 */
#include "imagetools/ImageFiles.h"

#include "formats/wholefile.h"
#include "imagetools/PictureFiles.h"
#include "imagetools/viewpage.h"
#include "platform/pagefolder.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace imagetools {

namespace {

const QString NoImagesCaption = QStringLiteral("No images selected");

QString folderWithSeparator(const QString &file)
{
    // The path comes without a closing slash except for a root: "/pics/a.bmp" gives "/pics" and
    // gets one, while "/a.bmp" gives "/" and stays as it is.
    QString folder = QFileInfo(file).absolutePath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

// The entries in the dialog's order, or nothing after a message about the
// file that could not be read.
std::optional<QList<ViewPageEntry>> measureAll(const QStringList &files, QWidget *parent)
{
    QList<ViewPageEntry> entries;
    for (const QString &file : files) {
        // The first unreadable file ends the whole list, so one bad file among ten means no page
        // at all.
        const formats::SizeResult size = measureImage(file);
        if (!size) {
            platform::dialogs().message(
                QStringLiteral("%1\n%2").arg(QDir::toNativeSeparators(file), size.error),
                QStringLiteral("Tolvaro"), platform::MessageButtons::Ok, parent);
            return std::nullopt;
        }
        entries << ViewPageEntry{QFileInfo(file).fileName(), size.size, fileSizeText(file)};
    }
    return entries;
}

} // namespace

platform::OpenOptions od1InFiles()
{
    platform::OpenOptions options;
    options.title = QStringLiteral("Select image files to display");
    options.filter = QStringLiteral(
        "All images (*.bmp,*.gif, *.jpg, *.jpeg, *.png)|*.bmp;*.gif;*.jpg;*.jpeg;*.png|"
        "BMP's (*.bmp)|*.bmp|GIF's ( *.gif )|*.gif|JPEG's ( *.jpg, *.jpeg )|*.jpg;*.jpeg|"
        "PNG's ( *.png )|*.png");
    options.defaultExtension = QStringLiteral("jpg");
    return options;
}

void bu1ImageSizeClick(shell::AppContext &context, QWidget *parent)
{
    Q_UNUSED(context);
    // The file chosen with Open is not used: the dialog is a viewer.
    TOpenImages dialog(parent);
    dialog.Execute();
}

void bu1DisplayJPEGClick(shell::AppContext &context, QWidget *parent)
{
    shell::TempPage &page = context.tempPage;
    // Runs before the dialog, so cancelling it leaves the user without the former page too.
    page.DeleteTempPage();
    const QStringList files = platform::dialogs().openFiles(od1InFiles(), parent);
    if (files.isEmpty())
        return;

    const QString pageFolder = platform::temporaryPageFolder();
    page.TempPagePath = QDir(pageFolder).filePath(QString::fromLatin1(ViewPageName));
    // Every file is read before the page is written, so a file that cannot be
    // read leaves no half-written page behind.
    const std::optional<QList<ViewPageEntry>> entries = measureAll(files, parent);
    if (!entries)
        return;
    // Entries hold bare file names and the folder comes from the first file alone, so the chosen
    // files must share one folder. The list is not empty here, which first() needs.
    const QByteArray bytes = pageBytes(viewPageLines(folderWithSeparator(files.first()), *entries));
    // Without a folder no write is tried; the failure is made up here and takes the same message
    // path as a real one.
    const formats::WriteResult written =
        pageFolder.isEmpty() ? formats::WriteResult{QStringLiteral("No folder for the page")}
                             : platform::writeOwnFile(page.TempPagePath, bytes);
    if (!written) {
        platform::dialogs().message(
            written.withCause(QStringLiteral("Cannot create temporary file ") + page.TempPagePath),
            NoImagesCaption, platform::MessageButtons::Ok, parent);
        return;
    }
    // Set only after the write has succeeded, so the flag never stands for a page that failed.
    page.TempPageCreated = true;
    platform::openPage(page.TempPagePath, parent);
}

} // namespace imagetools
