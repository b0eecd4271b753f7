#pragma once
// The chop tool: one BMP or JPEG picture, cut lines marked on it with the
// mouse, and Save Images writing every segment and an HTML table that puts
// them back together.

#include "imagetools/chopsegments.h"
#include "imagetools/chopview.h"
#include "platform/busywork.h"
#include "platform/services.h"
#include "platform/statusbar.h"
#include "platform/toolwindow.h"
#include "shell/appcontext.h"

#include <QImage>
#include <QLine>

#include <optional>

class QAction;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

namespace imagetools {

class TfoFChop : public platform::ToolWindow {
    Q_OBJECT
public:
    explicit TfoFChop(shell::AppContext &context);

    static platform::OpenOptions opFInFile();
    static platform::SaveOptions sdFSaveImages();
    // The help memo's lines, in order.
    static QStringList helpLines();

    // Sets up the view and its scroll bars for the picture, at these offsets.
    void FromRectangle(int horizontalOffset, int verticalOffset);
    // Builds the shown part of the composite again and copies it to the view.
    void RepaintImage();

    void mmFOpenClick();
    void mmFSaveClick();
    void Exit1Click();
    void mmFHelpClick();
    void buFHelpOKClick();
    void sbFHorizontalChange();
    void sbFVerticalChange();

    // What the window holds, for its tests.
    const QImage &picture() const { return picture_; }
    const ChopCuts &cuts() const { return cuts_; }
    const ChopView &view() const { return view_; }
    bool pictureShown() const { return shown_; }
    bool ready() const { return ready_; }
    // Whether a picture is being read or segments written.
    bool busy() const { return busy_.running(); }

protected:
    void FormPaint() override;
    void FormClose() override;
    void FormMouseDown(QMouseEvent *e) override;
    void FormMouseMove(QMouseEvent *e) override;
    void FormMouseUp(QMouseEvent *e) override;

private:
    void buildMenu();
    void buildControls();
    void copyToView();
    void applyGuideStep(const GuideStep &step);
    void invertOnWindow(const QLine &line);
    void placeBar(QScrollBar *bar, const ChopScrollBar &shape, int position);
    platform::MessageResult tell(const ChopMessage &message);
    void saveWithProgress(const ChopSaveName &name, int quality);

    // The controls, each named after its member; tests find them by name.
    QMenu *mmFFile = nullptr;
    QAction *mmFOpen = nullptr, *mmFSave = nullptr, *mmFLine1 = nullptr, *Exit1 = nullptr,
            *mmFHelp = nullptr;
    QScrollBar *sbFHorizontal = nullptr, *sbFVertical = nullptr;
    QPlainTextEdit *meFHelpInfo = nullptr;
    QPushButton *buFHelpOK = nullptr;
    platform::StatusBar *paFInfo = nullptr;

    shell::AppContext &context_;
    QImage picture_;   // the picture as opened; its spare column and row are never cut
    QImage composite_; // the shown part of the composite, as last rebuilt
    ChopCuts cuts_;
    ChopView view_;
    CutDrag drag_;
    std::optional<QLine> guide_; // the guide line on the window during a drag
    bool shown_ = false;
    bool ready_ = false;
    platform::BusyWork busy_; // reading a picture, writing the segments
};

} // namespace imagetools
