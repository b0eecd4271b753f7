// The real seams, on Qt's dialogs, clipboard, desktop services and screens.
#include "formats/bmp.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/picturepreview.h"
#include "platform/qtscreen.h"
#include "platform/services.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>

namespace platform {

namespace {

// Keeps no state: a method that shows a dialog builds it for that one call, runs it modally and
// turns the outcome into the seam's own result types.
class QtDialogs final : public Dialogs {
public:
    ColourChoice chooseColour(ColourValue initial, bool fullOpen, QWidget *parent) override
    {
        QColorDialog dialog(toQColor(initial), parent);
        // Qt's dialog always shows its custom-colour part: that is "fully open".
        Q_UNUSED(fullOpen);
        // Qt fills selectedColor() on acceptance only, so a cancelled dialog gives back the
        // caller's colour with accepted false, not an invalid colour.
        const bool accepted = dialog.exec() == QDialog::Accepted;
        return {accepted ? fromQColor(dialog.selectedColor()) : initial, accepted};
    }

    std::optional<QFont> chooseFont(const QFont &initial, QWidget *parent) override
    {
        // On cancel getFont() returns the initial font, so ok is what tells a cancel from choosing
        // the same font again.
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, initial, parent);
        if (!ok)
            return std::nullopt;
        return font;
    }

    // Shared start of openFile() and openFiles(). The dialog comes back not yet run, because the
    // caller still has to set whether one or several files may be chosen.
    static std::unique_ptr<FileDialog> openDialog(const OpenOptions &options, QWidget *parent)
    {
        auto dialog = makeFileDialog(parent, options.title, options.initialFolder, options.filter,
                                     options.filterIndex, options.defaultExtension);
        if (options.picturePreview)
            addPicturePreview(*dialog);
        if (!options.fileName.isEmpty())
            dialog->selectFile(options.fileName);
        return dialog;
    }

    QString openFile(const OpenOptions &options, QWidget *parent) override
    {
        auto dialog = openDialog(options, parent);
        dialog->setFileMode(QFileDialog::ExistingFile);
        // first() needs a list with something in it, so an accepted dialog without a file is
        // treated as cancelled.
        if (dialog->exec() != QDialog::Accepted || dialog->chosenFiles().isEmpty())
            return {};
        return dialog->chosenFiles().first();
    }

    QStringList openFiles(const OpenOptions &options, QWidget *parent) override
    {
        auto dialog = openDialog(options, parent);
        dialog->setFileMode(QFileDialog::ExistingFiles);
        if (dialog->exec() != QDialog::Accepted)
            return {};
        return dialog->chosenFiles();
    }

    QString saveFile(const SaveOptions &options, QWidget *parent) override
    {
        auto dialog = makeFileDialog(parent, options.title, options.initialFolder, options.filter,
                                     options.filterIndex, options.defaultExtension);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile); // the folder itself must exist
        if (!options.overwritePrompt)
            dialog->setOption(QFileDialog::DontConfirmOverwrite);
        if (!options.fileName.isEmpty())
            dialog->selectFile(options.fileName);
        if (dialog->exec() != QDialog::Accepted || dialog->chosenFiles().isEmpty())
            return {};
        return dialog->chosenFiles().first();
    }

    MessageResult message(const QString &text, const QString &caption, MessageButtons buttons,
                          QWidget *parent) override
    {
        const auto box = makeMessageBox(text, caption, buttons, parent);
        // One switch serves all three button sets: exec() returns the button that ended the box,
        // and whatever is not named here counts as Cancel.
        switch (box->exec()) {
        case QMessageBox::Ok:
            return MessageResult::Ok;
        case QMessageBox::Save:
            return MessageResult::Save;
        case QMessageBox::Discard:
            return MessageResult::Discard;
        default: // Cancel, Escape and the close box
            return MessageResult::Cancel;
        }
    }

    void beep() override { QApplication::beep(); }
};

class QtClipboard final : public Clipboard {
public:
    void setText(const QString &text) override { QGuiApplication::clipboard()->setText(text); }
    QString text() const override { return QGuiApplication::clipboard()->text(); }
    void setImage(const QImage &image) override;
    QImage image() const override { return QGuiApplication::clipboard()->image(); }
};

// Besides Qt's own image, the picture goes as PNG and as a 24-bit BMP, the
// forms other X11 programs ask for when they paste.
void QtClipboard::setImage(const QImage &image)
{
    auto data = std::make_unique<QMimeData>();
    data->setImageData(image);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // A failed encoding leaves out just that format; the Qt image set above still goes to the
    // clipboard.
    if (image.save(&buffer, "PNG"))
        data->setData(QStringLiteral("image/png"), png);
    const formats::BytesResult bmp = formats::writeBmp24(image);
    if (bmp)
        data->setData(QStringLiteral("image/bmp"), bmp.bytes);
    // All the formats go over in one object, since each setMimeData() replaces what the clipboard
    // held before.
    QGuiApplication::clipboard()->setMimeData(data.release()); // the clipboard owns it
}

// A person answers: the window shows.
class QtModalWindows final : public ModalWindows {
public:
    int run(QWidget &, const std::function<int()> &show) override { return show(); }
};

class QtDesktop final : public Desktop {
public:
    bool openDocument(const QString &path) override
    {
        // fromLocalFile() makes a file URL from a plain path, so a # or % in a file name is not
        // taken for URL syntax.
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
};

// One slot per service, filled with the real implementation from the start and kept non-null by
// swapIn(), as the accessors dereference without a check. An empty programFolder means that none
// was set.
struct Seams {
    std::unique_ptr<Dialogs> dialogs = std::make_unique<QtDialogs>();
    std::unique_ptr<ModalWindows> modalWindows = std::make_unique<QtModalWindows>();
    std::unique_ptr<Clipboard> clipboard = std::make_unique<QtClipboard>();
    std::unique_ptr<Desktop> desktop = std::make_unique<QtDesktop>();
    std::unique_ptr<Screen> screen = std::make_unique<QtScreen>();
    QString programFolder;
};

Seams &seams()
{
    static Seams instance;
    return instance;
}

// Puts the replacement in the slot and returns the former occupant. After the swap the parameter
// holds the old object: with a scripted A in the slot and nullptr passed in, a new Real goes into
// the slot and A comes back.
template <typename T, typename Real>
std::unique_ptr<T> swapIn(std::unique_ptr<T> &slot, std::unique_ptr<T> replacement)
{
    if (!replacement)
        replacement = std::make_unique<Real>();
    slot.swap(replacement);
    return replacement;
}

} // namespace

// The reference is to whatever sits in the slot now. After installDialogs() the old object belongs
// to that call's caller, so fetch it anew and don't keep it; the same goes for the other
// accessors.
Dialogs &dialogs()
{
    return *seams().dialogs;
}
ModalWindows &modalWindows()
{
    return *seams().modalWindows;
}
Clipboard &clipboard()
{
    return *seams().clipboard;
}
Desktop &desktop()
{
    return *seams().desktop;
}
Screen &screen()
{
    return *seams().screen;
}

QString programFolder()
{
    if (!seams().programFolder.isEmpty())
        return seams().programFolder;
    // Needs the application object to exist, as Qt works the folder out from it.
    return QCoreApplication::applicationDirPath();
}

// A caller that drops the returned pointer destroys the replaced object; one that keeps it can
// pass it back later to put it in place again.
std::unique_ptr<Dialogs> installDialogs(std::unique_ptr<Dialogs> replacement)
{
    return swapIn<Dialogs, QtDialogs>(seams().dialogs, std::move(replacement));
}

std::unique_ptr<ModalWindows> installModalWindows(std::unique_ptr<ModalWindows> replacement)
{
    return swapIn<ModalWindows, QtModalWindows>(seams().modalWindows, std::move(replacement));
}

std::unique_ptr<Clipboard> installClipboard(std::unique_ptr<Clipboard> replacement)
{
    return swapIn<Clipboard, QtClipboard>(seams().clipboard, std::move(replacement));
}

std::unique_ptr<Desktop> installDesktop(std::unique_ptr<Desktop> replacement)
{
    return swapIn<Desktop, QtDesktop>(seams().desktop, std::move(replacement));
}

std::unique_ptr<Screen> installScreen(std::unique_ptr<Screen> replacement)
{
    return swapIn<Screen, QtScreen>(seams().screen, std::move(replacement));
}

void setProgramFolder(const QString &folder)
{
    seams().programFolder = folder;
}

} // namespace platform
