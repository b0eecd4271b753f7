#pragma once
// The thumbnail tool: small pictures of chosen BMP and JPEG files in a grid of
// 100 x 100 cells, with the name, folder and size of the selected one, and
// its full path ready to copy.

#include "imagetools/thumbnailer.h"
#include "platform/statusbar.h"
#include "platform/toolwindow.h"
#include "shell/appcontext.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QTableWidget>

#include <functional>

class QAction;
class QLineEdit;
class QMenu;

namespace imagetools {

// A grid of fixed cells with grid lines and a vertical scroll bar only; Tab
// stays in the grid, and the window hears of mouse and key releases after
// the grid has moved its selection.
class ThumbnailCells : public QTableWidget {
    Q_OBJECT
public:
    explicit ThumbnailCells(QWidget *parent);

    std::function<void(QPainter &, const QRect &cell, int column, int row)> drawCell;
    std::function<void()> mouseUp;
    std::function<void(int key, Qt::KeyboardModifiers modifiers)> keyUp;

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
};

struct ThumbnailEntry {
    QString fileName; // without the folder
    int width = 0;    // the picture's own size
    int height = 0;
    QImage thumbnail; // TW x TH
};

class TfoJThumbnails : public platform::ToolWindow {
    Q_OBJECT
public:
    explicit TfoJThumbnails(shell::AppContext &context);

    void ClearGrid();
    int ConvertToIndex() const;
    void PanelInfo();
    void Finish();

    void mmJOpenClick();
    void mmJCopyClick();
    void mmJExitClick();

    const QList<ThumbnailEntry> &thumbnails() const { return entries_; }
    // While a selection's thumbnails are still being made.
    bool makingThumbnails() const { return batch_ != nullptr; }
    QString imageFolder() const { return imageFolder_; }
    QString panelText(int panel) const; // 1 to 3

protected:
    void FormActivate() override;
    void FormClose() override;
    bool event(QEvent *e) override;

private:
    void buildMenu();
    void buildGrid();
    void buildStatusBar();
    void shapeGrid(int pickedCount);
    void addThumbnail(const QString &path, const Thumbnail &thumbnail);
    void thumbnailReady(int index, const Thumbnail &thumbnail);
    void selectionComplete();
    void stopBatch();
    void showProgress();
    void setPanels(const QString &size, const QString &name, const QString &folder);
    void reportUnreadable(const QString &path, const QString &error);
    QStringList askForFiles();

    void sgJImagesDrawCell(QPainter &painter, const QRect &cell, int column, int row);
    void sgJImagesMouseUp();
    void sgJImagesKeyUp(int key, Qt::KeyboardModifiers modifiers);

    // The controls, each named after its member; tests find them by name.
    QMenu *mmJFile = nullptr;
    QAction *mmJOpen = nullptr, *mmJCopy = nullptr, *mmJLine1 = nullptr, *mmJExit = nullptr;
    ThumbnailCells *sgJImages = nullptr;
    QLineEdit *edJTemp = nullptr;
    platform::StatusBar *sbJStatus = nullptr;

    shell::AppContext &context_;
    QList<ThumbnailEntry> entries_;
    // The selection being made: every picked file in grid order, the
    // pictures among them, and what the progress panel held before.
    QStringList picked_;
    QStringList pictures_;
    QString progressPanelBefore_;
    ThumbnailBatch *batch_ = nullptr;
    QString imageFolder_;
    // Returning from a dialog of this window is no new activation.
    bool ownDialogOpen_ = false;
    bool backFromOwnDialog_ = false;
};

} // namespace imagetools
