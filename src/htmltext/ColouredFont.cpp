/*
 * Runs the coloured-font window once it is built: checks the colour entries, tracks the chosen
 * option, collects picked colours and sends the generated HTML to View, Save or Copy. The start,
 * end and background codes live in the generator; entries and pickers write them there and the
 * swatches are painted from there. A colour request sets a flag and opens the source menu, and
 * takeRequestedColours() later moves the shared colour into the generator and clears the flag.
 * Each output first needs an option, then a successful runSelectedGenerator(), and only then reads
 * GeneratedHtml(). Leaving the tool removes View's page and discards the generator's kept colours
 * and stops.
 */
#include "htmltext/ColouredFont.h"

#include "formats/wholefile.h"
#include "htmltext/colourpage.h"
#include "platform/pagefolder.h"
#include "platform/services.h"
#include "shell/colourtext.h"
#include "shell/entryfilters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QWindow>

namespace htmltext {

namespace {

// Distance from the window frame's top left corner to the source menu: with the frame at (150,
// 100) the menu opens at (330, 140).
const QPoint ColourSourceOffset(180, 40);

// The colour is set as the palette's Window role, which shows because buildColourRow() turns on
// autoFillBackground for the swatch. The accessible name is rebuilt from the tool tip on each
// call, so codes from earlier calls do not pile up in it.
void showSwatchColour(QFrame *swatch, const QString &hex)
{
    const shell::Rgb rgb = shell::HexToRGB(hex);
    QPalette pal = swatch->palette();
    // Disabled swatches still show their colour.
    pal.setColor(QPalette::All, QPalette::Window,
                 platform::toQColor(platform::rgbValue(rgb.red, rgb.green, rgb.blue)));
    swatch->setPalette(pal);
    swatch->setAccessibleName(swatch->toolTip() + u' ' + hex);
}

} // namespace

// Puts the window in its starting state. It touches entries, swatches, menu items and the status
// bar, so the constructor calls it after all of them are built. No option is ticked at first,
// which is why both the two-colour range and the list are disabled here.
void TfoKColourFont::FormCreate()
{
    setWindowColour(platform::FormColour);
    edKStart->setText(generator_.BlendStartHex);
    edKEnd->setText(generator_.BlendEndHex);
    edKBack->setText(generator_.PageBackHex);
    PaintColours();
    ClearOptions();
    ClearMultiBlend();
    DisableRange();
    setOptionPanel(QStringLiteral("**Select option**"));
    selectFontSize(0);
}

QString TfoKColourFont::statusPanel(int panel) const
{
    return sbKStatus->panelText(panel);
}

void TfoKColourFont::setHintPanel(const QString &text)
{
    sbKStatus->setPanelText(1, text);
}

void TfoKColourFont::setOptionPanel(const QString &text)
{
    sbKStatus->setPanelText(0, text);
}

// Entries

void TfoKColourFont::connectEntries()
{
    // Each entry is tied to the generator field it edits, so a code that passes its exit check is
    // what the next generation uses. The three entries pass the focus round in a ring: start, end,
    // background, start.
    watchColourEntry(edKStart, generator_.BlendStartHex);
    watchColourEntry(edKEnd, generator_.BlendEndHex);
    watchColourEntry(edKBack, generator_.PageBackHex);
    edKStart->setNextField(edKEnd);
    edKEnd->setNextField(edKBack);
    edKBack->setNextField(edKStart);

    edKBlendList->setKeyFilter([this](QChar key) { return blendListKey(key); });
    edKBlendList->setMessageSink([this](const QString &text) { setHintPanel(text); });
    edKBlendList->setExitCheck([this] { return blendListExit(); });
    edKBlendList->setNextField(meKText);

    // Editing the text drops the kept random colours. Under the other options there is no need, as
    // selectOption() has already dropped them.
    connect(meKText, &QPlainTextEdit::textChanged, this, [this] {
        if (option_ == ColourOption::RandomColours)
            generator_.clearRandomKept();
    });
}

// The key filter and exit check run long after this returns, and target is captured by reference:
// pass a generator field, never a local variable.
void TfoKColourFont::watchColourEntry(platform::EntryField *entry, QString &target)
{
    // An accepted key empties the panel; a refused one shows why, with a beep.
    entry->setKeyFilter([this, filter = shell::entryKeyFilter(true)](QChar key) {
        platform::EntryKeyVerdict verdict = filter(key);
        if (verdict.message.isEmpty())
            setHintPanel({});
        return verdict;
    });
    entry->setMessageSink([this](const QString &text) { setHintPanel(text); });
    entry->setExitCheck([this, entry, &target] { return colourEntryExit(entry, target); });
}

// Pads a short code with zeros on the left before checking it: "FF" becomes "0000FF", and an empty
// entry becomes "000000". The padded text stays in the entry even when it is refused, but target
// and the swatches change only for a valid code, so the generator keeps its last good one.
// Returning false refuses the exit.
bool TfoKColourFont::colourEntryExit(platform::EntryField *entry, QString &target)
{
    const QString padded = entry->text().rightJustified(6, u'0');
    entry->setText(padded);
    if (!shell::IsValidHex(padded)) {
        HexError();
        return false;
    }
    target = padded;
    PaintColours();
    return true;
}

void TfoKColourFont::HexError()
{
    // The entry sounds the beep and takes the focus back.
    setHintPanel(QStringLiteral("Invalid hex value entered"));
}

// Translates the list's own key classification into the verdict the entry field expects. A refusal
// message is passed on in the verdict and reaches the hint panel through the message sink set in
// connectEntries().
platform::EntryKeyVerdict TfoKColourFont::blendListKey(QChar key)
{
    const ColourListKey classified = classifyColourListKey(key);
    if (classified.clearsMessage)
        setHintPanel({});
    platform::EntryKeyVerdict verdict;
    verdict.accept = classified.accept;
    verdict.enterPressed = classified.enterPressed;
    verdict.message = classified.message;
    return verdict;
}

// The list is checked only while the multi-colour blend is chosen; under another option its
// contents are not used and must not hold the focus.
bool TfoKColourFont::blendListExit()
{
    if (option_ != ColourOption::MultiColourBlend || isValidColourList(edKBlendList->text()))
        return true;
    setHintPanel(QStringLiteral("Error in entered hex values"));
    return false;
}

QString TfoKColourFont::currentText() const
{
    // The raw text keeps no-break blanks, which are letters.
    return withCrLfLineBreaks(meKText->document()->toRawText());
}

// Options

void TfoKColourFont::selectOption(ColourOption option, QAction *item, const QString &caption)
{
    ClearOptions();
    generator_.discardStopList(); // drops kept random colours too
    option_ = option;
    setOptionPanel(caption);
    item->setChecked(true);
}

void TfoKColourFont::mbKGradedClick()
{
    selectOption(ColourOption::TwoColourBlend, mbKGraded, QStringLiteral("Blend two colours"));
    EnableRange();
    ClearMultiBlend();
}

void TfoKColourFont::mbKMultiBlendClick()
{
    // Choosing this option again also empties the list, so colours gathered earlier are lost. The
    // list's own menu item becomes the default of the Colours menu until ClearMultiBlend() takes
    // that away.
    selectOption(ColourOption::MultiColourBlend, mbKMultiBlend,
                 QStringLiteral("Blend multi colours"));
    DisableRange();
    edKBlendList->setEnabled(true);
    edKBlendList->clear();
    laKMulti->setEnabled(true);
    mbKMulti->setEnabled(true);
    mmKColours->setDefaultAction(mbKMulti);
}

void TfoKColourFont::mbKRandomClick()
{
    selectOption(ColourOption::RandomColours, mbKRandom, QStringLiteral("Random colours"));
    DisableRange();
    ClearMultiBlend();
}

void TfoKColourFont::mbKSpectrumClick()
{
    selectOption(ColourOption::SpectrumColours, mbKSpectrum, QStringLiteral("Spectrum colours"));
    DisableRange();
    ClearMultiBlend();
}

// Also forgets the option itself: until selectOption() sets a new one, hasOption() refuses View,
// Save and Copy.
void TfoKColourFont::ClearOptions()
{
    for (QAction *item : {mbKGraded, mbKMultiBlend, mbKRandom, mbKSpectrum})
        item->setChecked(false);
    option_ = ColourOption::None;
}

// Covers the start and end colours only. The background entry, swatch and menu item are left out
// because the background can be set under every option.
void TfoKColourFont::setRangeEnabled(bool enabled)
{
    mbKStart->setEnabled(enabled);
    mbKEnd->setEnabled(enabled);
    for (QWidget *control : {static_cast<QWidget *>(laKStart), static_cast<QWidget *>(edKStart),
                             static_cast<QWidget *>(paKStart), static_cast<QWidget *>(laKEnd),
                             static_cast<QWidget *>(edKEnd), static_cast<QWidget *>(paKEnd)})
        control->setEnabled(enabled);
}

void TfoKColourFont::DisableRange()
{
    setRangeEnabled(false);
}

void TfoKColourFont::EnableRange()
{
    setRangeEnabled(true);
}

void TfoKColourFont::ClearMultiBlend()
{
    mbKMulti->setEnabled(false);
    // Another default action, if one is set, is left in place.
    if (mmKColours->defaultAction() == mbKMulti)
        mmKColours->setDefaultAction(nullptr);
    edKBlendList->setEnabled(false);
    laKMulti->setEnabled(false);
}

void TfoKColourFont::ClearSizeTicks()
{
    for (QAction *item : mbKSize)
        item->setChecked(false);
}

// The size must be 0 to 7, as it indexes mbKSize without a check; 0 stands for the browser's
// default. Clearing all ticks first leaves exactly one set, even when the ticked size is chosen
// again and the click has just unticked it.
void TfoKColourFont::selectFontSize(int size)
{
    ClearSizeTicks();
    generator_.HtmlFontSize = size;
    mbKSize[size]->setChecked(true);
}

// Paints from the generator, not from the entries, so a code still being typed does not show until
// colourEntryExit() accepts it.
void TfoKColourFont::PaintColours()
{
    showSwatchColour(paKStart, generator_.BlendStartHex);
    showSwatchColour(paKEnd, generator_.BlendEndHex);
    showSwatchColour(paKBack, generator_.PageBackHex);
}

// Colour requests

void TfoKColourFont::mbKStartClick()
{
    startRequested_ = true;
    requestColour(shell::ColourSide::Fore);
}

void TfoKColourFont::mbKEndClick()
{
    endRequested_ = true;
    requestColour(shell::ColourSide::Fore);
}

void TfoKColourFont::mbKBackClick()
{
    backRequested_ = true;
    requestColour(shell::ColourSide::Back);
}

// Sets no request flag, unlike the other three. That absence is how pmKQuickClick() knows the
// colour is meant for the list, while a colour from a picker window is added by
// takeRequestedColours().
void TfoKColourFont::mbKMultiClick()
{
    requestColour(shell::ColourSide::Fore);
}

void TfoKColourFont::requestColour(shell::ColourSide side)
{
    // Only the one lock: both are cleared when the colour is taken.
    context_.requests.wantSide(side, false);
    popUpColourSources();
}

void TfoKColourFont::popUpColourSources()
{
    pmKColours->popup(frameGeometry().topLeft() + ColourSourceOffset);
}

// Offers the colour being replaced as the first choice, or the shared foreground when nothing was
// requested. The result goes to the shared colours first, and takeRequestedColours() copies it
// from there into the generator and entries, the same path a picker window's colour takes.
void TfoKColourFont::pmKQuickClick()
{
    shell::SharedColours &colours = context_.colours;
    const bool requested = startRequested_ || endRequested_ || backRequested_;
    // With several requests the background wins, then the end colour.
    QString initial = colours.ForeColourHex();
    if (startRequested_)
        initial = generator_.BlendStartHex;
    if (endRequested_)
        initial = generator_.BlendEndHex;
    if (backRequested_)
        initial = generator_.PageBackHex;
    const platform::ColourChoice choice = context_.requests.quickColour(initial, this);
    // OK or Cancel alike: after Cancel the dialog still holds its first colour.
    const QString hex = shell::colourValueToHex(choice.colour);
    if (startRequested_ || endRequested_)
        colours.SetFore(hex);
    if (backRequested_)
        colours.SetBack(hex);
    // The quick colour does not set colourFormOpened_, so the list colour is added here and not
    // left to takeRequestedColours(). Cancel must be told apart in this case, or the initial
    // colour would join the list.
    if (!requested && choice.accepted && option_ == ColourOption::MultiColourBlend) {
        // Asked for a list colour: it goes straight onto the list.
        colours.SetFore(hex);
        edKBlendList->setText(appendColourToList(edKBlendList->text(), hex));
    }
    takeRequestedColours();
    Invalidate();
}

// The flag records that a picker window was really opened; without it takeRequestedColours() adds
// nothing to the list.
void TfoKColourFont::openColourForm(shell::ColourSource source)
{
    if (context_.requests.showPicker(source, shell::Caller::ColourFont))
        colourFormOpened_ = true;
}

void TfoKColourFont::FormPaint()
{
    PaintColours();
}

// After a picker or the quick colour: each colour asked for is taken from
// the shared colours, and a list colour joins the list unless the pick was
// cancelled. A request the person left open (the source menu dismissed) is
// met by the next picker that closes.
void TfoKColourFont::takeRequestedColours()
{
    shell::SharedColours &colours = context_.colours;
    if (startRequested_) {
        generator_.BlendStartHex = colours.ForeColourHex();
        edKStart->setText(generator_.BlendStartHex);
        startRequested_ = false;
    }
    if (endRequested_) {
        generator_.BlendEndHex = colours.ForeColourHex();
        edKEnd->setText(generator_.BlendEndHex);
        endRequested_ = false;
    }
    if (backRequested_) {
        generator_.PageBackHex = colours.BackColourHex();
        edKBack->setText(generator_.PageBackHex);
        backRequested_ = false;
    }
    if (option_ == ColourOption::MultiColourBlend && colourFormOpened_ && !colours.PickCancelled)
        edKBlendList->setText(appendColourToList(edKBlendList->text(), colours.ForeColourHex()));
    PaintColours();
    colours.ForeLocked = false;
    colours.BackLocked = false;
    // Reset last, after the list has used it, so that one opened picker adds at most one colour.
    colourFormOpened_ = false;
}

// Output

void TfoKColourFont::showMessage(const QString &text, const QString &caption)
{
    platform::dialogs().message(text, caption.isEmpty() ? windowTitle() : caption,
                                platform::MessageButtons::Ok, this);
}

bool TfoKColourFont::hasOption()
{
    if (option_ != ColourOption::None)
        return true;
    showMessage(QStringLiteral("No option selected"));
    return false;
}

// Runs the generator for the chosen option and shows its error if it fails. The HTML stays in the
// generator, so callers read GeneratedHtml() only after true. None returns false without a
// message, because the callers have already asked hasOption().
bool TfoKColourFont::runSelectedGenerator()
{
    const QString text = currentText();
    GenerationResult result;
    switch (option_) {
    case ColourOption::TwoColourBlend:
        result = generator_.Gradient(text);
        break;
    case ColourOption::RandomColours:
        result = generator_.Randomize(text);
        break;
    case ColourOption::SpectrumColours:
        result = generator_.CreateSpectrum(text);
        break;
    case ColourOption::MultiColourBlend:
        result = generator_.MultiBlend(text, edKBlendList->text());
        break;
    case ColourOption::None:
        return false;
    }
    if (!result) {
        showMessage(result.error);
        return false;
    }
    return true;
}

void TfoKColourFont::mbKViewClick()
{
    if (!hasOption())
        return;
    if (currentText().isEmpty()) {
        showMessage(QStringLiteral("No text has been entered"));
        return;
    }
    // When the blend fails, the focus goes to the list so that its codes can be corrected at once.
    if (option_ == ColourOption::MultiColourBlend) {
        if (edKBlendList->text().isEmpty()) {
            showMessage(QStringLiteral("Enter colour hex values"));
            return;
        }
        if (!runSelectedGenerator()) {
            edKBlendList->setFocus(Qt::OtherFocusReason);
            return;
        }
    } else if (!runSelectedGenerator()) {
        return;
    }
    if (writeTemporaryPage())
        platform::openPage(tempPagePath_, this);
}

// Writes View's page and remembers where it is, so that DeleteHTML() can remove it later. Without
// a folder nothing is written: a ready-made error takes the place of the write and leads to the
// same message.
bool TfoKColourFont::writeTemporaryPage()
{
    const QString folder = platform::temporaryPageFolder();
    const QString name = QString::fromLatin1(TemporaryPageName);
    const QString path = folder.isEmpty() ? name : QDir(folder).filePath(name);
    // A page left in another folder is not replaced by this one: remove it.
    if (tempPageWritten_ && tempPagePath_ != path)
        DeleteHTML();
    const formats::WriteResult written =
        folder.isEmpty()
            ? formats::WriteResult{QStringLiteral("No folder for the page")}
            : writeColourTextPage(path, generator_.PageBackHex, generator_.GeneratedHtml());
    if (!written) {
        showMessage(written.withCause(QStringLiteral("Cannot create temporary file ") + path),
                    QStringLiteral("No text displayed"));
        return false;
    }
    // Recorded only after a successful write, so the path and flag together describe a page that
    // was made.
    tempPagePath_ = path;
    tempPageWritten_ = true;
    return true;
}

void TfoKColourFont::mbKSaveClick()
{
    if (!hasOption())
        return;
    if (currentText().isEmpty()) {
        showMessage(QStringLiteral(" No text to colour "));
        return;
    }
    platform::SaveOptions options;
    options.title = QStringLiteral("Save HTML file");
    options.filter = QStringLiteral("HTML  file (*.htm)|*.htm");
    options.defaultExtension = QStringLiteral("htm");
    options.overwritePrompt = true;
    const QString path = platform::dialogs().saveFile(options, this);
    if (path.isEmpty())
        return;
    const QString fileName = QFileInfo(path).fileName();
    // The typed name may carry another extension in spite of the filter, so it is checked before
    // anything is generated or written. The message shows the file name as its text and the
    // complaint as its caption.
    if (!isAcceptedHtmlFileName(fileName)) {
        showMessage(fileName, QStringLiteral("Invalid file extension"));
        return;
    }
    // Generate first: a failed generation must not touch a file already there.
    if (!runSelectedGenerator())
        return;
    // Only the generated fragment is passed on; the page background goes into View's page alone.
    if (const formats::WriteResult written = writeSavedFragment(path, generator_.GeneratedHtml());
        !written)
        showMessage(written.withCause(QStringLiteral("Cannot create HTML file ") + path),
                    QStringLiteral("No text saved"));
}

void TfoKColourFont::mbKCopyClick()
{
    if (!hasOption())
        return;
    // The clipboard keeps its old contents when generation fails.
    if (runSelectedGenerator())
        platform::clipboard().setText(generator_.GeneratedHtml());
}

// Leaving

void TfoKColourFont::DeleteHTML()
{
    // Makes repeated calls harmless: once the page is removed, the next call returns here.
    if (!tempPageWritten_)
        return;
    QFile::remove(tempPagePath_);
    tempPageWritten_ = false;
}

// Shared by Exit and by closing the window. The stop list is also used by the banner's
// backgrounds, so this tool's stops are not left in it.
void TfoKColourFont::leaveTool()
{
    DeleteHTML();
    generator_.clearRandomKept();
    generator_.discardStopList();
}

void TfoKColourFont::mbKExitClick()
{
    // Hiding a widget does not close it, so the clean-up is called here directly. The window
    // object survives, and its entries, text and option are still there when it is shown again.
    leaveTool();
    hide();
    context_.services.showMainWindow();
}

void TfoKColourFont::FormClose()
{
    leaveTool();
}

} // namespace htmltext
