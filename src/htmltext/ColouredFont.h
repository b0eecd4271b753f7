#pragma once
// The coloured-font tool: a text coloured letter by letter, written out as
// HTML to a file, to the clipboard or to a page shown in the browser. Its
// colours come from its entries or from the shared pickers, taken when a
// picker hands the colours back.

#include "htmltext/colourseq.h"
#include "platform/entryfield.h"
#include "platform/statusbar.h"
#include "platform/toolwindow.h"
#include "shell/appcontext.h"

#include <QString>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;

namespace htmltext {

enum class ColourOption { None, TwoColourBlend, RandomColours, SpectrumColours, MultiColourBlend };

class TfoKColourFont : public platform::ToolWindow {
    Q_OBJECT
public:
    // The generator builds its stops into stopList, which the banner's
    // backgrounds share.
    TfoKColourFont(shell::AppContext &context, StopListStore &stopList);

    // The two panels of the status bar: 0 the option, 1 hints and entry errors.
    QString statusPanel(int panel) const;

    ColourOption selectedOption() const { return option_; }
    const ColourTextGenerator &generator() const { return generator_; }
    // Whether View's page is there now.
    bool temporaryPageWritten() const { return tempPageWritten_; }
    // The text as the generators see it: lines end in CR LF.
    QString currentText() const;

    void mbKGradedClick();
    void mbKMultiBlendClick();
    void mbKRandomClick();
    void mbKSpectrumClick();
    void mbKSaveClick();
    void mbKCopyClick();
    void mbKExitClick();
    void mbKViewClick();
    void mbKStartClick();
    void mbKEndClick();
    void mbKBackClick();
    void mbKMultiClick();
    void pmKQuickClick();
    void selectFontSize(int size);

protected:
    void FormPaint() override;
    void FormClose() override;

private:
    void FormCreate();
    void buildMenus();
    void buildFileMenu();
    void buildOptionsMenu();
    void buildColoursMenu();
    void buildSizeMenu();
    void buildColourSourceMenu();
    void buildControls();
    void buildColourRow(int top, QLabel *&label, const QString &caption,
                        platform::EntryField *&entry, const QString &entryHint, QFrame *&swatch,
                        const QString &swatchHint);
    void buildStatusBar();
    void connectEntries();
    void watchColourEntry(platform::EntryField *entry, QString &target);
    bool colourEntryExit(platform::EntryField *entry, QString &target);
    bool blendListExit();
    platform::EntryKeyVerdict blendListKey(QChar key);

    void selectOption(ColourOption option, QAction *item, const QString &caption);
    void ClearOptions();
    void DisableRange();
    void EnableRange();
    void setRangeEnabled(bool enabled);
    void ClearMultiBlend();
    void ClearSizeTicks();
    void PaintColours();
    void HexError();
    void DeleteHTML();
    void leaveTool();

    void setHintPanel(const QString &text);
    void setOptionPanel(const QString &text);
    void showMessage(const QString &text, const QString &caption = QString());
    void popUpColourSources();
    void requestColour(shell::ColourSide side);
    void openColourForm(shell::ColourSource source);
    void takeRequestedColours();
    bool runSelectedGenerator();
    bool writeTemporaryPage();
    bool hasOption();

    // The controls, each named after its member; tests find them by name.
    QLabel *laKText = nullptr, *laKMulti = nullptr, *laKStart = nullptr, *laKEnd = nullptr,
           *laKBack = nullptr;
    QPlainTextEdit *meKText = nullptr;
    platform::EntryField *edKBlendList = nullptr, *edKStart = nullptr, *edKEnd = nullptr,
                         *edKBack = nullptr;
    QFrame *paKStart = nullptr, *paKEnd = nullptr, *paKBack = nullptr;
    platform::StatusBar *sbKStatus = nullptr;

    QMenu *mmKFile = nullptr, *mmKOptions = nullptr, *mmKColours = nullptr, *mmKSize = nullptr;
    QAction *mbKSave = nullptr, *mbKCopy = nullptr, *mbKExit = nullptr;
    QAction *mbKGraded = nullptr, *mbKMultiBlend = nullptr, *mbKRandom = nullptr,
            *mbKSpectrum = nullptr;
    QAction *mbKView = nullptr;
    QAction *mbKStart = nullptr, *mbKEnd = nullptr, *mbKBack = nullptr, *mbKMulti = nullptr;
    QAction *mbKDefaultSize = nullptr;
    QAction *mbKSize[8] = {}; // 0 is the default size, 1..7 the sizes
    QMenu *pmKColours = nullptr;
    QAction *pmKQuick = nullptr, *pmK24bit = nullptr, *pmKHTML = nullptr, *pmKBrowser = nullptr,
            *pmKScreen = nullptr;

    shell::AppContext &context_;
    ColourTextGenerator generator_;
    ColourOption option_ = ColourOption::None;
    bool startRequested_ = false;
    bool endRequested_ = false;
    bool backRequested_ = false;
    bool colourFormOpened_ = false;
    QString tempPagePath_;
    bool tempPageWritten_ = false;
};

} // namespace htmltext
