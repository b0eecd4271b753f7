#pragma once
// The HTML colour names picker: two lists of the 140 names and a grid of
// their colours arranged by hue. A choice from the foreground list or a left
// click on a patch sets the foreground, the background list or a right click
// the background; each goes at once into the shared colours.

#include "colours/pickerbase.h"

#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace colours {

class Tfo3Names : public PickerWindow {
    Q_OBJECT
public:
    explicit Tfo3Names(shell::AppContext &context);

    // The "Current" panel shows the shared colours.
    void UpdateCurrent();

    void li3namesMouseUp();
    void li3namesKeyUp();
    void li3BackMouseUp();
    void li3BackKeyUp();
    void bb3ForeNameCopyClick();
    void bb3ForeHexCopyClick();
    void bb3BackNameCopyClick();
    void bb3BackHexCopyClick();
    void bu3OKClick();
    void bu3CancelClick();

    // This window's own choices, kept while it is hidden.
    QString NameForeHex = QStringLiteral("000000");
    QString NameForeName = QStringLiteral("black");
    QString NameBackHex = QStringLiteral("FFFFFF");
    QString NameBackName = QStringLiteral("white");
    int ForeListIndex = 7;
    int BackListIndex = 136;
    int ForePatch = 1;
    int BackPatch = 128;
    bool SelectingFore = true;
    bool ForeSampleShown = false;
    bool BackSampleShown = false;

protected:
    void FormPaint() override;
    void FormActivate() override;
    void FormMouseUp(QMouseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void buildLists();
    void buildSidePanels();
    void buildCurrentPanel();
    void buildButtonsAndNotes();
    void nameControls();

    void chooseFromList(bool fore);
    void choosePatch(bool fore, int position);
    void takeEntry(bool fore, int row);

    void paintPatches();
    void paintSample();
    void eraseSample();
    void drawMarkers(bool erase);

    // The controls, each named after its member; tests find them by name.
    QListWidget *li3names = nullptr, *li3Back = nullptr;
    QLabel *la3colour = nullptr, *la3Clicks = nullptr, *la3information = nullptr;
    QFrame *pa3Fore = nullptr, *pa3Back = nullptr, *pa3Current = nullptr;
    QLineEdit *ed3ForeHex = nullptr, *ed3ForeName = nullptr;
    QLineEdit *ed3BackHex = nullptr, *ed3BackName = nullptr;
    QToolButton *bb3ForeNameCopy = nullptr, *bb3ForeHexCopy = nullptr;
    QToolButton *bb3BackNameCopy = nullptr, *bb3BackHexCopy = nullptr;
    QFrame *pa3ForeColour = nullptr, *pa3BackColour = nullptr;
    QLineEdit *ed3ForeColour = nullptr, *ed3BackColour = nullptr;
    QPushButton *bu3OK = nullptr, *bu3Cancel = nullptr;
};

} // namespace colours
