/*
 * Lets the user type a banner text and choose its font, size, style and colour, with a live sample
 * drawn over the session's work bitmap. The choices gather in sample_: a handler writes its value
 * there, updateSample() measures and redraws the label, and PositionText() centres it. The text
 * colour also lives in the shared colours, from which SetTextColour() and FormActivate() read it
 * back, so it has to be stored there first. Two flags steer the flow: settingLists_ mutes the list
 * handlers while code moves a selection, and pickPending_ marks a colour pick this dialog asked
 * for. PrepareNewText() or PrepareChangeText() loads the starting values before activation
 * refreshes the controls from them.
 */
#include "banner/BannerText.h"

#include "banner/components.h"
#include "banner/drawitem.h"
#include "platform/controlnames.h"
#include "platform/controls.h"
#include "platform/entryfield.h"
#include "platform/hints.h"
#include "shell/colourtext.h"
#include "shell/sourcepictures.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace banner {

namespace {

constexpr int ClientWidth = 480;
constexpr int ClientHeight = 354;
// Used for both the sample panel and the picture inside it, so a position worked out from the
// panel also holds within the picture.
constexpr int SampleWidth = 188;
constexpr int SampleHeight = 60;

platform::WindowLayout textLayout()
{
    return {.caption = QStringLiteral("Text properties"),
            .left = 180,
            .top = 140,
            .width = ClientWidth,
            .height = ClientHeight,
            .clientSizeGiven = true,
            .noTitleButtons = true};
}

// The order is a contract: the row number in the style list is the index that styleIndex() returns
// and styleFromChoice() takes apart. Row 0 must stay the plain style, as the constructor and
// SetStyle() fall back on it.
const char *const StyleTexts[] = {"Regular", "Italic", "Bold", "Bold Italic"};
// Row 0 has to agree with the 8 points the constructor puts into the entry and the sample.
const char *const SizeTexts[] = {"8", "9", "10", "12", "14", "18", "20", "24"};

// Lists the families a user may pick, leaving out those Qt marks as private to the system.
QStringList screenFontFamilies()
{
    QStringList families;
    for (const QString &family : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(family))
            families << family;
    // Sorting ignores case, so that "arial" stands beside "Arial" and not after "Zapf". Removing
    // duplicates afterwards compares with case and keeps the order.
    std::sort(families.begin(), families.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    families.removeDuplicates();
    return families;
}

// Selects the entry of exactly this text, or none.
void selectExactly(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    if (found.isEmpty()) {
        // A missing text must not leave an earlier row highlighted, as the list would then
        // contradict the entry above it. Moving the current row emits currentRowChanged, which is
        // why callers hold settingLists_ set.
        list->setCurrentRow(-1);
        list->clearSelection();
        return;
    }
    list->setCurrentItem(found.first());
    list->scrollToItem(found.first());
}

} // namespace

int styleIndex(const FontStyles &style)
{
    // Both flags are tested first, because a bold italic style would also pass either of the
    // single tests below and come out as row 2 or 1.
    if (style.bold && style.italic)
        return 3;
    if (style.bold)
        return 2;
    if (style.italic)
        return 1;
    return 0;
}

// The reverse of styleIndex() for bold and italic: 3 sets both, 2 bold, 1 italic, and 0 neither.
// Underline and strikeout have no row in the list and so come in separately from their boxes.
FontStyles styleFromChoice(int index, bool underline, bool strikeOut)
{
    FontStyles style;
    style.italic = index == 1 || index == 3;
    style.bold = index == 2 || index == 3;
    style.underline = underline;
    style.strikeOut = strikeOut;
    return style;
}

// Gives the left or top position that centres a label in a panel, less 2 pixels of the panel's
// size. A panel of 188 and a label of 100 give 86 / 2 = 43; a label of 186 leaves 0 and is placed
// at 2. A label of 200 gives -7, so it overhangs the panel at both ends.
int centredOffset(int panel, int label)
{
    const int d = panel - 2 - label;
    return d == 0 ? 2 : d / 2;
}

TfoNBannerText::TfoNBannerText(shell::AppContext &context, BannerSession &session,
                               BannerStatus &status, QWidget *owner)
    : BannerDialog(textLayout(), context, session, status, owner)
{
    setObjectName(QStringLiteral("TfoNBannerText"));
    // Has to come before connectControls(), which uses the control pointers filled in here.
    buildControls();
    context_.requests.onHandBack(this, [this] { takePick(); });
    connectControls();

    // Creation: the dialog's own font in the font name, Regular, 8 points.
    lbNFontName->addItems(screenFontFamilies());
    edNFontName->setText(lbNFontName->font().family());
    edNFontStyle->setText(QString::fromLatin1(StyleTexts[0]));
    edNFontSize->setText(QStringLiteral("8"));
    sample_.fontName = edNFontName->text();
    sample_.fontSize = 8;
    sample_.caption.clear();
    // Without the flag, selecting the first rows would run the click handlers, which rewrite the
    // entries and move the focus while the dialog is still being set up.
    settingLists_ = true;
    lbNFontStyle->setCurrentRow(0);
    lbNSize->setCurrentRow(0);
    SetFontName(edNFontName->text());
    settingLists_ = false;
    // The textChanged connection is already made, so this also runs edNTextChange() and the
    // sample's caption becomes the same single space.
    edNText->setText(QStringLiteral(" "));
    updateSample();
    PositionText();
}

void TfoNBannerText::buildControls()
{
    QWidget *c = client();
    laNText = platform::addLabel(c, QStringLiteral("Text"), QPoint(10, 8));
    // No longer than a components file holds.
    edNText = addEntry({40, 4, 430, 21}, MaxCaptionLength);
    platform::setHint(edNText, QStringLiteral("Text to appear on  banner"));

    laNFontFrame =
        platform::addLabel(c, QStringLiteral("Font and Text attributes"), QPoint(18, 32));
    laNFontName = platform::addLabel(c, QStringLiteral("Font name"), QPoint(14, 52));
    edNFontName = platform::addField(c, {14, 68, 150, 21}, true);
    lbNFontName = new QListWidget(c);
    lbNFontName->setGeometry(14, 90, 150, 120);
    laNFontStyle = platform::addLabel(c, QStringLiteral("Font style"), QPoint(172, 52));
    edNFontStyle = platform::addField(c, {172, 68, 90, 21}, true);
    lbNFontStyle = new QListWidget(c);
    lbNFontStyle->setGeometry(172, 90, 90, 120);
    for (const char *style : StyleTexts)
        lbNFontStyle->addItem(QString::fromLatin1(style));
    laNSize = platform::addLabel(c, QStringLiteral("Size"), QPoint(270, 52));
    edNFontSize = addEntry({270, 68, 40, 21});
    lbNSize = new QListWidget(c);
    lbNSize->setGeometry(270, 90, 40, 120);
    for (const char *size : SizeTexts)
        lbNSize->addItem(QString::fromLatin1(size));

    laNColourFrame =
        platform::addLabel(c, QStringLiteral("Text colour attributes"), QPoint(336, 32));
    laNValue = platform::addLabel(c, QStringLiteral("Value"), QPoint(334, 52));
    // Six characters hold one RRGGBB value; textColourExit() pads a shorter one to that length.
    edNTextColour = addEntry({334, 68, 60, 21}, 6);
    edNTextColour->setUpperCase(true);
    laNColour = platform::addLabel(c, QStringLiteral("Colour"), QPoint(402, 52));
    paNTextColour = platform::addPanel(c, {402, 68, 40, 21}, QFrame::Sunken);
    buNQuick = addSourceButton(QStringLiteral("Quick colour"), {334, 112}, &laNQuick);
    buN24bit = addSourceButton(QStringLiteral("24 bit colour"), {334, 132}, &laN24bit);
    buNHTML = addSourceButton(QStringLiteral("HTML named colour"), {334, 152}, &laNHTML);
    buNBrowser = addSourceButton(QStringLiteral("Browser safe colour"), {334, 172}, &laNBrowser);
    buNScreen = addSourceButton(QStringLiteral("Screen colour"), {334, 192}, &laNScreen);

    cbNUnderline = new QCheckBox(QStringLiteral("Underline text"), c);
    cbNUnderline->setGeometry(14, 226, 130, 18);
    platform::setHint(cbNUnderline, QStringLiteral("Select to underline text"));
    cbNStrikeout = new QCheckBox(QStringLiteral("Strikeout text"), c);
    cbNStrikeout->setGeometry(14, 250, 130, 18);

    laNSampleCaption = platform::addLabel(c, QStringLiteral("Sample"), QPoint(172, 222));
    paNSample = new QFrame(c);
    paNSample->setGeometry(172, 238, SampleWidth, SampleHeight);
    imNSample = new StretchedPicture(paNSample);
    imNSample->setGeometry(0, 0, SampleWidth, SampleHeight);
    // The label is a child of the picture, which starts at 0,0 in the panel and fills it, so
    // PositionText() can place it by the panel's size.
    laNSample = new ItemSample(imNSample);

    buNOK = platform::addButton(c, QStringLiteral("OK"), {140, 318, 75, 25});
    buNCancel = platform::addButton(c, QStringLiteral("Cancel"), {265, 318, 75, 25});

    platform::setSpokenNames({
        {edNText, "Text"},
        {edNFontName, "Font name"},
        {lbNFontName, "Font names"},
        {edNFontStyle, "Font style"},
        {lbNFontStyle, "Font styles"},
        {edNFontSize, "Size"},
        {lbNSize, "Sizes"},
        {edNTextColour, "Text colour value"},
    });

    platform::nameControls({
        TOLVARO_NAMED(laNText),          TOLVARO_NAMED(edNText),       TOLVARO_NAMED(laNFontFrame),
        TOLVARO_NAMED(laNFontName),      TOLVARO_NAMED(edNFontName),   TOLVARO_NAMED(lbNFontName),
        TOLVARO_NAMED(laNFontStyle),     TOLVARO_NAMED(edNFontStyle),  TOLVARO_NAMED(lbNFontStyle),
        TOLVARO_NAMED(laNSize),          TOLVARO_NAMED(edNFontSize),   TOLVARO_NAMED(lbNSize),
        TOLVARO_NAMED(laNColourFrame),   TOLVARO_NAMED(laNValue),      TOLVARO_NAMED(edNTextColour),
        TOLVARO_NAMED(laNColour),        TOLVARO_NAMED(paNTextColour), TOLVARO_NAMED(buNQuick),
        TOLVARO_NAMED(buN24bit),         TOLVARO_NAMED(buNHTML),       TOLVARO_NAMED(buNBrowser),
        TOLVARO_NAMED(buNScreen),        TOLVARO_NAMED(cbNUnderline),  TOLVARO_NAMED(cbNStrikeout),
        TOLVARO_NAMED(laNSampleCaption), TOLVARO_NAMED(paNSample),     TOLVARO_NAMED(imNSample),
        TOLVARO_NAMED(laNSample),        TOLVARO_NAMED(buNOK),         TOLVARO_NAMED(buNCancel),
        TOLVARO_NAMED(laNQuick),         TOLVARO_NAMED(laN24bit),      TOLVARO_NAMED(laNHTML),
        TOLVARO_NAMED(laNBrowser),       TOLVARO_NAMED(laNScreen),
    });
}

void TfoNBannerText::connectControls()
{
    // The text takes every key; Enter moves on to the colour.
    edNText->setKeyFilter([](QChar key) {
        platform::EntryKeyVerdict verdict;
        verdict.enterPressed = key.unicode() == shell::EnterKey;
        return verdict;
    });
    edNText->setNextField(edNTextColour);
    connect(edNText, &QLineEdit::textChanged, this, &TfoNBannerText::edNTextChange);

    edNFontSize->setKeyFilter(status_.keyFilter(QChar(), false));
    edNFontSize->setNextField(edNText);
    // The check decides whether the entry may be left: false keeps the user in it until the size
    // is in range.
    edNFontSize->setExitCheck([this] { return fontSizeExit(); });
    edNTextColour->setKeyFilter(status_.keyFilter(QChar(), true));
    edNTextColour->setNextField(edNText);
    edNTextColour->setExitCheck([this] { return textColourExit(); });

    // The row signal also fires when code changes the selection, so the flag separates a user's
    // choice from SetFontName() and the constructor.
    connect(lbNFontName, &QListWidget::currentRowChanged, this, [this] {
        if (!settingLists_)
            lbNFontNameClick();
    });
    connect(lbNFontStyle, &QListWidget::currentRowChanged, this, [this] {
        if (!settingLists_)
            lbNFontStyleClick();
    });
    connect(lbNSize, &QListWidget::currentRowChanged, this, [this] {
        if (!settingLists_)
            lbNSizeClick();
    });
    // The clicked signal is used because setChecked() does not emit it. SetFontStyle() can
    // therefore set the boxes from an item without running SetStyle() halfway through.
    connect(cbNUnderline, &QCheckBox::clicked, this, &TfoNBannerText::cbNStyleClick);
    connect(cbNStrikeout, &QCheckBox::clicked, this, &TfoNBannerText::cbNStyleClick);

    shell::offerSourceButtons(
        this, {buNQuick, buN24bit, buNHTML, buNBrowser, buNScreen}, [this] { buNQuickClick(); },
        [this](shell::ColourSource source) { openSource(source); });
    buNOK->installEventFilter(this);
    connect(buNCancel, &QPushButton::clicked, this, &TfoNBannerText::buNCancelClick);
    // OK answers the mouse only.
    setDialogButtons(nullptr, buNCancel);
}

bool TfoNBannerText::eventFilter(QObject *watched, QEvent *e)
{
    // OK acts on the press itself, and returning true keeps the event from the button, so its own
    // clicked signal does not follow. Qt reports the second press of a fast pair as a double
    // click, which is why that type is handled as well.
    if (watched == buNOK &&
        (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)) {
        buNOKMouseDown();
        return true;
    }
    return BannerDialog::eventFilter(watched, e);
}

// The banner window's side

void TfoNBannerText::PrepareNewText()
{
    // New text starts black on white. These values go to the shared colours, from which
    // FormActivate() later fills the sample's two colours. Font, size and style are not touched
    // here and keep what the dialog held before.
    context_.colours.SetFore(QStringLiteral("000000"));
    context_.colours.SetBack(QStringLiteral("FFFFFF"));
    sample_.transparent = true;
    sample_.backgroundColour = 0xFFFFFF;
    edNText->clear();
    // Cleared explicitly, since clearing an entry that is already empty sends no textChanged and
    // edNTextChange() would not run.
    sample_.caption.clear();
    setWindowTitle(QStringLiteral("New text"));
    updateSample();
    PositionText();
}

void TfoNBannerText::PrepareChangeText(const TDrawLabel &item)
{
    // The style goes in before the text, because setting the text may run edNTextChange(), which
    // measures the caption with whatever font sample_ holds then.
    copyTextStyle(item, sample_);
    edNText->setText(item.caption);
    // The item's colours must reach the shared colours here, as FormActivate() overwrites those of
    // the sample from there.
    context_.colours.SetFore(shell::colourValueToHex(item.fontColour));
    context_.colours.SetBack(shell::colourValueToHex(item.backgroundColour));
    // Only the entries are filled; the matching rows in the name and size lists are selected by
    // FormActivate().
    edNFontName->setText(item.fontName);
    edNFontSize->setText(QString::number(item.fontSize));
    SetFontStyle(item.fontStyle);
    setWindowTitle(QStringLiteral("Edit ") + item.name);
    updateSample();
    PositionText();
}

// Operations

void TfoNBannerText::SetFontName(const QString &name)
{
    // The old value is kept and put back, not simply cleared, so that a caller such as the
    // constructor, which has already set the flag, still has it set afterwards.
    const bool setting = settingLists_;
    settingLists_ = true;
    selectExactly(lbNFontName, name);
    settingLists_ = setting;
}

void TfoNBannerText::SetFontSize()
{
    const bool setting = settingLists_;
    settingLists_ = true;
    // A size missing from the list, such as 11, leaves no row selected while the entry keeps the
    // number.
    selectExactly(lbNSize, edNFontSize->text());
    settingLists_ = setting;
}

void TfoNBannerText::SetStyle()
{
    // With no row selected currentRow() is -1, which is raised to 0 and so counts as Regular.
    sample_.fontStyle = styleFromChoice(std::max(0, lbNFontStyle->currentRow()),
                                        cbNUnderline->isChecked(), cbNStrikeout->isChecked());
    updateSample();
}

void TfoNBannerText::SetFontStyle(const FontStyles &style)
{
    // Moves the list, the entry and the two boxes to a given style but leaves sample_ alone;
    // SetStyle() works the other way, from the controls to the sample.
    const int index = styleIndex(style);
    const bool setting = settingLists_;
    settingLists_ = true;
    lbNFontStyle->setCurrentRow(index);
    settingLists_ = setting;
    edNFontStyle->setText(QString::fromLatin1(StyleTexts[index]));
    cbNUnderline->setChecked(style.underline);
    cbNStrikeout->setChecked(style.strikeOut);
}

void TfoNBannerText::SetTextColour()
{
    // Takes the colour from the shared colours and carries it to the swatch, the sample and the
    // entry, so a new value must be stored there before the call.
    const platform::ColourValue colour = context_.colours.foreValue();
    showSwatchColour(paNTextColour, QStringLiteral("Text colour"), colour);
    sample_.fontColour = colour;
    edNTextColour->setText(context_.colours.ForeColourHex());
    updateSample();
}

void TfoNBannerText::PositionText()
{
    laNSample->move(centredOffset(paNSample->width(), laNSample->width()),
                    centredOffset(paNSample->height(), laNSample->height()));
}

void TfoNBannerText::updateSample()
{
    // The label sizes itself to its text where it stands.
    const QSize size = MeasureCaption(sample_);
    sample_.width = size.width();
    sample_.height = size.height();
    laNSample->resize(size);
    laNSample->setItem(sample_);
}

bool TfoNBannerText::GetQuick()
{
    return quickColourForWantedSide(context_, this);
}

void TfoNBannerText::SetSelectFlags()
{
    // Marks the coming pick as this dialog's own, so that takePick() will accept it, and asks for
    // the foreground side, which is the text colour here.
    pickPending_ = true;
    context_.requests.wantSide(shell::ColourSide::Fore);
}

// Choices

void TfoNBannerText::lbNFontNameClick()
{
    QListWidgetItem *item = lbNFontName->currentItem();
    // The current row may have been cleared to none, in which case there is nothing to take over.
    if (!item)
        return;
    edNFontName->setText(item->text());
    sample_.fontName = item->text();
    updateSample();
    PositionText();
    edNText->setFocus(Qt::OtherFocusReason);
}

void TfoNBannerText::lbNFontStyleClick()
{
    QListWidgetItem *item = lbNFontStyle->currentItem();
    if (!item)
        return;
    edNFontStyle->setText(item->text());
    // SetStyle() reads the row and both boxes together, so choosing Bold keeps an underline that
    // is already ticked. It also refreshes the sample, leaving just the centring to do.
    SetStyle();
    PositionText();
    edNText->setFocus(Qt::OtherFocusReason);
}

void TfoNBannerText::lbNSizeClick()
{
    QListWidgetItem *item = lbNSize->currentItem();
    if (!item)
        return;
    edNFontSize->setText(item->text());
    sample_.fontSize = item->text().toInt();
    updateSample();
    PositionText();
    edNText->setFocus(Qt::OtherFocusReason);
}

void TfoNBannerText::cbNStyleClick()
{
    SetStyle();
    PositionText();
}

void TfoNBannerText::edNTextChange()
{
    sample_.caption = edNText->text();
    updateSample();
    PositionText();
}

// Entries

bool TfoNBannerText::fontSizeExit()
{
    // An empty entry becomes 0 and then faces the range check like a typed number. toInt() also
    // gives 0 for text that is no number.
    if (edNFontSize->text().isEmpty())
        edNFontSize->setText(QStringLiteral("0"));
    const int size = edNFontSize->text().toInt();
    if (size < MinFontSize || size > MaxFontSize) {
        // The entry sounds the beep and takes the focus back.
        status_.showMessage(QString::fromLatin1(InvalidFontSizeMessage));
        return false;
    }
    // Reached with a size in range; a refused one leaves the sample at its last accepted size.
    sample_.fontSize = size;
    updateSample();
    PositionText();
    SetFontSize();
    // The focus is moving already; the text entry takes it once it has.
    QTimer::singleShot(0, edNText, [text = QPointer<QLineEdit>(edNText)] {
        if (text)
            text->setFocus(Qt::OtherFocusReason);
    });
    return true;
}

bool TfoNBannerText::textColourExit()
{
    // Short values are filled with zeros on the left: "FF" becomes "0000FF", and an empty entry
    // becomes "000000", black.
    const QString padded = edNTextColour->text().rightJustified(6, u'0');
    edNTextColour->setText(padded);
    if (!shell::IsValidHex(padded)) {
        status_.showMessage(QString::fromLatin1(InvalidHexMessage));
        return false;
    }
    // Stored before SetTextColour(), which reads the colour from there and not from the entry. A
    // refused value returns above and leaves the shared colours as they were.
    context_.colours.SetFore(padded);
    SetTextColour();
    return true;
}

// Colour sources

void TfoNBannerText::buNQuickClick()
{
    SetSelectFlags();
    if (!GetQuick()) {
        edNTextColour->setText(context_.colours.ForeColourHex());
        SetTextColour();
    }
    context_.colours.BackLocked = false;
    // The quick choice is finished by now, so the mark is dropped; otherwise a later hand-back
    // would be taken for this dialog's pick.
    pickPending_ = false;
    edNText->setFocus(Qt::OtherFocusReason);
}

void TfoNBannerText::openSource(shell::ColourSource source)
{
    SetSelectFlags();
    // A cancelled pick returns to the colours of this moment.
    context_.colours.KeepForCancel();
    // When no picker opens, no pick is to be expected and the mark is withdrawn.
    if (!context_.requests.showPicker(source, shell::Caller::BannerText))
        pickPending_ = false;
}

// Activation and paint

void TfoNBannerText::FormActivate()
{
    shell::SharedColours &colours = context_.colours;
    imNSample->setPicture(session_.WorkBitmap);
    // The shared colours win over what the sample held, so a colour set by a Prepare method or
    // changed there since shows up on activation.
    edNTextColour->setText(colours.ForeColourHex());
    sample_.fontColour = colours.foreValue();
    sample_.backgroundColour = colours.backValue();
    sample_.caption = edNText->text();
    edNText->setFocus(Qt::OtherFocusReason);
    // Brings the list back in line with the entry, which may have been filled without touching the
    // list.
    SetFontName(edNFontName->text());
    showSwatchColour(paNTextColour, QStringLiteral("Text colour"), sample_.fontColour);
    SetFontSize();
    updateSample();
    PositionText();
}

void TfoNBannerText::DrawFrame(const QLabel *caption, int left, int right, int bottom)
{
    drawGroupFrame(caption, left, right, bottom);
}

void TfoNBannerText::FormPaint()
{
    // Qt's bottom() is the last pixel inside, so 1 is added to reach the edge: the list from 90
    // with height 120 gives 209 + 1 + 5 = 215. Both frames use this value and end level.
    const int bottom = lbNFontName->geometry().bottom() + 1 + 5;
    DrawFrame(laNFontFrame, lbNFontName->x() - 5, edNFontSize->geometry().right() + 1 + 5, bottom);
    DrawFrame(laNColourFrame, buNQuick->x() - 5, outerWidth() - 15, bottom);
}

// A picker closed: the colour asked for becomes the text colour, unless the
// pick was cancelled.
void TfoNBannerText::takePick()
{
    // A hand-back this dialog did not ask for is ignored, so it neither changes the text colour
    // nor moves the focus.
    if (!pickPending_)
        return;
    pickPending_ = false;
    // After a cancelled pick the entry, swatch and sample stay as they are; the focus returns to
    // the text either way.
    if (!context_.colours.PickCancelled) {
        edNTextColour->setText(context_.colours.ForeColourHex());
        SetTextColour();
    }
    edNText->setFocus(Qt::OtherFocusReason);
}

// OK and Cancel

void TfoNBannerText::buNOKMouseDown()
{
    // A single space counts as text. With an empty entry no modal result is set, so the dialog
    // stays open, reports the error and puts the focus where the text is missing.
    if (!edNText->text().isEmpty()) {
        setModalResult(platform::mrOK);
        return;
    }
    status_.EntryError(QString::fromLatin1(NoTextEntered));
    edNText->setFocus(Qt::OtherFocusReason);
}

void TfoNBannerText::buNCancelClick()
{
    setModalResult(platform::mrCancel);
}

} // namespace banner
