/*
 * Turns mouse presses, moves and releases on the banner area into edits of the document.
 * bannerMouseDown finds what lies under the pointer and passes the press to the item or the
 * background handlers; press_ and pressButton_ hold that choice until the release. A background
 * press with a tool sets start_, which becomes the top left corner of the new item. The item last
 * pressed is kept by name in currentItem_, and the menu commands find it again through
 * currentIndex(). The dialogs are modal, and the document changes after they return mrOK.
 */
#include "banner/Banners.h"

#include "banner/BannerDetails.h"
#include "banner/BannerImage.h"
#include "banner/BannerText.h"
#include "banner/Shapes.h"
#include "banner/bannersurface.h"
#include "platform/services.h"

#include <QFile>
#include <QMenu>
#include <QToolButton>

// The mouse on the banner: tools placing new items, shapes dragged out with
// the rubber band, items moved, and the commands of the items' menus.

namespace banner {

namespace {

// Joins the numbers with a comma and no space: 12 and 40 give "12,40".
QString pointText(int x, int y)
{
    return QString::number(x) + u',' + QString::number(y);
}

} // namespace

void TfoLBanner::prepareShapeTool()
{
    if (shapeDialog_)
        shapeDialog_->ChooseShapeTool(shapeType_);
}

// The item is remembered by name because its index changes when items are reordered, added or
// removed. With no name the result is -1, so callers that read the item test for a negative index
// first.
qsizetype TfoLBanner::currentIndex() const
{
    return currentItem_.isEmpty() ? -1 : session_.document.indexOf(currentItem_);
}

// What the pointer is over decides who hears it; once a button is down the
// thing it went down on hears everything until it comes up.

void TfoLBanner::bannerMouseDown(Qt::MouseButton button, QPoint at, QPoint globalAt)
{
    if (press_ != Press::None) {
        // The same button again: its release was lost (to a menu or another window).
        if (button != pressButton_)
            return;
        // Drop what the lost release left behind, the drag flag and the band included, then handle
        // this press as a new one.
        press_ = Press::None;
        itemDrag_ = false;
        if (rubberBand_) {
            RubberBand();
            rubberBand_ = false;
        }
    }
    const qsizetype index = ItemAt(session_.document, at);
    // Only the left button keeps what it pressed until it comes up; the
    // others open a menu or a dialog, which take the release.
    if (button == Qt::LeftButton) {
        press_ = index >= 0 ? Press::Item : Press::Background;
        pressButton_ = button;
    }
    if (index >= 0)
        itemMouseDown(index, button, at, globalAt);
    else
        imLBaseMouseDown(button, at);
}

void TfoLBanner::bannerMouseMove(QPoint at)
{
    // A pressed item is found by name, not by position, so its drag goes on when the pointer runs
    // ahead of it. With no press, the item under the pointer gets a hover. A background press
    // skips this block, so a band can be drawn across items.
    if (press_ == Press::Item || (press_ == Press::None && !rubberBand_)) {
        const qsizetype index =
            press_ == Press::Item ? currentIndex() : ItemAt(session_.document, at);
        if (index >= 0) {
            itemMouseMove(index, at);
            return;
        }
        if (press_ == Press::Item)
            return;
    }
    imLBaseMouseMove(at);
}

void TfoLBanner::bannerMouseUp(Qt::MouseButton button, QPoint at)
{
    // A button that bannerMouseDown did not record ends here, such as the right button after it
    // opened a menu.
    if (button != pressButton_)
        return;
    // Cleared before the handlers run, because they can open a modal dialog and no press should be
    // left standing behind it.
    const Press press = press_;
    press_ = Press::None;
    pressButton_ = Qt::NoButton;
    if (press == Press::Item) {
        itemDrag_ = false;
        view_.EndTopItemMove();
        return;
    }
    if (press != Press::Background)
        return;
    // A click: the left button went down and came up on the background.
    const bool click = button == Qt::LeftButton && at.x() >= 0 && at.y() >= 0 &&
                       at.x() < imLBase->width() && at.y() < imLBase->height();
    // With the shape tool the click just hides the object list, and imLBaseMouseUp then makes the
    // shape. With the text or picture tool no band is up, and the click itself makes the item.
    if (click)
        imLBaseClick();
    imLBaseMouseUp(at);
}

// The background

void TfoLBanner::imLBaseMouseDown(Qt::MouseButton button, QPoint at)
{
    if (button == Qt::RightButton || button == Qt::MiddleButton) {
        PopTools();
        ChangeBanner();
        return;
    }
    if (button != Qt::LeftButton || tool_ == BannerTool::None)
        return;
    // Set for the text and picture tools as well, since their new item is placed here.
    start_ = current_ = at;
    if (tool_ == BannerTool::Shape) {
        rubberBand_ = true;
        RubberBand();
    }
}

void TfoLBanner::imLBaseMouseMove(QPoint at)
{
    sbLStatus->setPanelText(PositionPanel, pointText(at.x(), at.y()));
    session_.document.backgroundCursor = CursorKind::Arrow;
    if (!rubberBand_ && !itemDrag_) {
        imLBase->setCursor(Qt::ArrowCursor);
        showHoverHint(QString::fromLatin1(BackgroundHint));
    }
    if (!rubberBand_)
        return;
    const BannerDocument &doc = session_.document;
    // The first call sees the old current_ and the second the new one, so the assignment has to
    // stay between them.
    RubberBand();
    current_ = RubberBandCurrent(start_, at, QSize(doc.width, doc.height));
    RubberBand();
}

void TfoLBanner::imLBaseMouseUp(QPoint)
{
    if (!rubberBand_)
        return;
    RubberBand();
    rubberBand_ = false;
    // A press let go where it went down still makes a shape one pixel each way.
    if (end_.x() == start_.x())
        end_.rx() += 1;
    if (end_.y() == start_.y())
        end_.ry() += 1;
    NewShape();
}

void TfoLBanner::imLBaseClick()
{
    hideObjectList();
    if (tool_ == BannerTool::Text)
        NewText();
    else if (tool_ == BannerTool::Picture)
        NewPicture();
}

// Items

void TfoLBanner::itemMouseDown(qsizetype index, Qt::MouseButton button, QPoint at, QPoint globalAt)
{
    BannerDocument &doc = session_.document;
    const ItemCommon &item = common(doc.item(index));
    // Set before the buttons are told apart, so that a menu command acts on the item the menu was
    // opened for.
    currentItem_ = item.name;
    if (button == Qt::RightButton || button == Qt::MiddleButton) {
        QMenu *menu = std::visit(
            [this](const auto &it) -> QMenu * {
                using T = std::decay_t<decltype(it)>;
                if constexpr (std::is_same_v<T, TDrawLabel>)
                    return pmLText;
                else if constexpr (std::is_same_v<T, TDrawImage>)
                    return pmLImage;
                else
                    return pmLShape;
            },
            doc.item(index));
        // popup() returns at once; the chosen command runs later and finds the item through
        // currentItem_.
        menu->popup(globalAt);
        PopTools();
        return;
    }
    if (button != Qt::LeftButton)
        return;
    // The pointer's offset inside the item. It is taken before bringToFront(), because after the
    // reordering index and the item reference may stand for another item.
    grab_ = QPoint(at.x() - item.left, at.y() - item.top);
    doc.bringToFront(index);
    // The move calls of the view work on the top item, so the new order has to be composed before
    // BeginTopItemMove().
    view_.Recompose(doc);
    view_.BeginTopItemMove(doc);
    imLBase->update();
    itemDrag_ = true;
}

void TfoLBanner::itemMouseMove(qsizetype index, QPoint at)
{
    BannerDocument &doc = session_.document;
    BannerItem moving = doc.item(index);
    ItemCommon &item = common(moving);
    if (itemDrag_) {
        // This comes to the pointer less grab_. An item at left 40 pressed at x 52 has a grab of
        // 12; with the pointer at 70 it is wanted at 40 + (70 - 40 - 12) = 58.
        const QPoint wanted(item.left + (at.x() - item.left - grab_.x()),
                            item.top + (at.y() - item.top - grab_.y()));
        const QPoint place =
            ClampItemPosition(wanted, QSize(item.width, item.height), QSize(doc.width, doc.height));
        // While the item is pushed against an edge the clamped place stays the same, and nothing
        // is written or redrawn.
        if (place != QPoint(item.left, item.top)) {
            item.left = place.x();
            item.top = place.y();
            doc.replace(index, moving);
            view_.TopItemMoved(doc);
            imLBase->update();
        }
    } else {
        // Stored when it differs, so further moves over the same item do not replace it again.
        if (item.cursor != CursorKind::HandPoint) {
            item.cursor = CursorKind::HandPoint;
            doc.replace(index, moving);
        }
        imLBase->setCursor(Qt::PointingHandCursor);
        showHoverHint(item.hint);
    }
    sbLStatus->setPanelText(PositionPanel, pointText(item.left, item.top));
    // For an image this text replaces the item's own hint in the panel, during a drag as well as a
    // hover.
    if (std::holds_alternative<TDrawImage>(moving)) {
        hoverHint_ = QString::fromLatin1(ImageItemMoveHint);
        sbLStatus->setPanelText(MessagePanel, hoverHint_);
    }
}

// The hint of what the pointer is over, in panel 2 while this window is
// active, and as the area's tooltip.
void TfoLBanner::showHoverHint(const QString &hint)
{
    if (hint == hoverHint_)
        return;
    hoverHint_ = hint;
    imLBase->setToolTip(hint);
    if (isActiveWindow())
        sbLStatus->setPanelText(MessagePanel, hint);
}

// New items

void TfoLBanner::NewShape()
{
    if (!shapeDialog_)
        return;
    BannerDocument &doc = session_.document;
    // With start_ at 30 and end_ at 75 the dialog opens with a width of 45; a drag that ended at
    // 30 was moved to 31 and gives 1.
    shapeDialog_->PrepareNewShape(shapeType_, end_.x() - start_.x(), end_.y() - start_.y());
    if (shapeDialog_->Execute() != platform::mrOK)
        return;
    mmLFront->setEnabled(true);
    TDrawShape shape;
    // With false the shape takes the shared colours, not the text of the dialog's colour fields.
    // The name is built later because it needs the final width and height.
    shapeDialog_->ApplyTo(shape, false);
    shape.shapeType = shapeType_;
    shape.hint = QString::fromLatin1(ShapeItemHint);
    shape.left = start_.x();
    shape.top = start_.y();
    shape.name = newShapeName(shapeType_, doc.NextItemNumber(), shape.width, shape.height);
    doc.addOnTop(shape);
    itemsChanged();
}

void TfoLBanner::NewText()
{
    if (!textDialog_)
        return;
    textDialog_->PrepareNewText();
    if (textDialog_->Execute() != platform::mrOK)
        return;
    BannerDocument &doc = session_.document;
    mmLFront->setEnabled(true);
    TDrawLabel label = textDialog_->sample();
    label.hint = QString::fromLatin1(TextItemHint);
    label.cursor = CursorKind::Default;
    label.readFromFile = false;
    label.name = newTextName(doc.NextItemNumber(), label.caption);
    label.left = start_.x();
    label.top = start_.y();
    doc.addOnTop(label);
    itemsChanged();
}

void TfoLBanner::NewPicture()
{
    if (!imageDialog_)
        return;
    platform::OpenOptions options;
    options.filter = QStringLiteral("All (*.bmp;*.jpeg;*.jpg)|*.bmp;*.jpeg;*.jpg|Bitmaps "
                                    "(*.bmp)|*.bmp|JPEGs (*.jpeg;*.jpg)|*.jpeg;*.jpg");
    options.defaultExtension = QStringLiteral("bmp");
    options.picturePreview = true;
    // An empty path means no file was chosen. A cancel here or in the next dialog leaves the
    // document as it was.
    const QString path = platform::dialogs().openFile(options, this);
    if (path.isEmpty())
        return;
    imageDialog_->PrepareNewImage(path);
    if (imageDialog_->Execute() != platform::mrOK)
        return;
    BannerDocument &doc = session_.document;
    mmLFront->setEnabled(true);
    TDrawImage image = imageDialog_->MakeImageItem();
    image.left = start_.x();
    image.top = start_.y();
    image.name = newImageName(doc.NextItemNumber(), path);
    doc.addOnTop(image);
    itemsChanged();
}

// The banner's own menu: its background pressed with the right button.
void TfoLBanner::ChangeBanner()
{
    if (!details_)
        return;
    // Cancel leaves the document, its changed mark and the Save and Copy commands as they were.
    if (details_->Execute() != platform::mrOK)
        return;
    details_->ApplyTo(session_.document);
    session_.document.markChanged();
    showBanner();
    mmLSave->setEnabled(true);
    mmLCopy->setEnabled(true);
}

// The items' menus

void TfoLBanner::deleteCurrentItem()
{
    BannerDocument &doc = session_.document;
    // The name is forgotten when the removal succeeded; itemsChanged() runs either way.
    if (doc.remove(currentIndex()))
        currentItem_.clear();
    itemsChanged();
}

void TfoLBanner::pmLDeleteTextClick()
{
    deleteCurrentItem();
}

void TfoLBanner::pmLDeleteImageClick()
{
    deleteCurrentItem();
}

void TfoLBanner::pmLDeleteShapeClick()
{
    deleteCurrentItem();
}

void TfoLBanner::pmLChangeTextClick()
{
    BannerDocument &doc = session_.document;
    const qsizetype index = currentIndex();
    if (!textDialog_ || index < 0 || !std::holds_alternative<TDrawLabel>(doc.item(index)))
        return;
    // A copy, because it is still needed after the document's item has been replaced.
    const TDrawLabel old = std::get<TDrawLabel>(doc.item(index));
    textDialog_->PrepareChangeText(old);
    if (textDialog_->Execute() != platform::mrOK)
        return;
    const TDrawLabel &sample = textDialog_->sample();
    TDrawLabel changed = old;
    copyTextStyle(sample, changed);
    changed.width = sample.width;
    changed.height = sample.height;
    changed.hint = QString::fromLatin1(TextItemHint);
    changed.name = changedTextName(old.name, sample.caption);
    // The document still holds the old name, so the lookup uses that one. currentItem_ must then
    // follow the new name, or the next menu command would not find the item.
    doc.replace(doc.indexOf(old.name), changed);
    currentItem_ = changed.name;
    itemsChanged();
}

void TfoLBanner::pmLChangeImageClick()
{
    BannerDocument &doc = session_.document;
    const qsizetype index = currentIndex();
    if (!imageDialog_ || index < 0 || !std::holds_alternative<TDrawImage>(doc.item(index)))
        return;
    const TDrawImage old = std::get<TDrawImage>(doc.item(index));
    // start_ is reused to carry the old place across the dialog.
    start_ = QPoint(old.left, old.top);
    imageDialog_->PrepareChangeImage(old);
    if (imageDialog_->Execute() != platform::mrOK)
        return;
    // A new item in the old one's place and name, on top of the others.
    TDrawImage changed = imageDialog_->MakeImageItem();
    changed.left = start_.x();
    changed.top = start_.y();
    changed.name = old.name;
    // Removed first, so that two items do not share the name. currentItem_ stays right because the
    // name is kept.
    doc.remove(doc.indexOf(old.name));
    doc.addOnTop(changed);
    mmLFront->setEnabled(true);
    itemsChanged();
}

void TfoLBanner::pmLChangeShapeClick()
{
    BannerDocument &doc = session_.document;
    const qsizetype index = currentIndex();
    if (!shapeDialog_ || index < 0 || !std::holds_alternative<TDrawShape>(doc.item(index)))
        return;
    const TDrawShape old = std::get<TDrawShape>(doc.item(index));
    shapeDialog_->PrepareChangeShape(old);
    if (shapeDialog_->Execute() != platform::mrOK)
        return;
    // Starting from the old shape keeps its type and place, while ApplyTo() sets size, border and
    // fill. The name is rebuilt from the new size, so currentItem_ is set again below.
    TDrawShape changed = old;
    shapeDialog_->ApplyTo(changed, true);
    changed.hint = QString::fromLatin1(ShapeItemHint);
    changed.name = changedShapeName(old.name, changed.width, changed.height);
    doc.replace(doc.indexOf(old.name), changed);
    currentItem_ = changed.name;
    itemsChanged();
}

} // namespace banner
