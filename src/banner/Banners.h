#pragma once
// The banner window: a new or opened banner shown at (0, 32) under a toolbar
// of eight toggle tools; texts, pictures and shapes placed with the mouse,
// moved, changed, deleted and restacked; the finished picture saved as BMP
// or JPEG or copied, and the components saved for later editing. Its four
// dialogs report into its status bar.

#include "banner/bannersession.h"
#include "banner/bannerstatus.h"
#include "banner/bannerview.h"
#include "platform/busywork.h"
#include "platform/statusbar.h"
#include "platform/toolwindow.h"
#include "shell/appcontext.h"

#include <QImage>
#include <QPoint>
#include <QString>

class QAction;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QToolButton;

namespace banner {

class BannerSurface;
class TfoMBannerDetails;
class TfoNBannerText;
class TfoPBannerImage;
class TfoQShape;

enum class BannerTool { None, Text, Picture, Shape };

// The hint an image item shows in panel 2 as the mouse moves over it.
inline constexpr char ImageItemMoveHint[] =
    "Left click and drag to move image - right click to alter or delete image";

class TfoLBanner : public platform::ToolWindow {
    Q_OBJECT
public:
    TfoLBanner(shell::AppContext &context, BannerSession &session, BannerStatus &status);
    ~TfoLBanner() override;

    // The four dialogs, made after this window; until they are given the
    // commands that need one do nothing.
    void setDialogs(TfoMBannerDetails *details, TfoNBannerText *text, TfoPBannerImage *image,
                    TfoQShape *shape);

    // The eight tools in toolbar order.
    QList<QToolButton *> toolButtons() const;

    // State, for the dialogs and for tests.
    BannerDocument &document() { return session_.document; }
    const BannerView &view() const { return view_; }
    BannerTool activeTool() const { return tool_; }
    ShapeType activeShapeType() const { return shapeType_; }
    bool rubberBandOn() const { return rubberBand_; }
    bool itemDragOn() const { return itemDrag_; }
    QPoint startPoint() const { return start_; }
    QPoint endPoint() const { return end_; }
    QString currentItemName() const { return currentItem_; }
    bool bannerShown() const;
    QString statusPanel(int panel) const;
    // Whether a components file is being read.
    bool busy() const { return busy_.running(); }

    // Operations of the window.
    void PopTools();
    void ClearTools();
    void ShowTools();
    void ClearMenu();
    void EnableAllFile();
    void ClearAllText();
    void ClearBanner();
    void Finish();
    void MakeWorkCanvas();
    void ClearWorkCanvas();
    // The banner's picture, composed off-screen exactly as the area shows it.
    QImage CaptureBanner() const;
    // Inverts the outline of the shape being dragged out on or off.
    void RubberBand();

    // Menu commands.
    void mmLNewClick();
    void mmLOpenObjectsClick();
    void mmLCloseClick();
    void mmLSaveClick();
    void mmLCopyClick();
    void mmLSaveObjectsClick();
    void mmLExitClick();
    void mmLFrontClick();
    void pmLChangeTextClick();
    void pmLDeleteTextClick();
    void pmLChangeImageClick();
    void pmLDeleteImageClick();
    void pmLChangeShapeClick();
    void pmLDeleteShapeClick();
    void toolClick(QToolButton *button);
    void lbLObjectsClick(QListWidgetItem *entry);

    // The mouse on the banner area, in banner pixels.
    void bannerMouseDown(Qt::MouseButton button, QPoint at, QPoint globalAt);
    void bannerMouseMove(QPoint at);
    void bannerMouseUp(Qt::MouseButton button, QPoint at);

protected:
    void FormClose() override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    enum class Press { None, Background, Item };

    void buildMenus();
    void buildPopupMenus();
    void buildToolbar();
    void buildArea();
    void FormCreate();

    void imLBaseMouseDown(Qt::MouseButton button, QPoint at);
    void imLBaseMouseMove(QPoint at);
    void imLBaseMouseUp(QPoint at);
    void imLBaseClick();
    void itemMouseDown(qsizetype index, Qt::MouseButton button, QPoint at, QPoint globalAt);
    void itemMouseMove(qsizetype index, QPoint at);

    void NewShape();
    void NewText();
    void NewPicture();
    void ChangeBanner();
    void deleteCurrentItem();
    qsizetype currentIndex() const;

    void showBanner();
    void hideBanner();
    void hideObjectList();
    void itemsChanged();
    void placeControls();
    void showHoverHint(const QString &hint);
    void showMessage(const QString &text, const QString &caption);
    // Whether the banner shown may go: true when it is unchanged since it was
    // last saved or read, or the person saved or discarded it when asked.
    bool mayDiscardBanner();
    // Saves the components to a file the person names; false when cancelled
    // or not written.
    bool saveComponents();
    // Whatever a new banner's dialog changed, put back after Cancel.
    struct BeforeNewBanner {
        QImage workBitmap;
        QString foreColour;
        bool openedMark = false;
    };
    void restoreAfterCancelledNew(const BeforeNewBanner &before);
    void prepareShapeTool();

    // The controls, each named after its member; tests find them by name.
    QWidget *tbLTools = nullptr;
    QToolButton *sbLText = nullptr, *sbLPicture = nullptr, *sbLSquare = nullptr,
                *sbLRectangle = nullptr, *sbLRoundSquare = nullptr, *sbLRoundRect = nullptr,
                *sbLCircle = nullptr, *sbLEllipse = nullptr;
    QWidget *paLBanner = nullptr;
    BannerSurface *imLBase = nullptr;
    QListWidget *lbLObjects = nullptr;
    platform::StatusBar *sbLStatus = nullptr;

    QMenu *mmLFile = nullptr;
    QAction *mmLNew = nullptr, *mmLOpenObjects = nullptr, *mmLClose = nullptr, *mmLSave = nullptr,
            *mmLCopy = nullptr, *mmLSaveObjects = nullptr, *mmLExit = nullptr, *mmLFront = nullptr;
    QMenu *pmLText = nullptr, *pmLImage = nullptr, *pmLShape = nullptr;
    QAction *pmLChangeText = nullptr, *pmLDeleteText = nullptr, *pmLChangeImage = nullptr,
            *pmLDeleteImage = nullptr, *pmLChangeShape = nullptr, *pmLDeleteShape = nullptr;

    shell::AppContext &context_;
    BannerSession &session_;
    BannerStatus &status_;
    TfoMBannerDetails *details_ = nullptr;
    TfoNBannerText *textDialog_ = nullptr;
    TfoPBannerImage *imageDialog_ = nullptr;
    TfoQShape *shapeDialog_ = nullptr;

    BannerView view_;
    BannerTool tool_ = BannerTool::None;
    ShapeType shapeType_ = ShapeType::Rectangle;
    bool rubberBand_ = false;
    bool itemDrag_ = false;
    Press press_ = Press::None;
    Qt::MouseButton pressButton_ = Qt::NoButton;
    QPoint start_, current_, end_;
    QPoint grab_;
    QString currentItem_;
    QString hoverHint_;
    platform::BusyWork busy_; // reading a components file
};

} // namespace banner
