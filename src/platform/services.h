#pragma once
// Seams for everything a test cannot click through: system dialogs, message
// boxes, beeps, the program's own modal windows, the clipboard, the
// desktop's "open" action, the screen and the program's own folder. The program reaches them only
// through the accessors at the end; tests install scripted versions.

#include "platform/colourvalue.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace platform {

struct ColourChoice {
    ColourValue colour = 0;
    bool accepted = false;
};

// Filters are written "Description|*.ext;*.ext2|Description|*.x".
struct OpenOptions {
    QString title;
    QString filter;
    int filterIndex = 1; // 1-based, as the filter pairs are counted
    QString initialFolder;
    QString fileName;            // preselected in the folder, as a save dialog's name is
    QString defaultExtension;    // appended, with a dot, to a name typed without one
    bool picturePreview = false; // a small picture of the highlighted BMP or JPEG file
};

struct SaveOptions {
    QString title;
    QString filter;
    int filterIndex = 1;
    QString initialFolder;
    QString fileName;
    QString defaultExtension; // appended, with a dot, to a name typed without one
    bool overwritePrompt = true;
};

enum class MessageButtons { Ok, OkCancel, SaveDiscardCancel };
enum class MessageResult { Ok, Cancel, Save, Discard };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // The colour the dialog holds when it closes and whether OK closed it.
    virtual ColourChoice chooseColour(ColourValue initial, bool fullOpen, QWidget *parent) = 0;
    virtual std::optional<QFont> chooseFont(const QFont &initial, QWidget *parent) = 0;
    // Empty when cancelled.
    virtual QString openFile(const OpenOptions &options, QWidget *parent) = 0;
    virtual QStringList openFiles(const OpenOptions &options, QWidget *parent) = 0;
    virtual QString saveFile(const SaveOptions &options, QWidget *parent) = 0;
    virtual MessageResult message(const QString &text, const QString &caption,
                                  MessageButtons buttons, QWidget *parent) = 0;
    virtual void beep() = 0;
};

// The results a modal window closes with: OK, Cancel, or none yet (the
// window stays open). A window's close box gives mrCancel, as Cancel does.
// Plain ints, as ShowModal gives them and test tables hold them.
inline constexpr int mrNone = 0;
inline constexpr int mrOK = 1;
inline constexpr int mrCancel = 2;

// Every opening of one of the program's own modal windows (a tool's dialog)
// goes through here, so that a test can answer in the person's place.
class ModalWindows {
public:
    virtual ~ModalWindows() = default;
    // The result the window closes with; `show` runs its modal session.
    virtual int run(QWidget &window, const std::function<int()> &show) = 0;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const QString &text) = 0;
    virtual QString text() const = 0;
    virtual void setImage(const QImage &image) = 0;
    virtual QImage image() const = 0;
};

class Desktop {
public:
    virtual ~Desktop() = default;
    // The desktop's "open" action on a local file; false when nothing opened it.
    virtual bool openDocument(const QString &path) = 0;
};

// One picture of the whole desktop, taken at one moment.
struct ScreenCapture {
    QImage image;    // RGB32; null when the screen could not be read
    QPoint origin;   // the device position of its first pixel
    QString failure; // why there is no picture, for the person to read
};

class Screen {
public:
    virtual ~Screen() = default;
    // The whole desktop in device pixels (may start at negative positions).
    virtual QRect deviceGeometry() const = 0;
    // Device pixels of the rectangle, RGB32, as large as the rectangle; what
    // lies on no screen is black. A null image when the screen cannot be
    // read at all (capture() says why).
    virtual QImage grabDevicePixels(const QRect &deviceRect) const = 0;
    // Whether the pixels and the pointer can be read at any moment, as on
    // X11. Where they cannot (a Wayland desktop), a picker works on one
    // frozen capture() instead and the pointer is read over that.
    virtual bool live() const { return true; }
    // The whole desktop now, or why it cannot be had; never a black stand-in.
    virtual ScreenCapture capture() const
    {
        const QRect all = deviceGeometry();
        return {grabDevicePixels(all), all.topLeft(), {}};
    }
    // Where the pointer is, in device pixels.
    virtual QPoint cursorDevicePosition() const = 0;
    // Each screen's place in device pixels.
    virtual QList<QRect> deviceScreens() const { return {deviceGeometry()}; }
};

Dialogs &dialogs();
ModalWindows &modalWindows();
Clipboard &clipboard();
Desktop &desktop();
Screen &screen();

// The folder the program runs from.
QString programFolder();

// Replace a seam; each returns the one it replaces. Passing nullptr restores
// the real implementation.
std::unique_ptr<Dialogs> installDialogs(std::unique_ptr<Dialogs> replacement);
std::unique_ptr<ModalWindows> installModalWindows(std::unique_ptr<ModalWindows> replacement);
std::unique_ptr<Clipboard> installClipboard(std::unique_ptr<Clipboard> replacement);
std::unique_ptr<Desktop> installDesktop(std::unique_ptr<Desktop> replacement);
std::unique_ptr<Screen> installScreen(std::unique_ptr<Screen> replacement);
void setProgramFolder(const QString &folder); // empty restores the real one

} // namespace platform
