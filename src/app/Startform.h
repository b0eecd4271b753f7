#pragma once
// The main window: a tabbed launcher for every tool, two one-click clipboard
// commands, and the end of the program.

#include "app/appwindows.h"
#include "platform/toolwindow.h"
#include "shell/appcontext.h"

#include <QString>

class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;

namespace app {

class Tfo1Start : public platform::ToolWindow {
    Q_OBJECT
public:
    // The table is start-up's, filled as the later windows are made.
    Tfo1Start(shell::AppContext &context, const AppWindows &windows);

    // Deletes the temporary page, then ends the program.
    void Finish();
    // Enables the button of each tool whose window exists.
    void updateToolButtons();

    void bu1QuickPickClick();
    void bu1QuickFontClick();
    void bu1PickerClick();

    // Set by the tools that act from the main window itself (image sizes,
    // the viewing page, screen copy) when they are built.
    std::function<void()> imageSizeAction, viewImagesAction, screenCopyAction;

protected:
    void FormClose() override;

private:
    void FormCreate();
    void nameControls();
    void buildTitle();
    void buildAboutTab();
    void buildColoursTab();
    void buildImagesTab();
    void buildAssortedTab();
    void buildAlterTab();
    QWidget *addTab(const QString &caption);
    QPushButton *addToolRow(QWidget *tab, int row, const QString &caption,
                            const QString &description);
    QPushButton *addQuit(QWidget *tab);
    void showWindow(platform::ToolWindow *window);

    // The controls, each named after its member; tests find them by name.
    QTabWidget *pa1Introduction = nullptr;
    QWidget *ts1About = nullptr, *ts1Colours = nullptr, *ts1Images = nullptr,
            *ts1Assorted = nullptr, *ts1Alter = nullptr;
    QLabel *la1Title = nullptr, *la1Version = nullptr, *la1Notice = nullptr, *la1Comments = nullptr;
    QPushButton *bu1Quit = nullptr;
    QPushButton *bu1QuickPick = nullptr, *bu1AllColours = nullptr, *bu1HTMLColours = nullptr,
                *bu1Browsers = nullptr, *bu1Picker = nullptr, *bu1ColourQuit = nullptr;
    QPushButton *bu1Icons = nullptr, *bu1ImageSize = nullptr, *bu1Convert = nullptr,
                *bu1DisplayJPEG = nullptr, *bu1Thumbnails = nullptr, *bu1ImageQuit = nullptr;
    QPushButton *bu1QuickFont = nullptr, *bu1SpecialChars = nullptr, *bu1CopyScreen = nullptr,
                *bu1Buttons = nullptr, *bu1ColourFont = nullptr, *bu1AssortedQuit = nullptr;
    QPushButton *bu1Chop = nullptr, *bu1Banner = nullptr, *ts1AlterQuit = nullptr;

    shell::AppContext &context_;
    const AppWindows &windows_;
    bool finishing_ = false;
};

} // namespace app
