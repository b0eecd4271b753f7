/*
 * Lets the user set a banner's size and paint its background from a list of hex colours. The
 * entries and the colour type feed PaintSwatch, which runs one fill; the result lands in the
 * session's WorkBitmap, shows in the swatch, and reaches the document through ApplyTo. PaintSwatch
 * skips values it has already drawn, so ForceRedraw comes first where a fresh painting is needed.
 * A colour pick has two halves: openSource notes the place in the list, and collectPick inserts
 * the colour later. OK has two as well: its focus runs the check, its click closes if the check
 * passed.
 */
#include "banner/BannerDetails.h"

#include "platform/controlnames.h"
#include "platform/controls.h"
#include "platform/entryfield.h"
#include "platform/hints.h"
#include "platform/services.h"
#include "shell/colourtext.h"
#include "shell/sourcepictures.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace banner {

namespace {

constexpr int ClientWidth = 322;
constexpr int ClientHeight = 385;

platform::WindowLayout detailsLayout()
{
    return {.caption = QStringLiteral("Banner details"),
            .left = 200,
            .top = 120,
            .width = ClientWidth,
            .height = ClientHeight,
            .clientSizeGiven = true,
            .noTitleButtons = true};
}

// The order matters: the index of a text becomes the id of its button, and that id is cast to
// ColourType.
const char *const ColourTypeTexts[] = {
    "Hori&zontal spectrum", "&Vertical spectrum", "&Multiblend horizontal",
    "M&ultiblend vertical", "&Circular colour",   "Soli&d colour",
};

} // namespace

// The cases are tried in this order: a selection, an empty list, a solid fill, then the caret. A
// selection therefore wins even when the fill is solid. The result holds the new list and the
// place for the caret in it.
ColourListInsertion InsertPickedColour(const QString &list, int caret, int selectionStart,
                                       int selectionLength, bool solid, const QString &hex)
{
    // In "FF0000 00FF00" with 6 characters selected from 7, picking "0000FF" gives "FF0000 0000FF
    // " and the caret at 7 + 7 = 14. A start of -1 or a length of 0 counts as no selection.
    if (selectionLength > 0 && selectionStart >= 0 && selectionStart < list.size()) {
        const QString inserted = hex + u' ';
        QString text = list;
        text.replace(selectionStart, selectionLength, inserted);
        return {text, int(selectionStart + inserted.size())};
    }
    if (list.isEmpty())
        return {hex, int(hex.size())};
    // With "FF0000 00FF00" and a pick of "0000FF" the tail " 00FF00" stays, giving "0000FF
    // 00FF00". A list of up to six characters has no tail and is replaced whole.
    if (solid) {
        // The first colour is replaced, the rest kept from its seventh character on.
        const QString text = list.size() < 7 ? hex : hex + list.mid(6);
        return {text, int(text.size())};
    }
    QString text = list;
    // The neighbours are not looked at: a caret at 0 gives a leading space, and a caret inside a
    // colour splits it, "FF0000" at 2 becoming "FF 00FF00 0000". The clamp keeps a caret noted for
    // a longer text inside this one.
    text.insert(std::clamp(caret, 0, int(list.size())), u' ' + hex + u' ');
    return {text, int(text.size())};
}

TfoMBannerDetails::TfoMBannerDetails(shell::AppContext &context, BannerSession &session,
                                     BannerStatus &status, QWidget *owner)
    : BannerDialog(detailsLayout(), context, session, status, owner)
{
    setObjectName(QStringLiteral("TfoMBannerDetails"));
    // This comes before connectControls, which uses the control pointers at once.
    buildControls();
    context_.requests.onHandBack(this, [this] { takePickLater(); });
    connectControls();
}

void TfoMBannerDetails::buildControls()
{
    QWidget *c = client();
    laMDimensions = platform::addLabel(c, QStringLiteral("Banner dimensions"), QPoint(18, 4));
    laMWidth = platform::addLabel(c, QStringLiteral("Width"), QPoint(24, 25));
    edMBannerWidth = addEntry({64, 21, 45, 21}, 4);
    laMHeight = platform::addLabel(c, QStringLiteral("Height"), QPoint(150, 25));
    edMBannerHeight = addEntry({194, 21, 45, 21}, 4);

    laMBannerColour = platform::addLabel(c, QStringLiteral("Banner colour"), QPoint(18, 56));
    laMColours = platform::addLabel(c, QStringLiteral("Colour(s)"), QPoint(24, 78));
    edMColours = addEntry({82, 74, 220, 21});
    edMColours->setUpperCase(true);
    platform::setHint(edMColours,
                      QStringLiteral("Hex value of colour(s) - space between multiple colours"));

    rgMDisplay = new QGroupBox(QStringLiteral("Banner colour type"), c);
    rgMDisplay->setGeometry(20, 102, 160, 148);
    platform::setHint(rgMDisplay, QStringLiteral("Colour display type for banner"));
    auto *group = new QButtonGroup(this);
    for (int i = 0; i < 6; ++i) {
        rbMDisplay[i] = new QRadioButton(QString::fromLatin1(ColourTypeTexts[i]), rgMDisplay);
        rbMDisplay[i]->setGeometry(8, 20 + i * 20, 148, 18);
        rbMDisplay[i]->setObjectName(QStringLiteral("rbMDisplay%1").arg(i));
        group->addButton(rbMDisplay[i], i);
    }
    // The group's signal answers clicks and not setChecked, so checking a button from code here,
    // in useFill or in selectColourType starts no fill.
    rbMDisplay[colourType_]->setChecked(true);
    connect(group, &QButtonGroup::idClicked, this, &TfoMBannerDetails::rgMDisplayClick);

    paMBannerColour = platform::addPanel(c, {206, 150, 63, 27}, QFrame::Sunken);
    imMDisplay = new StretchedPicture(paMBannerColour);
    imMDisplay->setGeometry(3, 3, 57, 21);

    laMSelection = platform::addLabel(c, QStringLiteral("Colour selection"), QPoint(28, 256));
    buMQuick = addSourceButton(QStringLiteral("Quick colour"), {34, 276}, &laMQuick);
    buM24bit = addSourceButton(QStringLiteral("24 bit colour"), {34, 296}, &laM24bit);
    buMHTML = addSourceButton(QStringLiteral("HTML colour"), {34, 316}, &laMHTML);
    buMBrowser = addSourceButton(QStringLiteral("Browser safe colour"), {170, 276}, &laMBrowser);
    buMScreen = addSourceButton(QStringLiteral("Screen colour"), {170, 296}, &laMScreen);

    buMOK = platform::addButton(c, QStringLiteral("OK"), {60, 353, 75, 25});
    buMCancel = platform::addButton(c, QStringLiteral("Cancel"), {188, 353, 75, 25});

    platform::setSpokenNames({
        {edMBannerWidth, "Banner width"},
        {edMBannerHeight, "Banner height"},
        {edMColours, "Colour(s)"},
        {imMDisplay, "Banner colour"},
    });

    platform::nameControls({
        TOLVARO_NAMED(laMDimensions),   TOLVARO_NAMED(laMWidth),
        TOLVARO_NAMED(edMBannerWidth),  TOLVARO_NAMED(laMHeight),
        TOLVARO_NAMED(edMBannerHeight), TOLVARO_NAMED(laMBannerColour),
        TOLVARO_NAMED(laMColours),      TOLVARO_NAMED(edMColours),
        TOLVARO_NAMED(rgMDisplay),      TOLVARO_NAMED(paMBannerColour),
        TOLVARO_NAMED(imMDisplay),      TOLVARO_NAMED(laMSelection),
        TOLVARO_NAMED(buMQuick),        TOLVARO_NAMED(buM24bit),
        TOLVARO_NAMED(buMHTML),         TOLVARO_NAMED(buMBrowser),
        TOLVARO_NAMED(buMScreen),       TOLVARO_NAMED(laMQuick),
        TOLVARO_NAMED(laM24bit),        TOLVARO_NAMED(laMHTML),
        TOLVARO_NAMED(laMBrowser),      TOLVARO_NAMED(laMScreen),
        TOLVARO_NAMED(buMOK),           TOLVARO_NAMED(buMCancel),
    });
}

void TfoMBannerDetails::connectControls()
{
    for (platform::EntryField *entry : {edMBannerWidth, edMBannerHeight}) {
        entry->setKeyFilter(status_.keyFilter(QChar(), false));
        entry->installEventFilter(this);
    }
    edMBannerWidth->setExitCheck([this] {
        return sizeEntryExit(edMBannerWidth, MinBannerWidth, MaxBannerWidth, InvalidWidthMessage);
    });
    edMBannerHeight->setExitCheck([this] {
        return sizeEntryExit(edMBannerHeight, MinBannerHeight, MaxBannerHeight,
                             InvalidHeightMessage);
    });
    edMColours->setKeyFilter(status_.keyFilter(QChar(u' '), true));
    // The three calls make a ring: width to height, height to colours, colours back to width.
    edMBannerWidth->setNextField(edMBannerHeight);
    edMBannerHeight->setNextField(edMColours);
    edMColours->setNextField(edMBannerWidth);

    // The filter turns focus on OK into a call of buMOKEnter. Without it okResult_ would stay
    // mrNone and a click would close nothing.
    buMOK->installEventFilter(this);
    connect(buMOK, &QPushButton::clicked, this, &TfoMBannerDetails::buMOKClick);
    connect(buMCancel, &QPushButton::clicked, this, &TfoMBannerDetails::buMCancelClick);
    // OK checks the entries as the focus comes to it: it is no default button.
    setDialogButtons(nullptr, buMCancel);
    shell::offerSourceButtons(
        this, {buMQuick, buM24bit, buMHTML, buMBrowser, buMScreen},
        [this] { openSource(shell::ColourSource::Quick); },
        [this](shell::ColourSource source) { openSource(source); });
}

bool TfoMBannerDetails::eventFilter(QObject *watched, QEvent *e)
{
    // The work is done before the event goes on to the base class, whose answer is returned, so
    // the control still receives its focus event.
    if (e->type() == QEvent::FocusIn) {
        if (watched == edMBannerWidth || watched == edMBannerHeight)
            sizeEntryEnter();
        else if (watched == buMOK)
            buMOKEnter();
    }
    return BannerDialog::eventFilter(watched, e);
}

// The banner window's side

void TfoMBannerDetails::PrepareNewBanner()
{
    // The last drawn values are dropped, so the first PaintSwatch of the visible dialog paints
    // even if the size, list and type match the previous banner.
    ForceRedraw();
    context_.colours.SetFore(QStringLiteral("FFFFFF"));
    edMBannerWidth->setText(QString::number(NewBannerWidth));
    edMBannerHeight->setText(QString::number(NewBannerHeight));
    edMColours->setText(QStringLiteral("FFFFFF"));
    caretToEnd();
    // The white picture is made directly, because PaintSwatch does nothing while the dialog is
    // hidden. A new QImage holds undefined pixels until it is filled.
    session_.WorkBitmap = QImage(NewBannerWidth, NewBannerHeight, QImage::Format_RGB32);
    session_.WorkBitmap.fill(Qt::white);
    DisplaySize();
    showWorkBitmap();
    selectColourType(int(ColourType::Solid));
}

void TfoMBannerDetails::ShowOpenedBanner(const BannerDocument &document)
{
    edMBannerWidth->setText(QString::number(document.width));
    edMBannerHeight->setText(QString::number(document.height));
    edMColours->setText(document.ColourList);
    // The type comes from a document and indexes the six buttons, so it is held to 0 to 5: a 7
    // becomes 5, a -1 becomes 0.
    selectColourType(std::clamp(document.ColourType, 0, 5));
    session_.WorkBitmap = document.background.copy();
    // FormActivate looks for this mark and repaints once the dialog is up; the stored background
    // serves as the picture until then.
    session_.OpenedMark = true;
    ForceRedraw();
    DisplaySize();
    showWorkBitmap();
}

void TfoMBannerDetails::ForceRedraw()
{
    // The default values carry colour type 500, which no button has, so the next comparison fails
    // even for an empty list and a size of 0 x 0.
    lastDrawn_ = DrawnValues{};
}

int TfoMBannerDetails::enteredWidth() const
{
    return entryNumber(edMBannerWidth);
}

int TfoMBannerDetails::enteredHeight() const
{
    return entryNumber(edMBannerHeight);
}

QString TfoMBannerDetails::colourList() const
{
    return edMColours->text();
}

void TfoMBannerDetails::ApplyTo(BannerDocument &document) const
{
    // These are the limits that fillWidth and fillHeight use, so a picture just painted from the
    // same entries has exactly this size and is copied without scaling.
    document.width = std::clamp(enteredWidth(), MinBannerWidth, MaxBannerWidth);
    document.height = std::clamp(enteredHeight(), MinBannerHeight, MaxBannerHeight);
    document.ColourList = colourList();
    document.ColourType = colourType_;
    // OK has just painted the work picture at this size; a background of
    // another size would leave the banner and its picture apart.
    if (session_.WorkBitmap.size() == QSize(document.width, document.height))
        document.background = session_.WorkBitmap.copy();
    else
        document.background = ScalePicture(session_.WorkBitmap, document.width, document.height);
}

int TfoMBannerDetails::fillWidth() const
{
    // A fill can start while the entry still holds a number out of range. The clamp bounds the
    // picture's size without touching the text the user is typing.
    return std::clamp(enteredWidth(), MinBannerWidth, MaxBannerWidth);
}

int TfoMBannerDetails::fillHeight() const
{
    return std::clamp(enteredHeight(), MinBannerHeight, MaxBannerHeight);
}

// The fills

void TfoMBannerDetails::useFill(const FillResult &fill)
{
    session_.WorkBitmap = fill.image;
    // The type is taken from the result and the button set to match. It must be 0 to 5, since it
    // indexes the buttons.
    colourType_ = fill.colourType;
    rbMDisplay[colourType_]->setChecked(true);
    showWorkBitmap();
}

void TfoMBannerDetails::MakeSpectrum(bool horizontal)
{
    useFill(banner::MakeSpectrum(fillWidth(), fillHeight(), horizontal, session_.stopList));
    caretToEnd();
    // keepFocus_ is set while a painting is caused by the focus reaching or leaving a size entry,
    // or reaching OK. Moving the focus then would pull it from where the user has just gone.
    if (!keepFocus_)
        focusColours();
}

bool TfoMBannerDetails::coloursToBlend()
{
    // A list that is empty from the start is passed over silently; one that becomes empty through
    // editing is reported further down.
    if (edMColours->text().isEmpty())
        return false;
    // EditColours may rewrite the entry, so the callers read the text again after this method
    // instead of keeping an earlier copy.
    EditColours();
    if (colourError_) {
        ProcessError(QString::fromLatin1(ErrorInEnteredColours));
        return false;
    }
    if (edMColours->text().isEmpty()) {
        ProcessError(QString::fromLatin1(EnterColoursToBlend));
        return false;
    }
    return true;
}

void TfoMBannerDetails::useBlend(const FillResult &fill)
{
    // A refused blend leaves the work picture as it was. ProcessError also forgets the drawn
    // values, so the next PaintSwatch tries again.
    if (!fill) {
        ProcessError(fill.error);
        return;
    }
    useFill(fill);
    if (!keepFocus_)
        focusColours();
}

void TfoMBannerDetails::MultiColour(bool horizontal)
{
    if (!coloursToBlend())
        return;
    useBlend(banner::MultiColour(fillWidth(), fillHeight(), edMColours->text(), horizontal,
                                 session_.stopList));
}

void TfoMBannerDetails::Circular()
{
    if (!coloursToBlend())
        return;
    // The wait cursor is taken off before useBlend, which may put up a message box.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const FillResult fill =
        banner::Circular(fillWidth(), fillHeight(), edMColours->text(), session_.stopList);
    QGuiApplication::restoreOverrideCursor();
    useBlend(fill);
}

void TfoMBannerDetails::FillColour()
{
    const QString list = edMColours->text();
    if (list.isEmpty())
        return;
    // The first six characters become the foreground colour, while the fill receives the whole
    // list. With an empty list neither the colour nor the old picture changes.
    context_.colours.SetFore(list.left(6));
    session_.WorkBitmap = banner::FillColour(fillWidth(), fillHeight(), list);
    showWorkBitmap();
    context_.colours.BackLocked = false;
}

void TfoMBannerDetails::EditColours()
{
    // The flag is cleared before the test for an empty list, so an error from an earlier list does
    // not outlive it.
    colourError_ = false;
    if (edMColours->text().isEmpty())
        return;
    const EditedColours edited = banner::EditColours(edMColours->text());
    // Setting the text moves the caret, so a list that editing leaves alone is not written back
    // and the caret stays put.
    if (edited.text != edMColours->text()) {
        edMColours->setText(edited.text);
        caretToEnd();
    }
    colourError_ = edited.colourError;
}

void TfoMBannerDetails::ProcessError(const QString &message)
{
    // buMOKEnter compares this count before and after its redraw, which shows it a message that
    // left colourError_ false.
    ++processErrors_;
    platform::dialogs().message(message, windowTitle(), platform::MessageButtons::Ok, this);
    focusColours();
    // PaintSwatch noted the values before the fill failed. Unless they are forgotten, the same
    // faulty list would count as drawn and be skipped next time.
    ForceRedraw();
}

void TfoMBannerDetails::PaintSwatch()
{
    if (!isVisible())
        return;
    const DrawnValues now{enteredWidth(), enteredHeight(), colourType_, edMColours->text()};
    if (now.width == lastDrawn_.width && now.height == lastDrawn_.height &&
        now.colourType == lastDrawn_.colourType && now.colourList == lastDrawn_.colourList)
        return;
    // Noted before the fill, because a fill may show a message and move the focus, which can lead
    // back here; the repeated call then finds nothing new. The list is noted as it stood before
    // editing, so a list that EditColours rewrites is drawn once more at the next call.
    lastDrawn_ = now;
    switch (ColourType(colourType_)) {
    case ColourType::HorizontalSpectrum:
        MakeSpectrum(true);
        break;
    case ColourType::VerticalSpectrum:
        MakeSpectrum(false);
        break;
    case ColourType::MultiblendHorizontal:
        MultiColour(true);
        break;
    case ColourType::MultiblendVertical:
        MultiColour(false);
        break;
    case ColourType::Circular:
        Circular();
        break;
    case ColourType::Solid:
        // An empty list gives no error here and FillColour then returns at once, so the old
        // picture stays; buMOKEnter refuses that case itself.
        EditColours();
        if (colourError_) {
            ProcessError(QString::fromLatin1(ErrorInSingleColour));
        } else {
            colourType_ = int(ColourType::Solid);
            FillColour();
        }
        break;
    }
}

void TfoMBannerDetails::DisplaySize()
{
    status_.DisplaySize(enteredWidth(), enteredHeight());
}

void TfoMBannerDetails::showWorkBitmap()
{
    imMDisplay->setPicture(session_.WorkBitmap);
}

void TfoMBannerDetails::selectColourType(int index)
{
    // The index must be 0 to 5. This selects without painting; the caller sees to the picture.
    colourType_ = index;
    rbMDisplay[index]->setChecked(true);
}

void TfoMBannerDetails::focusColours()
{
    edMColours->setFocus(Qt::OtherFocusReason);
}

void TfoMBannerDetails::caretToEnd()
{
    edMColours->setCursorPosition(int(edMColours->text().size()));
}

// Entries

void TfoMBannerDetails::sizeEntryEnter()
{
    // Entering a size entry paints what was changed in the colour list, and the flag keeps the
    // focus in the entry.
    keepFocus_ = true;
    PaintSwatch();
    keepFocus_ = false;
}

bool TfoMBannerDetails::sizeEntryExit(platform::EntryField *entry, int lowest, int highest,
                                      const char *message)
{
    // An empty entry is checked as 0, and the 0 is written out so that the user sees the number
    // that was judged.
    if (entry->text().isEmpty())
        entry->setText(QStringLiteral("0"));
    const int value = entryNumber(entry);
    if (value < lowest || value > highest) {
        // The entry sounds the beep and takes the focus back.
        status_.showMessage(QString::fromLatin1(message));
        return false;
    }
    DisplaySize();
    keepFocus_ = true;
    PaintSwatch();
    keepFocus_ = false;
    return true;
}

// Choosing a colour type

void TfoMBannerDetails::rgMDisplayClick(int index)
{
    if (!isVisible() || index < 0 || index > 5)
        return;
    // The type is kept even if the blend is refused. The fills below bypass PaintSwatch and leave
    // lastDrawn_ alone, so the next PaintSwatch paints the new type again.
    colourType_ = index;
    switch (ColourType(index)) {
    case ColourType::HorizontalSpectrum:
    case ColourType::VerticalSpectrum:
        // A spectrum overwrites the typed list with its own fixed one; the blends and the solid
        // fill work from the list as it stands.
        edMColours->setText(QString::fromLatin1(SpectrumList));
        MakeSpectrum(index == int(ColourType::HorizontalSpectrum));
        break;
    case ColourType::MultiblendHorizontal:
    case ColourType::MultiblendVertical:
        MultiColour(index == int(ColourType::MultiblendHorizontal));
        break;
    case ColourType::Circular:
        Circular();
        break;
    case ColourType::Solid:
        FillColour();
        break;
    }
}

// Colour sources

void TfoMBannerDetails::openSource(shell::ColourSource source)
{
    context_.requests.wantSide(shell::ColourSide::Fore);
    // collectPick also runs when no colour was asked for, as on each showing; this flag tells it
    // that one is due.
    pickPending_ = true;
    // Where the colour goes: the toolkit may drop the selection while the
    // dialog is hidden for the screen picker.
    pickPlace_ = {edMColours->text(), edMColours->cursorPosition(), edMColours->selectionStart(),
                  int(edMColours->selectedText().size())};
    if (source == shell::ColourSource::Quick) {
        GetQuickColour();
        return;
    }
    // A cancelled pick returns to the colours of this moment.
    context_.colours.KeepForCancel();
    // If no picker opens, the request is dropped. Otherwise the next showing would insert a colour
    // that nobody picked.
    if (!context_.requests.showPicker(source, shell::Caller::BannerDetails))
        pickPending_ = false;
}

void TfoMBannerDetails::GetQuickColour()
{
    const platform::ColourChoice choice =
        context_.requests.quickColour(context_.colours.ForeColourHex(), this);
    if (!choice.accepted) {
        // Cancel leaves the colour list as it is.
        pickPending_ = false;
        return;
    }
    // An earlier cancelled pick may have left this set, and collectPick would then ignore the
    // colour just chosen.
    context_.colours.PickCancelled = false;
    context_.colours.SetFore(shell::colourValueToHex(choice.colour));
    takePickLater();
}

// Paint and activation

void TfoMBannerDetails::DrawFrame(const QLabel *caption, int left, int right, int bottom)
{
    drawGroupFrame(caption, left, right, bottom);
}

void TfoMBannerDetails::FormPaint()
{
    const int outer = outerWidth();
    // QRect's bottom() is the last row inside, so 1 gives the edge and 5 the gap: an entry at 21
    // with height 21 ends in row 41, and the frame at 47.
    DrawFrame(laMDimensions, 10, outer - 15, edMBannerHeight->geometry().bottom() + 1 + 5);
    DrawFrame(laMSelection, 20, outer - 25, buMHTML->geometry().bottom() + 1 + 5);
    DrawFrame(laMBannerColour, 10, outer - 15, buMOK->y() - 5);
}

void TfoMBannerDetails::FormShow()
{
    // Picks up a colour chosen while the dialog was hidden. With none due, it still puts the focus
    // in the colour list.
    takePickLater();
}

void TfoMBannerDetails::takePickLater()
{
    // Moving the focus may put up a message box: not inside the handler of
    // the window that closed or of the one being shown.
    QTimer::singleShot(0, this, &TfoMBannerDetails::collectPick);
}

// A colour asked for goes into the list where the caret was when it was
// asked; the colour list takes the focus again either way.
void TfoMBannerDetails::collectPick()
{
    // The request stays pending while the dialog is hidden, and FormShow brings the call round
    // again.
    if (!isVisible())
        return;
    if (pickPending_) {
        // Cleared before anything else, so that a second queued call, or one during a message box
        // from PaintSwatch, does not insert the colour twice.
        pickPending_ = false;
        if (!context_.colours.PickCancelled) {
            PickPlace place{edMColours->text(), edMColours->cursorPosition(),
                            edMColours->selectionStart(), int(edMColours->selectedText().size())};
            // The noted place fits the noted text and no other. If the list has changed since, the
            // present caret and selection are used instead.
            if (place.text == pickPlace_.text)
                place = pickPlace_;
            const ColourListInsertion inserted = InsertPickedColour(
                place.text, place.caret, place.selectionStart, place.selectionLength,
                colourType_ == int(ColourType::Solid), context_.colours.ForeColourHex());
            edMColours->setText(inserted.text);
            edMColours->setCursorPosition(inserted.caret);
            PaintSwatch();
        }
    }
    focusColours();
}

void TfoMBannerDetails::FormActivate()
{
    colourError_ = false;
    // A check passed in an earlier activation no longer counts: OK must gain the focus again
    // before a click closes.
    okResult_ = platform::mrNone;
    if (firstActivation_) {
        firstActivation_ = false;
        focusColours();
    }
    if (session_.OpenedMark) {
        // Taken off before the painting, since a message from PaintSwatch can activate the dialog
        // again and would otherwise start the same work twice.
        session_.OpenedMark = false;
        PaintSwatch();
        caretToEnd();
    }
}

// OK and Cancel

void TfoMBannerDetails::buMOKEnter()
{
    okResult_ = platform::mrNone;
    // The fills pass over an empty list in silence, so it has to be refused here.
    if (edMColours->text().isEmpty()) {
        ProcessError(QString::fromLatin1(NoColourSelected));
        return;
    }
    // A size typed but refused on leaving its entry must not reach the banner.
    const struct {
        platform::EntryField *entry;
        int lowest, highest;
        const char *message;
    } sizes[] = {{edMBannerWidth, MinBannerWidth, MaxBannerWidth, InvalidWidthMessage},
                 {edMBannerHeight, MinBannerHeight, MaxBannerHeight, InvalidHeightMessage}};
    for (const auto &size : sizes) {
        const int value = entryNumber(size.entry);
        if (value < size.lowest || value > size.highest) {
            status_.EntryError(QString::fromLatin1(size.message));
            size.entry->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // The focus must stay on OK during the redraw, or the click that brought it there might not
    // reach the button.
    keepFocus_ = true;
    // Without this, a list already drawn would be skipped by PaintSwatch and its errors would not
    // show up again.
    ForceRedraw();
    const int errorsBefore = processErrors_;
    PaintSwatch();
    keepFocus_ = false;
    // Any message the redraw gave refuses OK, also "Enter colours to blend",
    // which leaves no colour error behind it.
    if (colourError_ || processErrors_ != errorsBefore) {
        colourError_ = false;
        focusColours();
        return;
    }
    okResult_ = platform::mrOK;
}

void TfoMBannerDetails::buMOKClick()
{
    // When the check has failed, the click does nothing more; buMOKEnter has already given the
    // message.
    if (okResult_ == platform::mrOK)
        setModalResult(platform::mrOK);
}

void TfoMBannerDetails::buMCancelClick()
{
    setModalResult(platform::mrCancel);
}

} // namespace banner
