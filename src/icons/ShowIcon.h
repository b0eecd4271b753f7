#pragma once
// The icon extraction window: every icon of a program file, library or icon
// file in a one-row grid, chosen with the open dialog, from the well-known
// files or by searching a folder; the selected icon saved as a 16-colour icon
// file, copied, or put on a square button image that is saved or copied in
// its turn. The button colour is the shared foreground, asked for through the
// pickers and taken when a picker hands the colours back.

#include "icons/iconbutton.h"
#include "icons/iconcells.h"
#include "icons/iconsearch.h"
#include "platform/toolwindow.h"
#include "shell/appcontext.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTimer;

namespace platform {
class DriveBox;
class FolderTree;
} // namespace platform

namespace shell {
class TfoDMessage;
}

namespace icons {

class IconGrid;

class Tfo8Icons : public platform::ToolWindow {
    Q_OBJECT
public:
    explicit Tfo8Icons(shell::AppContext &context);

    // The small window shown while a folder is searched; made after this one.
    void setMessageWindow(shell::TfoDMessage *message) { message_ = message; }

    // What the window holds.
    QString windowsRoot() const { return windowsRoot_; }
    QString currentFile() const { return currentFile_; }
    int iconCount() const { return iconCount_; }
    // The picture grid column col shows (null for a blank cell) and the
    // file's index of its icon (-1 for a blank cell); a column not yet
    // settled is settled first.
    QImage iconAt(int col);
    int fileIndexAt(int col);
    // The icons decoded since the file was loaded.
    int iconsDecoded() const { return cells_.iconsDecoded(); }
    // The cells on screen are still being settled, a little at each turn of
    // the event loop, under the busy cursor.
    bool settlingIcons() const;
    // Find files is searching a folder.
    bool searching() const { return search_ != nullptr; }
    // Counts a file's icons for Find files, on the search's own thread.
    void setIconCounter(IconCounter counter) { iconCounter_ = std::move(counter); }
    int buttonIconIndex() const { return buttonIndex_; }
    QString searchFolder() const { return searchFolder_; }
    bool foundListMarked() const { return foundListed_; }
    const IconButtonSettings &buttonSettings() const { return settings_; }
    bool colourRequested() const { return colourRequested_; }
    // The button as the window shows it, S x S.
    QImage shownButton() const;

    // Routines.
    void GetIcons();
    void ClearSearch();
    void ClearFileList();
    void Finish();
    void clearbuttons();
    void DisableTools();
    void EnableTools();
    void ClearMenues();
    void PutIconOnButton();
    void showSharedForeground();
    QImage MakeBitmapImage();

    // Handlers.
    void mm8ExitClick();
    void mm8OpenClick();
    void mm8UsefulClick();
    void lb8FileListClick();
    void mm8FindIconsClick();
    void bu8SearchClick();
    void lb8FoundClick();
    void bu8CancelClick();
    void bu8SeeListClick();
    void sg8Icons32Exit();
    void mm8SaveIconClick();
    void mm8CopyIconClick();
    void bb8MakeButtonClick();
    void bb8BorderClick();
    void bb8BevelWidthClick();
    void bb8InnerBevelClick();
    void bb8OuterBevelClick();
    void lb8BorderClick();
    void lb8SizeClick();
    void lb8BevelsClick();
    void bb8GetColourClick();
    void pm8QuickClick();
    void mm8SaveButtonClick();
    void mm8CopyButtonClick();

protected:
    void FormActivate() override;
    void FormShow() override;
    void FormClose() override;
    void FormMouseDown(QMouseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void FormCreate();
    void buildMenus();
    void buildExtractionControls();
    void buildButtonControls();
    void buildColourMenu();
    QListWidget *addSmallList(const QStringList &items, const QRect &place);
    void connectSmallList(QListWidget *list, void (Tfo8Icons::*handler)());
    void setItemsEnabled(bool enabled);
    void showSmallList(QListWidget *list, int row);
    void askColourFrom(shell::ColourSource source);
    void showMessage(const QString &text, const QString &caption);
    // The count of icons that could not be read, on the window.
    void showUnreadable();
    // A blank cell's command: the message saying why nothing happened.
    void sayIconUnreadable();
    // The cells on screen and the selected one, settled as the view changes.
    int wantedCell() const;
    void settleShown();
    void settleSlice();
    void stopSettling();
    void settleNow(int col);
    void updateBusyCursor();
    // Find files on its worker.
    void cancelSearch();
    void searchFound(const FoundFile &file);
    void searchFinished();

    // The controls, each named after its member; tests find them by name.
    // Icon extraction.
    IconGrid *sg8Icons32 = nullptr;
    QLineEdit *ed8FileName = nullptr;
    // How many icons of the file could not be read, as far as tried.
    QLabel *la8Unreadable = nullptr;
    QListWidget *lb8FileList = nullptr;
    platform::DriveBox *dc8Drive = nullptr;
    platform::FolderTree *dl8Folders = nullptr;
    QPushButton *bu8Search = nullptr, *bu8Cancel = nullptr, *bu8SeeList = nullptr;
    QListWidget *lb8Found = nullptr;
    QMenu *mm8File = nullptr;
    QAction *mm8Open = nullptr, *mm8Useful = nullptr, *mm8FindIcons = nullptr,
            *mm8SaveIcon = nullptr, *mm8CopyIcon = nullptr, *mm8SaveButton = nullptr,
            *mm8CopyButton = nullptr, *mm8Exit = nullptr;

    // The icon button.
    QPushButton *bb8MakeButton = nullptr, *bb8GetColour = nullptr, *bb8Border = nullptr,
                *bb8BevelWidth = nullptr, *bb8InnerBevel = nullptr, *bb8OuterBevel = nullptr;
    QLineEdit *ed8HexColour = nullptr;
    QListWidget *lb8Border = nullptr, *lb8Size = nullptr, *lb8Bevels = nullptr;
    QLabel *pa8Button = nullptr;
    QLabel *im8Icon = nullptr;
    QMenu *pm8Options = nullptr;
    QAction *pm8Quick = nullptr, *pm824bit = nullptr, *pm8HTML = nullptr,
            *Browsercolours1 = nullptr, *Pickfromscreen1 = nullptr;

    shell::AppContext &context_;
    shell::TfoDMessage *message_ = nullptr;
    QString windowsRoot_;

    QString currentFile_;
    bool presetFile_ = false;
    int iconCount_ = 0;
    IconCells cells_; // which icon each grid column shows
    QTimer *settleTimer_ = nullptr;
    QString searchFolder_;
    IconFileSearch *search_ = nullptr;
    IconCounter iconCounter_;
    bool foundListed_ = false;
    QStringList foundNames_; // the names of lb8Found's entries

    IconButtonSettings settings_;
    int buttonIndex_ = 0;
    bool colourRequested_ = false;
    bool bevelsSetInner_ = true;
    bool settingLists_ = false;
};

} // namespace icons
