/*
 * Fills a grid with small pictures of the chosen files while the window keeps answering.
 * mmJOpenClick shapes the grid and starts a ThumbnailBatch, whose ready signal brings each
 * thumbnail to thumbnailReady and whose finished signal leads to selectionComplete. A thumbnail's
 * position in entries_ is also its cell, counted row by row, and drawing, status panels, copying
 * and Tab all rely on that. stopBatch is the one way a batch ends, whether it is complete, failed
 * or replaced by a new selection.
 */
#include "imagetools/Thumbnails.h"

#include "platform/controls.h"
#include "platform/hints.h"
#include "platform/services.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyledItemDelegate>

#include <utility>

namespace imagetools {

namespace {

constexpr int GridLeft = 29;
constexpr int GridTop = 8;
constexpr int GridLine = 1;

platform::WindowLayout thumbnailsLayout()
{
    return {.caption = QStringLiteral("Thumbnail display of image files"),
            .left = 210,
            .top = 120,
            .width = 383,
            .height = 290,
            .menuBar = true};
}

platform::OpenOptions openOptions()
{
    platform::OpenOptions options;
    options.title = QStringLiteral("Open image files");
    options.filter = QStringLiteral(
        "All image files (*.bmp, *.jpeg, *.jpg)|*.bmp;*.jpeg;*.jpg|BMP files (*.bmp)|*.bmp|"
        "JPEG files (*.jpeg, *.jpg)|*.jpeg;*.jpg");
    options.defaultExtension = QStringLiteral("bmp");
    return options;
}

QString folderOf(const QString &path)
{
    // The closing slash lets mmJCopyClick append a file name directly: "/pics/a.bmp" gives
    // "/pics/".
    return QFileInfo(path).absolutePath() + QLatin1Char('/');
}

// Paints each cell as the grid would, then lets the window draw on it.
class CellDelegate final : public QStyledItemDelegate {
public:
    // The grid is the delegate's parent as well, because setItemDelegate takes no ownership; grid_
    // therefore stays valid for the delegate's life.
    explicit CellDelegate(ThumbnailCells *grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (grid_->drawCell) {
            // One painter serves all cells, so a pen or clip changed by drawCell must not carry
            // over to the next.
            painter->save();
            grid_->drawCell(*painter, option.rect, index.column(), index.row());
            painter->restore();
        }
    }

private:
    ThumbnailCells *grid_;
};

// While thumbnails are made the third panel, the widest, counts them.
constexpr int ProgressPanel = 2;

QString progressText(int done, int count)
{
    return QStringLiteral("%1 of %2 done").arg(done).arg(count);
}

} // namespace

ThumbnailCells::ThumbnailCells(QWidget *parent) : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
        header->setMinimumSectionSize(1);
        // Qt counts the grid line as part of the section; the extra pixel leaves the cell its full
        // ThumbnailCellSize.
        header->setDefaultSectionSize(ThumbnailCellSize + GridLine);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setItemDelegate(new CellDelegate(this));
}

// Tab and Shift+Tab move the selection when they are released; on their
// press the focus stays here.
bool ThumbnailCells::focusNextPrevChild(bool)
{
    return true;
}

// The cell captions are shortened names: copying one would put a wrong name
// on the clipboard, so the window's own Copy filename is the only copy.
void ThumbnailCells::keyPressEvent(QKeyEvent *e)
{
    if (e->matches(QKeySequence::Copy)) {
        e->ignore();
        return;
    }
    QTableWidget::keyPressEvent(e);
}

void ThumbnailCells::mouseReleaseEvent(QMouseEvent *e)
{
    // The grid handles the release first, so the callback reads the cell that is current
    // afterwards.
    QTableWidget::mouseReleaseEvent(e);
    if (mouseUp)
        mouseUp();
}

void ThumbnailCells::keyReleaseEvent(QKeyEvent *e)
{
    QTableWidget::keyReleaseEvent(e);
    // A held key sends repeated releases. Leaving those out makes one press of Tab move one cell,
    // however long it is held.
    if (keyUp && !e->isAutoRepeat())
        keyUp(e->key(), e->modifiers());
}

TfoJThumbnails::TfoJThumbnails(shell::AppContext &context)
    : ToolWindow(thumbnailsLayout()), context_(context)
{
    setObjectName(QStringLiteral("TfoJThumbnails"));
    buildMenu();
    buildGrid();
    buildStatusBar();
    edJTemp = new QLineEdit(client());
    edJTemp->setObjectName(QStringLiteral("edJTemp"));
    edJTemp->hide();
    edJTemp->setAccessibleName(QStringLiteral("Selected file"));
    sgJImages->setAccessibleName(QStringLiteral("Thumbnail images of image files"));
}

void TfoJThumbnails::buildMenu()
{
    menuBar()->setObjectName(QStringLiteral("mmJMenu"));
    mmJFile = menuBar()->addMenu(QStringLiteral("&File"));
    mmJFile->setObjectName(QStringLiteral("mmJFile"));
    mmJOpen = platform::addMenuItem(mmJFile, "mmJOpen", QStringLiteral("Select &Image files"));
    mmJCopy =
        platform::addMenuItem(mmJFile, "mmJCopy", QStringLiteral("&Copy filename to clipboard"));
    // selectionComplete enables it. A new batch, an unreadable picture and a fresh activation of
    // the window disable it again.
    mmJCopy->setEnabled(false);
    mmJLine1 = mmJFile->addSeparator();
    mmJLine1->setObjectName(QStringLiteral("mmJLine1"));
    mmJExit = platform::addMenuItem(mmJFile, "mmJExit", QStringLiteral("E&xit"));
    mmJFile->setDefaultAction(mmJExit);

    connect(mmJOpen, &QAction::triggered, this, &TfoJThumbnails::mmJOpenClick);
    connect(mmJCopy, &QAction::triggered, this, &TfoJThumbnails::mmJCopyClick);
    connect(mmJExit, &QAction::triggered, this, &TfoJThumbnails::mmJExitClick);
}

void TfoJThumbnails::buildGrid()
{
    sgJImages = new ThumbnailCells(client());
    sgJImages->setObjectName(QStringLiteral("sgJImages"));
    platform::setHint(sgJImages, QStringLiteral("Thumbnail images of image files"));
    // A starting shape for a grid that stays hidden; mmJOpenClick shapes it again for the real
    // number of files before showing it.
    shapeGrid(7);
    sgJImages->hide();
    sgJImages->drawCell = [this](QPainter &painter, const QRect &cell, int column, int row) {
        sgJImagesDrawCell(painter, cell, column, row);
    };
    sgJImages->mouseUp = [this] { sgJImagesMouseUp(); };
    sgJImages->keyUp = [this](int key, Qt::KeyboardModifiers modifiers) {
        sgJImagesKeyUp(key, modifiers);
    };
}

void TfoJThumbnails::buildStatusBar()
{
    sbJStatus = new platform::StatusBar(client(), {70, 150, 250});
    sbJStatus->setObjectName(QStringLiteral("sbJStatus"));
}

// The size the grid starts with for this many picked files.
void TfoJThumbnails::shapeGrid(int pickedCount)
{
    const GridShape shape = gridShapeFor(pickedCount);
    sgJImages->setColumnCount(shape.columns);
    sgJImages->setRowCount(shape.rows);
    sgJImages->setGeometry(GridLeft, GridTop, shape.width, shape.height);
}

QString TfoJThumbnails::panelText(int panel) const
{
    // Callers count panels from 1, the status bar from 0. Zero and below give an empty string.
    return panel >= 1 ? sbJStatus->panelText(panel - 1) : QString();
}

void TfoJThumbnails::setPanels(const QString &size, const QString &name, const QString &folder)
{
    sbJStatus->setPanelText(0, size);
    sbJStatus->setPanelText(1, name);
    sbJStatus->setPanelText(2, folder);
}

void TfoJThumbnails::ClearGrid()
{
    // Comes before the test for entries, as a batch may be running that has not delivered its
    // first thumbnail. Stopping it also keeps late thumbnails out of the emptied list.
    stopBatch();
    if (entries_.isEmpty())
        return;
    // Removes the captions but keeps the rows and columns, which shapeGrid sets for the next
    // selection.
    sgJImages->clearContents();
    entries_.clear();
}

int TfoJThumbnails::ConvertToIndex() const
{
    // With 3 columns, row 2 and column 1 give 2 * 3 + 1 = 7. With no current cell Qt reports -1
    // for both, so the result is negative; it can also lie past the last entry. Callers have to
    // check both ends before using it on entries_.
    return sgJImages->currentRow() * sgJImages->columnCount() + sgJImages->currentColumn();
}

void TfoJThumbnails::PanelInfo()
{
    const int index = ConvertToIndex();
    // The last row may have cells without a picture; selecting one blanks the panels. The folder
    // shown below is not kept per entry: imageFolder_ serves the whole selection.
    if (index < 0 || index >= entries_.size()) {
        setPanels({}, {}, {});
        return;
    }
    const ThumbnailEntry &entry = entries_[index];
    setPanels(QStringLiteral("%1 x %2").arg(entry.width).arg(entry.height), entry.fileName,
              imageFolder_);
}

void TfoJThumbnails::Finish()
{
    // Also stops a running batch, so nothing is added to the grid once the window is hidden.
    ClearGrid();
    sgJImages->hide();
    // The main window appears before this one goes, so there is no moment with neither on the
    // screen.
    context_.services.showMainWindow();
    hide();
}

QStringList TfoJThumbnails::askForFiles()
{
    // Marks the coming loss of activation as caused by this window's own dialog; event() and
    // FormActivate use it to leave the panels and the Copy item alone.
    ownDialogOpen_ = true;
    const QStringList picked = platform::dialogs().openFiles(openOptions(), this);
    ownDialogOpen_ = false;
    return picked;
}

// The pictures are decoded on worker threads; each cell is filled, in grid
// order, as soon as its thumbnail and all before it are made, and the window
// answers meanwhile.
void TfoJThumbnails::mmJOpenClick()
{
    // The old selection goes before the dialog opens, so cancelling leaves an empty, hidden grid
    // and not the earlier pictures.
    ClearGrid();
    sgJImages->hide();
    const QStringList picked = inFileNameOrder(askForFiles());
    if (picked.isEmpty())
        return;
    // Shaped for all picked files, though those of another kind get no cell: of 5 files with 4
    // pictures, the grid is shaped for 5 and the progress text counts to 4.
    shapeGrid(static_cast<int>(picked.size()));
    sgJImages->show();
    picked_ = picked;
    pictures_.clear();
    for (const QString &path : picked)
        if (pictureKindOf(path) != PictureKind::Other)
            pictures_ << path;
    // Nothing to decode, so no batch is made and the selection is closed at once; stopBatch in
    // there then does nothing.
    if (pictures_.isEmpty()) {
        selectionComplete();
        return;
    }
    mmJCopy->setEnabled(false);
    // Must be read before showProgress overwrites the panel; stopBatch puts it back.
    progressPanelBefore_ = sbJStatus->panelText(ProgressPanel);
    batch_ = new ThumbnailBatch(pictures_, thumbnailSize, 0, this);
    // Both signals are connected before start(), so that no thumbnail is missed.
    connect(batch_, &ThumbnailBatch::ready, this, &TfoJThumbnails::thumbnailReady);
    connect(batch_, &ThumbnailBatch::finished, this, &TfoJThumbnails::selectionComplete);
    setCursor(Qt::BusyCursor);
    // Needs batch_ for its total and starts at "0 of" that number, as entries_ is still empty.
    showProgress();
    batch_->start();
}

void TfoJThumbnails::showProgress()
{
    sbJStatus->setPanelText(ProgressPanel,
                            progressText(static_cast<int>(entries_.size()), batch_->count()));
}

// A picture that cannot be read ends the selection with the reader's
// message; the thumbnails before it stay and Copy filename stays disabled.
void TfoJThumbnails::thumbnailReady(int index, const Thumbnail &thumbnail)
{
    // index counts within pictures_, the list the batch was given, not within picked_.
    const QString path = pictures_.at(index);
    imageFolder_ = folderOf(path);
    if (!thumbnail.error.isEmpty()) {
        // Stopped before the message is shown, so that no further thumbnail arrives while it is
        // open.
        stopBatch();
        mmJCopy->setEnabled(false);
        reportUnreadable(path, thumbnail.error);
        return;
    }
    // Comes before showProgress, which takes the number done from the size of entries_.
    addThumbnail(path, thumbnail);
    showProgress();
}

void TfoJThumbnails::selectionComplete()
{
    // Has to come before PanelInfo: the progress panel is also the folder panel, and restoring its
    // old text later would wipe out the folder.
    stopBatch();
    // last() needs a non-empty list; mmJOpenClick returns before this point when no file was
    // picked.
    imageFolder_ = folderOf(picked_.last());
    sgJImages->setCurrentCell(0, 0);
    sgJImages->setFocus();
    if (!entries_.isEmpty())
        PanelInfo();
    mmJCopy->setEnabled(true);
}

// The batch may be handing over right now: it goes once control is back in
// the event loop, and hands over nothing more. The progress panel gets back
// what it held.
void TfoJThumbnails::stopBatch()
{
    // Lets callers stop without asking first whether a batch is running.
    if (batch_ == nullptr)
        return;
    sbJStatus->setPanelText(ProgressPanel, progressPanelBefore_);
    batch_->cancel();
    batch_->disconnect(this);
    batch_->deleteLater();
    batch_ = nullptr;
    unsetCursor();
}

// Puts one made thumbnail into the next cell.
void TfoJThumbnails::addThumbnail(const QString &path, const Thumbnail &thumbnail)
{
    ThumbnailEntry entry{QFileInfo(path).fileName(), thumbnail.pictureSize.width(),
                         thumbnail.pictureSize.height(), thumbnail.image};
    const int columns = sgJImages->columnCount();
    const auto index = static_cast<int>(entries_.size());
    const int row = index / columns;
    // setItem needs an existing row. With 3 columns and 2 rows, the seventh thumbnail has index 6
    // and row 6 / 3 = 2, so the grid grows to 3 rows.
    if (row >= sgJImages->rowCount())
        sgJImages->setRowCount(row + 1);
    auto *item = new QTableWidgetItem(cellCaption(entry.fileName));
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    // What a screen reader says of the cell: the whole name and the size.
    item->setData(
        Qt::AccessibleTextRole,
        QStringLiteral("%1 %2 x %3").arg(entry.fileName).arg(entry.width).arg(entry.height));
    // The table takes over the item. The repaint this causes waits for the event loop, and by then
    // the entry appended below is there for sgJImagesDrawCell.
    sgJImages->setItem(row, index % columns, item);
    entries_.append(std::move(entry));
}

void TfoJThumbnails::reportUnreadable(const QString &path, const QString &error)
{
    ownDialogOpen_ = true;
    platform::dialogs().message(QDir::toNativeSeparators(path) + u'\n' + error, windowTitle(),
                                platform::MessageButtons::Ok, this);
    ownDialogOpen_ = false;
}

void TfoJThumbnails::mmJCopyClick()
{
    const int index = ConvertToIndex();
    // A cell without a picture leaves the clipboard as it was.
    if (index < 0 || index >= entries_.size())
        return;
    edJTemp->setText(imageFolder_ + entries_[index].fileName);
    edJTemp->selectAll();
    platform::clipboard().setText(edJTemp->selectedText());
}

void TfoJThumbnails::mmJExitClick()
{
    Finish();
}

void TfoJThumbnails::sgJImagesDrawCell(QPainter &painter, const QRect &cell, int column, int row)
{
    const int index = row * sgJImages->columnCount() + column;
    // Cells after the last entry stay as the grid painted them.
    if (index >= entries_.size())
        return;
    const ThumbnailEntry &entry = entries_[index];
    if (!entry.thumbnail.isNull())
        painter.drawImage(cell.topLeft() + thumbnailOffsetInCell(entry.thumbnail.size()),
                          entry.thumbnail);
}

void TfoJThumbnails::sgJImagesMouseUp()
{
    // A negative index passes this test too; PanelInfo catches it and blanks the panels.
    if (ConvertToIndex() < entries_.size())
        PanelInfo();
    else
        setPanels({}, {}, {});
}

void TfoJThumbnails::sgJImagesKeyUp(int key, Qt::KeyboardModifiers modifiers)
{
    if (key != Qt::Key_Tab && key != Qt::Key_Backtab)
        return;
    // Qt reports Shift+Tab as Backtab.
    const Qt::KeyboardModifiers held =
        key == Qt::Key_Backtab ? modifiers | Qt::ShiftModifier : modifiers;
    // Only Shift by itself goes back; Ctrl+Shift+Tab goes forward like plain Tab. The keypad flag
    // is masked out, as it says nothing about held keys.
    const bool shiftAlone = (held & ~Qt::KeypadModifier) == Qt::ShiftModifier;
    const int index = ConvertToIndex() + (shiftAlone ? -1 : 1);
    // No wrapping round: Shift+Tab on the first cell gives -1, Tab on the last picture gives the
    // size of the list, and both leave the selection where it is.
    if (index < 0 || index >= entries_.size())
        return;
    const int columns = sgJImages->columnCount();
    // The reverse of ConvertToIndex: with 3 columns, index 7 is row 2, column 1.
    sgJImages->setCurrentCell(index / columns, index % columns);
    PanelInfo();
}

void TfoJThumbnails::FormActivate()
{
    // Used up by one activation, so the next one that does not follow an own dialog resets the
    // panels again.
    if (backFromOwnDialog_) {
        backFromOwnDialog_ = false;
        return;
    }
    setPanels({}, {}, {});
    mmJCopy->setEnabled(false);
}

void TfoJThumbnails::FormClose()
{
    Finish();
}

bool TfoJThumbnails::event(QEvent *e)
{
    // Noted at deactivation, because ownDialogOpen_ may be false again by the time the window is
    // activated.
    if (e->type() == QEvent::WindowDeactivate && ownDialogOpen_)
        backFromOwnDialog_ = true;
    return ToolWindow::event(e);
}

} // namespace imagetools
