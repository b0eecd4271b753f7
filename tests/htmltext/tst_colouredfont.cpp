#include "htmltext/ColouredFont.h"
#include "shell/colourtext.h"
#include "support/controls.h"
#include "support/filesizelimit.h"
#include "support/scripted.h"

#include "support/windowtesting.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <QTest>
#include <QWindow>

#include <optional>

#include <sys/stat.h>

using htmltext::TfoKColourFont;
using testing::control;
using testing::ScriptedPlatform;

namespace {

// The values index the arrays in Tool::sourceItem and Tool::standIn. A new source has to be added
// at the same position in both, or a menu item would be paired with another source's picker.
enum Source { TwentyFourBit, HtmlNames, Browser, Screen };

// The tool with stand-ins for the main window and the four pickers.
struct Tool {
    // Members are built in the order declared and destroyed in reverse. The context must come
    // before the pickers and the window, which are both constructed from it, and the window goes
    // first at the end.
    shell::AppContext context;
    testing::StandInPickers pickers{context};
    // These references are aliases into pickers, so they have to be declared after it.
    platform::ToolWindow &main = pickers.main;
    testing::StandInPicker &all = pickers.all, &names = pickers.names, &browser = pickers.browser,
                           &picker = pickers.screen;
    // Passed to the window's constructor, so it is declared ahead of the window and outlives it.
    htmltext::StopListStore stopList;
    TfoKColourFont window{context, stopList};

    // Waits for exposure and then for a first counted paint. Tests later compare formPaintCount()
    // with a remembered value, and a first paint still pending would be mistaken for the repaint
    // they wait for. Returns false when either wait runs out, so callers wrap it in QVERIFY.
    bool show()
    {
        window.showTool();
        return QTest::qWaitForWindowExposed(&window) &&
               QTest::qWaitFor([this] { return window.formPaintCount() > 0; });
    }

    // Replaces the whole text, and counts as a change for the window even when the new text equals
    // the old one; the test of the random colours relies on that.
    void setText(const QString &text)
    {
        control<QPlainTextEdit>(window, "meKText")->setPlainText(text);
    }

    QAction *sourceItem(int source) const
    {
        QAction *items[] = {
            control<QAction>(window, "pmK24bit"), control<QAction>(window, "pmKHTML"),
            control<QAction>(window, "pmKBrowser"), control<QAction>(window, "pmKScreen")};
        return items[source];
    }
    // Same order as in sourceItem, so that a source's menu item and its picker share one index.
    testing::StandInPicker &standIn(int source)
    {
        testing::StandInPicker *each[] = {&all, &names, &browser, &picker};
        return *each[source];
    }

    // Asks for a colour through a menu item (none: the request is made
    // already) and a source, then picks it.
    bool pick(QAction *request, int source, const QString &hex, bool ok)
    {
        // A null request skips this step. It is for callers that have already triggered the menu
        // item and want this source to answer that open request.
        if (request)
            request->trigger();
        // Asking for a colour pops this menu up. The source is triggered directly rather than
        // clicked, so the popup has to be closed by hand.
        control<QMenu>(window, "pmKColours")->hide();
        sourceItem(source)->trigger();
        // A source item that failed to open its picker ends the pick here, instead of as a timeout
        // in the wait below.
        if (!standIn(source).isVisible())
            return false;
        // Counted after the picker has opened and before it closes, so the wait below can only be
        // met by a paint that follows the choice, not by one left from opening the menu or the
        // picker.
        const int painted = window.formPaintCount();
        standIn(source).chooseAndClose(hex, ok);
        return QTest::qWaitFor([&] { return window.formPaintCount() > painted; });
    }

    // The colour that a swatch shows, as six hex digits.
    static QString swatchHex(const QFrame *swatch)
    {
        // QColor::name() gives a form such as "#ff8000". Dropping the first character and raising
        // the case makes it "FF8000", which compares directly with the entries' text.
        return swatch->palette().color(QPalette::Window).name().mid(1).toUpper();
    }
};

// The Font Size menu's item for size (0: the default size).
QAction *sizeItem(const TfoKColourFont &window, int size)
{
    // Size 3 gives "mbKSize3" and size 0 gives "mbKDefaultSize". The array is kept in a local so
    // that constData() stays valid during the lookup.
    const QByteArray name =
        size == 0 ? QByteArray("mbKDefaultSize") : "mbKSize" + QByteArray::number(size);
    return control<QAction>(window, name.constData());
}

// The process id in the name keeps two test runs at the same time from sharing, or removing, each
// other's folder.
QString testRoot()
{
    // Pages avoid /tmp and hidden folders, so the page folder is made at home.
    return QDir::home().filePath(
        QStringLiteral("tolvaro-test-colourfont-%1").arg(QCoreApplication::applicationPid()));
}

// Makes the folder on each call, which does no harm when it exists already. Both levels get mode
// 0755 explicitly, because the mode mkpath leaves depends on the umask and another process needs
// read and search rights on the whole chain. The folder stays until cleanupTestCase removes its
// parent.
QString pageFolder()
{
    const QString folder = QDir(testRoot()).filePath(QStringLiteral("program"));
    QDir().mkpath(folder);
    ::chmod(QFile::encodeName(testRoot()).constData(), 0755);
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    return folder;
}

QByteArray fileBytes(const QString &path)
{
    // A file that cannot be opened gives the marker "(missing)", which keeps it apart from an
    // empty file. The save table uses the same marker for rows where no file may appear.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "(missing)";
    return file.readAll();
}

// The blend of two letters: the first takes the start colour and the last the end colour, with
// nothing in between. There is no line break at the end because the outputs differ there: a saved
// file adds one, a copy does not, and a page goes on with its closing tag.
const char HiFragment[] = "<!-- The background colour selected is #FFFFFF -->\r\n"
                          "<FONT COLOR=#000000>H</FONT><FONT COLOR=#FFFFFF>i</FONT>";

// Two-colour blend from black to white of the text.
void blendBlackToWhite(Tool &tool, const QString &text)
{
    // The option goes first because the end entry is enabled only while this option is chosen. The
    // start colour is not touched and stays at the 000000 the window begins with.
    control<QAction>(tool.window, "mbKGraded")->trigger();
    control<platform::EntryField>(tool.window, "edKEnd")->setText(QStringLiteral("FFFFFF"));
    // Setting the text from code does not leave the entry, so the check that runs on leaving is
    // called here. That check is the step in which an entry's colour is taken over.
    control<platform::EntryField>(tool.window, "edKEnd")->runExitCheck();
    tool.setText(text);
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data fills a table, and
// the slot of the same name without that ending then runs once for each row, so the two names have
// to stay matched.
class TestColouredFont : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once after the last test. Removing a folder that was not created counts as success, so
    // a run of tests that write no page is fine too.
    void cleanupTestCase() { QDir(testRoot()).removeRecursively(); }
    void windowAtStart();
    void menus_data();
    void menus();
    void optionSwitching_data();
    void optionSwitching();
    void colourEntries_data();
    void colourEntries();
    void colourList_data();
    void colourList();
    void quickColour_data();
    void quickColour();
    void startColourFromEachSource_data();
    void startColourFromEachSource();
    void listColourFromEachSource_data();
    void listColourFromEachSource();
    void screenPickHidesBothWindows();
    void dismissedSourcesLeaveTheRequest();
    void uncoveringByAMenuCollectsNothing();
    void viewWritesAndRewritesThePage_data();
    void viewWritesAndRewritesThePage();
    void pageThatCannotBeWritten_data();
    void pageThatCannotBeWritten();
    void save_data();
    void save();
    void failedSaveKeepsOldFile();
    void copy_data();
    void copy();
    void refusals_data();
    void refusals();
    void randomColoursKeptUntilTheTextChanges();
    void hintsReachTheSecondPanel();
};

// Checks the state the constructor leaves, so the window is built without Tool and is not shown.
void TestColouredFont::windowAtStart()
{
    shell::AppContext context;
    htmltext::StopListStore stopList;
    TfoKColourFont window(context, stopList);
    QVERIFY(!window.isVisible());
    QCOMPARE(window.windowTitle(), QStringLiteral("Colour font"));
    QCOMPARE(window.size(), QSize(316, 283));
    QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(window.windowColour(), platform::FormColour);
    QCOMPARE(window.statusPanel(0), QStringLiteral("**Select option**"));
    QCOMPARE(window.selectedOption(), htmltext::ColourOption::None);
    // Start and end are both black at first. Tests that need a visible blend have to set the end
    // colour themselves.
    QCOMPARE(control<platform::EntryField>(window, "edKStart")->text(), QStringLiteral("000000"));
    QCOMPARE(control<platform::EntryField>(window, "edKEnd")->text(), QStringLiteral("000000"));
    QCOMPARE(control<platform::EntryField>(window, "edKBack")->text(), QStringLiteral("FFFFFF"));
    QCOMPARE(Tool::swatchHex(control<QFrame>(window, "paKBack")), QStringLiteral("FFFFFF"));
    QCOMPARE(control<platform::EntryField>(window, "edKStart")->maxLength(), 6);
    QVERIFY(control<QAction>(window, "mbKDefaultSize")->isChecked());
    // With no option chosen, the entries that belong to one option are off. The background applies
    // to every option, so its entry is usable from the start.
    QVERIFY(!control<platform::EntryField>(window, "edKStart")->isEnabled());
    QVERIFY(!control<platform::EntryField>(window, "edKBlendList")->isEnabled());
    QVERIFY(control<platform::EntryField>(window, "edKBack")->isEnabled());
    QCOMPARE(control<QPlainTextEdit>(window, "meKText")->toolTip(),
             QStringLiteral("Text to be coloured"));
    QCOMPARE(control<QFrame>(window, "paKStart")->toolTip(),
             QStringLiteral("Colour at start of text"));
    // Looks the same name up once as a plain widget and once as an entry. The two must be one
    // object, or tests that search by base class would reach a different control.
    QCOMPARE(window.findChild<QWidget *>(QStringLiteral("edKBlendList")),
             control<platform::EntryField>(window, "edKBlendList"));
}

// Captions and hints run in parallel, one pair for each item in menu order. A separator takes a
// place in both lists, as "-" and an empty hint, and an item without a hint has an empty string.
// An empty defaultItem means that the menu has no default.
void TestColouredFont::menus_data()
{
    QTest::addColumn<QString>("menuName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("captions"); // "-" for a separator
    QTest::addColumn<QStringList>("hints");
    QTest::addColumn<QString>("defaultItem");
    QTest::newRow("file") << "mmKFile"
                          << "&File" << QStringList{"&Save", "&Copy", "-", "E&xit"}
                          << QStringList{"Save generated HTML code to file",
                                         "Copy generated code to clipboard", "", "Exit option"}
                          << "E&xit";
    QTest::newRow("options") << "mmKOptions"
                             << "&Options"
                             << QStringList{"&Blend two colours", "Blend &multiple colours",
                                            "&Random colours", "S&pectrum colours"}
                             << QStringList{"Colour text from start colour to end colour", "",
                                            "Colour text with random colours",
                                            "Colour text with colour spectrum"}
                             << "";
    QTest::newRow("colours") << "mmKColours"
                             << "Co&lours"
                             << QStringList{"S&tart colour", "E&nd Colour", "Bac&kground colour",
                                            "&Multi blend colour"}
                             << QStringList{"Select blended start colour for text",
                                            "Select blended end colour for text",
                                            "Select colour of HTML background",
                                            "Select colour for multi colour blend"}
                             << "";
    QTest::newRow("font size")
        << "mmKSize"
        << "Font Si&ze"
        << QStringList{"&Default size", "Font size &1", "Font size &2", "Font size &3",
                       "Font size &4",  "Font size &5", "Font size &6", "Font size &7"}
        << QStringList{"Browser default font size", "", "", "", "", "", "", ""} << "";
    // The popup that asks where a colour should come from. It is opened by the window and not from
    // the bar, so it has no title.
    QTest::newRow("colour sources")
        << "pmKColours"
        << ""
        << QStringList{"&Quick colour", "&24 bit colours", "&HTML colours", "&Browser colours",
                       "&Pick from screen"}
        << QStringList{"Select quick pickcolour", "Select colour from 24 bit colours",
                       "Selcet HTML named colour", "Select browser safe colour",
                       "Select colour from screen"}
        << "";
}

void TestColouredFont::menus()
{
    QFETCH(QString, menuName);
    QFETCH(QString, title);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, hints);
    QFETCH(QString, defaultItem);
    shell::AppContext context;
    htmltext::StopListStore stopList;
    TfoKColourFont window(context, stopList);
    auto *menu = window.findChild<QMenu *>(menuName);
    QVERIFY(menu);
    QCOMPARE(menu->title(), title);
    QStringList shownCaptions, shownHints;
    // Separators are listed as well, so one that is moved, added or lost shows up in the
    // comparison.
    for (QAction *item : menu->actions()) {
        shownCaptions << (item->isSeparator() ? QStringLiteral("-") : item->text());
        shownHints << item->statusTip();
    }
    QCOMPARE(shownCaptions, captions);
    QCOMPARE(shownHints, hints);
    // A menu without a default gives a null QString, which Qt compares as equal to the empty
    // string in the table.
    QCOMPARE(menu->defaultAction() ? menu->defaultAction()->text() : QString(), defaultItem);
    // The bar: four menus with View between Options and Colours.
    QStringList bar;
    for (QAction *item : window.menuBar()->actions())
        bar << item->text();
    QCOMPARE(bar, (QStringList{"&File", "&Options", "&View", "Co&lours", "Font Si&ze"}));
    // View sits on the bar as a plain action with no menu below it, so no row of the table reaches
    // its hint.
    QCOMPARE(control<QAction>(window, "mbKView")->statusTip(),
             QStringLiteral("View generated HTML code in browser"));
}

// The range column tells whether the start and end controls are enabled, and the list column does
// the same for the multi-colour list. No option enables both, and random and spectrum enable
// neither.
void TestColouredFont::optionSwitching_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<bool>("range");
    QTest::addColumn<bool>("list");
    QTest::newRow("two colours") << "mbKGraded"
                                 << "Blend two colours" << true << false;
    QTest::newRow("multiple colours") << "mbKMultiBlend"
                                      << "Blend multi colours" << false << true;
    QTest::newRow("random") << "mbKRandom"
                            << "Random colours" << false << false;
    QTest::newRow("spectrum") << "mbKSpectrum"
                              << "Spectrum colours" << false << false;
}

void TestColouredFont::optionSwitching()
{
    QFETCH(QString, item);
    QFETCH(QString, panel);
    QFETCH(bool, range);
    QFETCH(bool, list);
    shell::AppContext context;
    htmltext::StopListStore stopList;
    TfoKColourFont window(context, stopList);
    // Start from the other extreme, so every control has to change.
    control<QAction>(window, "mbKMultiBlend")->trigger();
    // Text left here must be gone once multi blend is chosen again, which the last check of this
    // test looks at.
    control<platform::EntryField>(window, "edKBlendList")->setText(QStringLiteral("FF0000"));
    if (list)
        control<QAction>(window, "mbKGraded")->trigger();
    auto *chosen = window.findChild<QAction *>(item);
    chosen->trigger();

    QCOMPARE(window.statusPanel(0), panel);
    // Choosing one option must clear the mark on the other three, so all four are compared and not
    // just the chosen one.
    for (QAction *option :
         {control<QAction>(window, "mbKGraded"), control<QAction>(window, "mbKMultiBlend"),
          control<QAction>(window, "mbKRandom"), control<QAction>(window, "mbKSpectrum")})
        QCOMPARE(option->isChecked(), option == chosen);
    // Actions, labels, entries and frames have no common class with isEnabled(), so they are
    // gathered as QObject and read through their "enabled" property.
    const QList<QObject *> range2 = {control<QAction>(window, "mbKStart"),
                                     control<QAction>(window, "mbKEnd"),
                                     control<QLabel>(window, "laKStart"),
                                     control<platform::EntryField>(window, "edKStart"),
                                     control<QFrame>(window, "paKStart"),
                                     control<QLabel>(window, "laKEnd"),
                                     control<platform::EntryField>(window, "edKEnd"),
                                     control<QFrame>(window, "paKEnd")};
    // The loop variable hides the control() lookup inside this loop, so the lookup cannot be used
    // in its body.
    for (QObject *control : range2)
        QCOMPARE(control->property("enabled").toBool(), range);
    QCOMPARE(control<platform::EntryField>(window, "edKBlendList")->isEnabled(), list);
    QCOMPARE(control<QLabel>(window, "laKMulti")->isEnabled(), list);
    QCOMPARE(control<QAction>(window, "mbKMulti")->isEnabled(), list);
    // The multi blend colour becomes the default item only while the list can be used. Under the
    // other options the menu must have no default at all, which is the null case.
    QCOMPARE(control<QMenu>(window, "mmKColours")->defaultAction(),
             list ? control<QAction>(window, "mbKMulti") : nullptr);
    QVERIFY(control<platform::EntryField>(window, "edKBack")->isEnabled() &&
            control<QAction>(window, "mbKBack")->isEnabled());
    if (list)
        QVERIFY(control<platform::EntryField>(window, "edKBlendList")->text().isEmpty());
}

// Entries are filled up with zeros on the left and raised to upper case on Enter: "1f" becomes
// "00001F". In "c0g" the g is dropped as it is typed, with one beep, and the remaining "c0"
// becomes "0000C0". An empty entry counts as zero, so the background turns black instead of
// keeping white. Enter moves the focus from start to end to background and back to start.
void TestColouredFont::colourEntries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("pasted"); // set without the key filter, before typing
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("typedPanel");
    QTest::addColumn<QString>("shown"); // after Enter has moved the focus on
    QTest::addColumn<QString>("next");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<int>("beeps");
    QTest::newRow("start padded") << "edKStart"
                                  << ""
                                  << "1f"
                                  << ""
                                  << "00001F"
                                  << "edKEnd" << true << "" << 0;
    QTest::newRow("end, bad key dropped") << "edKEnd"
                                          << ""
                                          << "c0g"
                                          << "Invalid letter g"
                                          << "0000C0"
                                          << "edKBack" << true << "" << 1;
    QTest::newRow("background emptied is black") << "edKBack"
                                                 << ""
                                                 << ""
                                                 << ""
                                                 << "000000"
                                                 << "edKStart" << true << "" << 0;
    // Setting the text skips the key filter, so the bad letters are met only when the entry is
    // left. "12XY" is still filled up to "0012XY" before it is refused, and the focus stays where
    // it was.
    QTest::newRow("pasted non-hex refused")
        << "edKStart"
        << "12XY"
        << ""
        << ""
        << "0012XY"
        << "edKStart" << false << "Invalid hex value entered" << 1;
}

void TestColouredFont::colourEntries()
{
    QFETCH(QString, entry);
    QFETCH(QString, pasted);
    QFETCH(QString, typed);
    QFETCH(QString, typedPanel);
    QFETCH(QString, shown);
    QFETCH(QString, next);
    QFETCH(bool, accepted);
    QFETCH(QString, panel);
    QFETCH(int, beeps);
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    // QApplication::focusWidget() names a widget only while the application has an active window,
    // so the focus checks need this wait and not just exposure.
    QVERIFY(QTest::qWaitForWindowActive(&tool.window));
    // The start and end entries are disabled until this option is chosen, and a disabled entry
    // takes no focus.
    control<QAction>(tool.window, "mbKGraded")->trigger();
    auto *field = tool.window.findChild<platform::EntryField *>(entry);
    field->setFocus();
    // Done for an empty value as well, because it clears the six digits the entry begins with. The
    // entry holds at most six characters, so typing into a full one would add nothing.
    field->setText(pasted);
    QTest::keyClicks(field, typed);
    QCOMPARE(tool.window.statusPanel(1), typedPanel);
    QTest::keyClick(field, Qt::Key_Return); // Enter's own empty message clears the panel

    // Polls, since the focus may move after the key event has been handled. Once it has arrived,
    // the entry's text and the panel can be compared directly.
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), next);
    QCOMPARE(field->text(), shown);
    QCOMPARE(tool.window.statusPanel(1), panel);
    QCOMPARE(platform.dialogs.beeps, beeps);
    const htmltext::ColourTextGenerator &g = tool.window.generator();
    // Reads the colour the generator will really use, which is separate from the text in the
    // entry.
    const QString taken = entry == u"edKStart" ? g.BlendStartHex
                          : entry == u"edKEnd" ? g.BlendEndHex
                                               : g.PageBackHex;
    // A refused value stays visible in the entry while the generator keeps its earlier colour: the
    // entry shows "0012XY" and the generator still holds "000000".
    QCOMPARE(taken == shown, accepted);
    // Swatch names differ from entry names in the first two letters: "edKStart" gives "KStart" and
    // then "paKStart". The swatch is compared with the colour taken, not the text shown, so a
    // refused entry must not recolour it.
    auto *swatch = tool.window.findChild<QFrame *>(QStringLiteral("pa") + entry.mid(2));
    QCOMPARE(Tool::swatchHex(swatch), taken);
}

// Each colour in the list needs six digits: unlike the single entries, the list is not filled up
// with zeros, so "00FF" is refused. A trailing comma is refused as well. An empty list may be left
// without complaint and is turned down only when code is generated.
void TestColouredFont::colourList_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("panel");
    QTest::newRow("short second colour") << "FF0000,00FF"
                                         << "FF0000,00FF" << false << "Error in entered hex values";
    QTest::newRow("trailing comma") << "FF0000,"
                                    << "FF0000," << false << "Error in entered hex values";
    QTest::newRow("lower case shown upper") << "ff0000,00ff00"
                                            << "FF0000,00FF00" << true << "";
    QTest::newRow("empty") << ""
                           << "" << true << "";
    // The blank is rejected as a key and does not enter the text, so the list itself is valid and
    // is accepted. The message and the beep come from the key and are still to be seen after
    // Enter.
    QTest::newRow("blank refused as typed") << "FF0000 "
                                            << "FF0000" << true << "Invalid character \"   \"";
}

void TestColouredFont::colourList()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, accepted);
    QFETCH(QString, panel);
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    QVERIFY(QTest::qWaitForWindowActive(&tool.window));
    control<QAction>(tool.window, "mbKMultiBlend")->trigger();
    control<platform::EntryField>(tool.window, "edKBlendList")->setFocus();
    QTest::keyClicks(control<platform::EntryField>(tool.window, "edKBlendList"), typed);
    QTest::keyClick(control<platform::EntryField>(tool.window, "edKBlendList"), Qt::Key_Return);

    // An accepted list passes the focus on to the text, while a refused one keeps it for
    // correction. The cast gives both arms of the conditional the common type QWidget.
    QWidget *expectedFocus =
        accepted ? static_cast<QWidget *>(control<QPlainTextEdit>(tool.window, "meKText"))
                 : control<platform::EntryField>(tool.window, "edKBlendList");
    QTRY_COMPARE(QApplication::focusWidget(), expectedFocus);
    QCOMPARE(control<platform::EntryField>(tool.window, "edKBlendList")->text(), shown);
    QCOMPARE(tool.window.statusPanel(1), panel);
    // A beep goes with each message in the panel, so the expected count follows from whether there
    // is one.
    QCOMPARE(platform.dialogs.beeps, panel.isEmpty() ? 0 : 1);
}

// Chosen and initial values carry red in the lowest byte, the reverse of the hex text: 0x0000FF is
// FF0000 in an entry and 0xFF0000 is 0000FF. The dialog opens with the colour that the request is
// about to change, and for the list with the current foreground, EE88EE.
void TestColouredFont::quickColour_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("request"); // items chosen, comma-separated
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<uint>("chosen");
    QTest::addColumn<uint>("initial");
    QTest::addColumn<QStringList>("afterwards"); // start, end, background, list
    QTest::newRow("start, pure red") << "mbKGraded"
                                     << "mbKStart" << true << 0x0000FFu << 0x000000u
                                     << QStringList{"FF0000", "000000", "FFFFFF", ""};
    QTest::newRow("end, cancelled keeps it")
        << "mbKGraded"
        << "mbKEnd" << false << 0u << 0x000000u << QStringList{"000000", "000000", "FFFFFF", ""};
    QTest::newRow("background, pure blue") << "mbKGraded"
                                           << "mbKBack" << true << 0xFF0000u << 0xFFFFFFu
                                           << QStringList{"000000", "000000", "0000FF", ""};
    // Two requests left open together are met by one choice: both entries take FF0000. The dialog
    // opens with the background's white and not with the start colour's black.
    QTest::newRow("start and background: the background's colour opens")
        << "mbKGraded"
        << "mbKStart,mbKBack" << true << 0x0000FFu << 0xFFFFFFu
        << QStringList{"FF0000", "000000", "FF0000", ""};
    QTest::newRow("list colour appended") << "mbKMultiBlend"
                                          << "mbKMulti" << true << 0x00FF00u << 0xEE88EEu
                                          << QStringList{"000000", "000000", "FFFFFF", "00FF00"};
    QTest::newRow("list colour cancelled")
        << "mbKMultiBlend"
        << "mbKMulti" << false << 0u << 0xEE88EEu << QStringList{"000000", "000000", "FFFFFF", ""};
}

void TestColouredFont::quickColour()
{
    QFETCH(QString, option);
    QFETCH(QString, request);
    QFETCH(bool, accepted);
    QFETCH(uint, chosen);
    QFETCH(uint, initial);
    QFETCH(QStringList, afterwards);
    ScriptedPlatform platform;
    // A cancelled row queues no answer, and its chosen value of 0 is not used.
    if (accepted)
        platform.dialogs.colourAnswers.push_back({chosen, true});
    Tool tool;
    QVERIFY(tool.show());
    tool.window.findChild<QAction *>(option)->trigger();
    // Triggers the requests one after another without choosing a source in between, so a row with
    // two names has both open when the dialog appears.
    for (const QString &item : request.split(u','))
        tool.window.findChild<QAction *>(item)->trigger();
    control<QMenu>(tool.window, "pmKColours")->hide();
    // Remembered before the source is triggered. The entries are read only after a later paint,
    // when the chosen colour has been taken over.
    const int painted = tool.window.formPaintCount();
    control<QAction>(tool.window, "pmKQuick")->trigger();
    QTRY_VERIFY(tool.window.formPaintCount() > painted);

    // Comparing the whole list also proves that the dialog was opened exactly once.
    QCOMPARE(platform.dialogs.colourInitials, QList<platform::ColourValue>{initial});
    QCOMPARE((QStringList{control<platform::EntryField>(tool.window, "edKStart")->text(),
                          control<platform::EntryField>(tool.window, "edKEnd")->text(),
                          control<platform::EntryField>(tool.window, "edKBack")->text(),
                          control<platform::EntryField>(tool.window, "edKBlendList")->text()}),
             afterwards);
    QCOMPARE(Tool::swatchHex(control<QFrame>(tool.window, "paKBack")), afterwards[2]);
    // A request locks the shared colour it is not about. Both locks must be free afterwards, or
    // the next tool to ask for a colour would find one of them still held.
    const shell::SharedColours &c = tool.context.colours;
    QVERIFY(!c.ForeLocked && !c.BackLocked);
    // The components follow the text, so the other tools see the same colour.
    QCOMPARE(shell::HexToRGB(c.ForeColourHex()),
             (shell::Rgb{c.Fore().red, c.Fore().green, c.Fore().blue}));
    QCOMPARE(shell::HexToRGB(c.BackColourHex()),
             (shell::Rgb{c.Back().red, c.Back().green, c.Back().blue}));
}

// Source values travel through the table as int, the type that the helpers in Tool take. FF8000
// reads differently when its bytes are reversed, as 0080FF, so a swap of red and blue on the way
// would be noticed.
void TestColouredFont::startColourFromEachSource_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("start");
    QTest::newRow("24 bit") << int(TwentyFourBit) << true << "FF8000";
    QTest::newRow("HTML names") << int(HtmlNames) << true << "FF8000";
    QTest::newRow("browser") << int(Browser) << true << "FF8000";
    QTest::newRow("screen") << int(Screen) << true << "FF8000";
    // The start colour takes what Cancel left: the committed foreground.
    QTest::newRow("HTML names, cancelled") << int(HtmlNames) << false << "EE88EE";
    QTest::newRow("screen, cancelled") << int(Screen) << false << "EE88EE";
}

void TestColouredFont::startColourFromEachSource()
{
    QFETCH(int, source);
    QFETCH(bool, ok);
    QFETCH(QString, start);
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    control<QAction>(tool.window, "mbKGraded")->trigger();
    // Asked for here to look at the locks, and once more by pick() below. Repeating an open
    // request must still give a single result and release the locks.
    control<QAction>(tool.window, "mbKStart")->trigger();
    // Asking for the start colour locks the background and leaves the foreground free, since the
    // start colour is delivered through the foreground.
    QVERIFY(tool.context.colours.BackLocked);
    QVERIFY(!tool.context.colours.ForeLocked);
    QVERIFY(
        tool.pick(control<QAction>(tool.window, "mbKStart"), source, QStringLiteral("FF8000"), ok));

    QCOMPARE(control<platform::EntryField>(tool.window, "edKStart")->text(), start);
    QCOMPARE(tool.window.generator().BlendStartHex, start);
    QCOMPARE(Tool::swatchHex(control<QFrame>(tool.window, "paKStart")), start);
    QCOMPARE(control<platform::EntryField>(tool.window, "edKEnd")->text(),
             QStringLiteral("000000"));
    QVERIFY(!tool.context.colours.ForeLocked && !tool.context.colours.BackLocked);
}

// Each row adds FF0000 first and then makes the request given here with 00FF00. A cancelled second
// pick must leave the list as it was, with no comma added. That differs from the start colour,
// which takes the committed foreground on Cancel.
void TestColouredFont::listColourFromEachSource_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("request"); // for the second colour
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("background");
    QTest::newRow("24 bit") << int(TwentyFourBit) << "mbKMulti" << true << "FF0000,00FF00"
                            << "FFFFFF";
    QTest::newRow("HTML names") << int(HtmlNames) << "mbKMulti" << true << "FF0000,00FF00"
                                << "FFFFFF";
    QTest::newRow("browser") << int(Browser) << "mbKMulti" << true << "FF0000,00FF00"
                             << "FFFFFF";
    QTest::newRow("screen") << int(Screen) << "mbKMulti" << true << "FF0000,00FF00"
                            << "FFFFFF";
    QTest::newRow("HTML names, cancelled") << int(HtmlNames) << "mbKMulti" << false << "FF0000"
                                           << "FFFFFF";
    QTest::newRow("screen, cancelled") << int(Screen) << "mbKMulti" << false << "FF0000"
                                       << "FFFFFF";
    // The append looks at the option and the opened form, not at the request.
    QTest::newRow("background asked for, foreground appended")
        << int(HtmlNames) << "mbKBack" << true << "FF0000,FF0000"
        << "00FF00";
}

void TestColouredFont::listColourFromEachSource()
{
    QFETCH(int, source);
    QFETCH(QString, request);
    QFETCH(bool, ok);
    QFETCH(QString, list);
    QFETCH(QString, background);
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    control<QAction>(tool.window, "mbKMultiBlend")->trigger();
    // The first pick shows that a colour put into an empty list gets no leading comma.
    QVERIFY(tool.pick(control<QAction>(tool.window, "mbKMulti"), source, QStringLiteral("FF0000"),
                      true));
    QCOMPARE(control<platform::EntryField>(tool.window, "edKBlendList")->text(),
             QStringLiteral("FF0000"));
    QVERIFY(
        tool.pick(tool.window.findChild<QAction *>(request), source, QStringLiteral("00FF00"), ok));
    // For the background row the first pick left FF0000 as the foreground. The second pick changes
    // only the background to 00FF00, yet the list grows by the foreground, giving "FF0000,FF0000".
    QCOMPARE(control<platform::EntryField>(tool.window, "edKBlendList")->text(), list);
    QCOMPARE(control<platform::EntryField>(tool.window, "edKBack")->text(), background);
    // A later paint of its own appends nothing more.
    const int painted = tool.window.formPaintCount();
    // Forces a paint without any pick behind it. An append tied to painting would add the last
    // colour a second time.
    tool.window.Invalidate();
    QTRY_VERIFY(tool.window.formPaintCount() > painted);
    QCOMPARE(control<platform::EntryField>(tool.window, "edKBlendList")->text(), list);
}

void TestColouredFont::screenPickHidesBothWindows()
{
    ScriptedPlatform platform;
    Tool tool;
    // The main window has to be visible beforehand, or the check that the screen pick hides it
    // would prove nothing.
    tool.main.show();
    QVERIFY(tool.show());
    control<QAction>(tool.window, "mbKGraded")->trigger();
    control<QAction>(tool.window, "mbKEnd")->trigger();
    control<QMenu>(tool.window, "pmKColours")->hide();
    control<QAction>(tool.window, "pmKScreen")->trigger();
    // The caller is noted with the request, so that what follows the pick can be directed to this
    // tool.
    QCOMPARE(tool.context.requests.screenPickCaller(), shell::Caller::ColourFont);
    QVERIFY(!tool.window.isVisible());
    QVERIFY(!tool.main.isVisible());
    QVERIFY(tool.picker.isVisible());
    tool.picker.chooseAndClose(QStringLiteral("123456"), true);
    // The main window is back as soon as the picker has closed, so this is checked at once, while
    // the entry's new text is waited for.
    QVERIFY(tool.main.isVisible());
    QTRY_COMPARE(control<platform::EntryField>(tool.window, "edKEnd")->text(),
                 QStringLiteral("123456"));
}

void TestColouredFont::dismissedSourcesLeaveTheRequest()
{
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    control<QAction>(tool.window, "mbKGraded")->trigger();
    control<QAction>(tool.window, "mbKStart")->trigger();
    QVERIFY(control<QMenu>(tool.window, "pmKColours")->isVisible());
    // The popup opens at a fixed offset from the window's outer frame, title bar included, and not
    // from its client area.
    QCOMPARE(control<QMenu>(tool.window, "pmKColours")->pos(),
             tool.window.frameGeometry().topLeft() + QPoint(180, 40));
    control<QMenu>(tool.window, "pmKColours")->hide(); // no source chosen
    // Changes the shared foreground without a picker. If painting collected colours, this value
    // would turn up in the start entry at the next repaint.
    tool.context.colours.SetFore(QStringLiteral("ABCDEF"));
    const int painted = tool.window.formPaintCount();
    tool.window.Invalidate();
    QTRY_VERIFY(tool.window.formPaintCount() > painted);
    // Painting takes nothing; the request stays open for the next picker
    // that hands its colours back.
    auto *start = control<platform::EntryField>(tool.window, "edKStart");
    QCOMPARE(start->text(), QStringLiteral("000000"));
    // Delivers within the call, so the entry is compared straight away with no wait.
    tool.context.requests.handBack();
    QCOMPARE(start->text(), QStringLiteral("ABCDEF"));
}

void TestColouredFont::uncoveringByAMenuCollectsNothing()
{
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    control<QAction>(tool.window, "mbKGraded")->trigger();
    control<QAction>(tool.window, "mbKStart")->trigger();
    control<QMenu>(tool.window, "pmKColours")->hide();
    // Without a compositor the closing menus uncover the window.
    QExposeEvent uncovered(QRegion(0, 0, 100, 100));
    const int painted = tool.window.formPaintCount();
    // Goes straight to the native window, as the platform would deliver it. Running the event loop
    // afterwards lets a repaint that was only queued take place, so an unchanged count means that
    // uncovering is not treated as a form paint.
    QCoreApplication::sendEvent(tool.window.windowHandle(), &uncovered);
    QCoreApplication::processEvents();
    QCOMPARE(tool.window.formPaintCount(), painted);
    // The lock still held shows that the request is open. The pick below passes no menu item and
    // must complete this same request.
    QVERIFY(tool.context.colours.BackLocked);
    QVERIFY(tool.pick(nullptr, HtmlNames, QStringLiteral("FF8000"), true));
    QCOMPARE(control<platform::EntryField>(tool.window, "edKStart")->text(),
             QStringLiteral("FF8000"));
}

// The temporary page has to be removed whichever way the window is left, so both ways run the same
// steps.
void TestColouredFont::viewWritesAndRewritesThePage_data()
{
    QTest::addColumn<bool>("byCloseBox");
    QTest::newRow("left by Exit") << false;
    QTest::newRow("left by the close box") << true;
}

void TestColouredFont::viewWritesAndRewritesThePage()
{
    QFETCH(bool, byCloseBox);
    ScriptedPlatform platform;
    // The page is written into the program folder, so the test points that at a folder it can
    // inspect and clear.
    platform::setProgramFolder(pageFolder());
    Tool tool;
    QVERIFY(tool.show());
    blendBlackToWhite(tool, QStringLiteral("Hi"));
    control<QAction>(tool.window, "mbKView")->trigger();

    const QString page = QDir(pageFolder()).filePath(QStringLiteral("TolvaroGradText.htm"));
    QCOMPARE(platform.desktop.opened, QStringList{page});
    // The page puts the generated fragment inside a BODY tag that carries the background colour. A
    // saved file holds the fragment without that frame.
    QCOMPARE(fileBytes(page),
             QByteArray("<BODY BGCOLOR=#FFFFFF>\r\n") + HiFragment + "\r\n</BODY>\r\n");
    // Changes size, background and text together, so that the second page differs from the first
    // in every part that can vary. With one letter the blend consists of the start colour alone.
    tool.window.selectFontSize(7);
    control<platform::EntryField>(tool.window, "edKBack")->setText(QStringLiteral("00FF00"));
    control<platform::EntryField>(tool.window, "edKBack")->runExitCheck();
    tool.setText(QStringLiteral("H"));
    control<QAction>(tool.window, "mbKView")->trigger();
    // Compares the whole file, so nothing of the first page may remain. The size tag goes inside
    // BODY and around the fragment, and it was absent before because the default size writes none.
    QCOMPARE(fileBytes(page), QByteArray("<BODY BGCOLOR=#00FF00>\r\n<FONT SIZE=7>\r\n"
                                         "<!-- The background colour selected is #00FF00 -->\r\n"
                                         "<FONT COLOR=#000000>H</FONT>\r\n</FONT>\r\n</BODY>\r\n"));
    QCOMPARE(platform.desktop.opened.size(), 2);
    QVERIFY(platform.dialogs.messages.isEmpty());

    if (byCloseBox)
        tool.window.close();
    else
        control<QAction>(tool.window, "mbKExit")->trigger();
    QVERIFY(!QFile::exists(page));
    QVERIFY(!tool.window.isVisible());
    QVERIFY(!tool.window.temporaryPageWritten());
    // Exit is the way back to the main window, so that window is expected to show only in this
    // case.
    if (!byCloseBox)
        QVERIFY(tool.main.isVisible());
    // The setting does not belong to Tool and would outlast it, so it is put back for the tests
    // that follow.
    platform::setProgramFolder(QString());
}

// The message names the page, and the cause below it.
void TestColouredFont::pageThatCannotBeWritten_data()
{
    QTest::addColumn<bool>("folderInItsPlace"); // else the disk is full
    QTest::addColumn<QString>("cause");
    QTest::newRow("a folder in the page's place") << true << "Not a file of your own";
    QTest::newRow("a full disk") << false << "File too large";
}

void TestColouredFont::pageThatCannotBeWritten()
{
    QFETCH(bool, folderInItsPlace);
    QFETCH(QString, cause);
    ScriptedPlatform platform;
    platform::setProgramFolder(pageFolder());
    const QString page = QDir(pageFolder()).filePath(QStringLiteral("TolvaroGradText.htm"));
    // A directory under the page's own name makes it impossible to create the file there.
    if (folderInItsPlace)
        QVERIFY(QDir().mkpath(page));
    Tool tool;
    QVERIFY(tool.show());
    blendBlackToWhite(tool, QStringLiteral("Hi"));
    {
        // The optional sets the limit only in the row that needs it. The block ends it right after
        // View, so that reading results and cleaning up run without it.
        std::optional<testing::FileSizeLimit> fullDisk;
        if (!folderInItsPlace) {
            fullDisk.emplace(20); // the page takes more than a hundred bytes
            QVERIFY(fullDisk->ok());
        }
        control<QAction>(tool.window, "mbKView")->trigger();
    }

    QStringList shown;
    for (const testing::MessageShown &m : platform.dialogs.messages)
        shown << m.text + u'|' + m.caption;
    // One message is expected, with the cause on a line of its own under the path. The part after
    // the bar is the caption.
    QCOMPARE(shown, QStringList{"Cannot create temporary file " + page + '\n' + cause +
                                "|No text displayed"});
    QVERIFY(platform.desktop.opened.isEmpty());
    QVERIFY(!tool.window.temporaryPageWritten());
    // In the first row the directory must still be there, so a failed write must not clear
    // whatever stands in the page's place. In the second row there is no directory either before
    // or after.
    QCOMPARE(QFileInfo(page).isDir(), folderInItsPlace);
    // Frees the page's path for the other tests, which use the same folder.
    QDir(page).removeRecursively();
    platform::setProgramFolder(QString());
}

// Expected messages are written as text, a bar, then caption. A saved file is the fragment and one
// line break, without the BODY frame of a viewed page.
void TestColouredFont::save_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("written"); // "(missing)" when no file was made
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("page.htm") << "mbKGraded"
                              << "Hi"
                              << "page.htm" << QByteArray(HiFragment) + "\r\n"
                              << QStringList{};
    // Only the extension htm is accepted, and the message names the file without its folder.
    QTest::newRow("page.html refused") << "mbKGraded"
                                       << "Hi"
                                       << "page.html" << QByteArray("(missing)")
                                       << QStringList{"page.html|Invalid file extension"};
    // Two letters are too few for a spectrum, so generation fails after a file name has been
    // given, and the file must still not be created.
    QTest::newRow("failed generation writes no file")
        << "mbKSpectrum"
        << "Hi"
        << "page.htm" << QByteArray("(missing)")
        << QStringList{"Text too short to colour|Colour font"};

    // %1 stands for the chosen file's full path.
    QTest::newRow("folder missing")
        << "mbKGraded"
        << "Hi"
        << "missing/page.htm" << QByteArray("(missing)")
        << QStringList{"Cannot create HTML file %1\nNo such file or directory|No text saved"};
    QTest::newRow("a file in the folder's place")
        << "mbKGraded"
        << "Hi"
        << "plain/page.htm" << QByteArray("(missing)")
        << QStringList{"Cannot create HTML file %1\nNot a directory|No text saved"};
}

void TestColouredFont::save()
{
    QFETCH(QString, option);
    QFETCH(QString, text);
    QFETCH(QString, fileName);
    QFETCH(QByteArray, written);
    QFETCH(QStringList, messages);
    ScriptedPlatform platform;
    QTemporaryDir folder;
    // An ordinary file for the row that uses "plain" as if it were a folder. The system then
    // reports "Not a directory" rather than a missing path.
    QFile plain(folder.filePath(QStringLiteral("plain")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString path = folder.filePath(fileName);
    platform.dialogs.saveAnswers.push_back(path);
    // The window is not shown here: saving depends on its state and not on its being visible.
    Tool tool;
    blendBlackToWhite(tool, text);
    // The helper has already chosen the two-colour blend, so this changes something only in rows
    // with another option.
    tool.window.findChild<QAction *>(option)->trigger();
    control<QAction>(tool.window, "mbKSave")->trigger();

    // The file dialog appears once in every row, even where generation then fails. A missing
    // option or missing text is turned down earlier, before any dialog, as the refusals test
    // shows.
    QCOMPARE(platform.dialogs.saves.size(), 1);
    const platform::SaveOptions &asked = platform.dialogs.saves.first();
    QCOMPARE(asked.title, QStringLiteral("Save HTML file"));
    QCOMPARE(asked.filter, QStringLiteral("HTML  file (*.htm)|*.htm"));
    QCOMPARE(asked.defaultExtension, QStringLiteral("htm"));
    QVERIFY(asked.overwritePrompt);
    QCOMPARE(fileBytes(path), written);
    QStringList shown;
    for (const testing::MessageShown &m : platform.dialogs.messages)
        shown << m.text + u'|' + m.caption;
    // The temporary folder's name is known only at run time, so the full path is put into the
    // expected messages here.
    messages.replaceInStrings(QStringLiteral("%1"), path);
    QCOMPARE(shown, messages);
}

// A save whose generation fails must leave the file saved before it alone.
void TestColouredFont::failedSaveKeepsOldFile()
{
    ScriptedPlatform platform;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("page.htm"));
    // Two answers with the same path, one for each save, so the second save is aimed at the file
    // the first one made.
    platform.dialogs.saveAnswers = {path, path};
    Tool tool;
    blendBlackToWhite(tool, QStringLiteral("Hi"));
    tool.window.findChild<QAction *>(QStringLiteral("mbKGraded"))->trigger();
    control<QAction>(tool.window, "mbKSave")->trigger();
    const QByteArray saved = QByteArray(HiFragment) + "\r\n";
    QCOMPARE(fileBytes(path), saved);

    // Makes the next generation fail while the text stays the same, as "Hi" is too short for a
    // spectrum.
    tool.window.findChild<QAction *>(QStringLiteral("mbKSpectrum"))->trigger();
    control<QAction>(tool.window, "mbKSave")->trigger();
    QCOMPARE(platform.dialogs.saves.size(), 2);
    QCOMPARE(platform.dialogs.messages.size(), 1);
    QCOMPARE(platform.dialogs.messages.first().text, QStringLiteral("Text too short to colour"));
    QCOMPARE(fileBytes(path), saved);
    // Besides the old content being intact, no half-written or helper file may be left next to it.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"page.htm"});
}

// A copy has no line break at its end, and the size tag appears only when a size other than the
// default is chosen.
void TestColouredFont::copy_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("copied");
    QTest::newRow("Hi at size 3") << "Hi" << 3
                                  << QStringLiteral("<FONT SIZE=3>\r\n") + HiFragment +
                                         QStringLiteral("\r\n</FONT>");
    // The entry's line break reaches the blend as CR LF: two letters more.
    QTest::newRow("two lines") << "AB\nCD" << 0
                               << "<!-- The background colour selected is #FFFFFF -->\r\n"
                                  "<FONT COLOR=#000000>A</FONT><FONT COLOR=#333333>B</FONT>"
                                  "<FONT COLOR=#666666>\r</FONT><FONT COLOR=#999999>\n</FONT>"
                                  "<FONT COLOR=#CCCCCC>C</FONT><FONT COLOR=#FFFFFF>D</FONT>";
}

void TestColouredFont::copy()
{
    QFETCH(QString, text);
    QFETCH(int, size);
    QFETCH(QString, copied);
    ScriptedPlatform platform;
    Tool tool;
    blendBlackToWhite(tool, text);
    sizeItem(tool.window, size)->trigger();
    control<QAction>(tool.window, "mbKCopy")->trigger();
    QCOMPARE(platform.clipboard.copiedText, copied);
    // The generator must hold the same text that went to the clipboard, so a copy is not altered
    // on its way out.
    QCOMPARE(tool.window.generator().GeneratedHtml(), copied);
    QCOMPARE(platform.clipboard.textCopies, 1);
    // Runs over the default and all seven sizes, so exactly one item may be checked.
    for (int s = 0; s <= 7; ++s)
        QCOMPARE(sizeItem(tool.window, s)->isChecked(), s == size);
}

// Each command has its own wording for missing text, and the comparison is exact: the one for Save
// has a blank at both ends. Text made only of blanks counts as no text.
void TestColouredFont::refusals_data()
{
    QTest::addColumn<QString>("option"); // empty for none
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("message");
    QTest::newRow("view, no option") << ""
                                     << "Hi"
                                     << ""
                                     << "mbKView"
                                     << "No option selected";
    QTest::newRow("save, no option") << ""
                                     << "Hi"
                                     << ""
                                     << "mbKSave"
                                     << "No option selected";
    QTest::newRow("copy, no option") << ""
                                     << "Hi"
                                     << ""
                                     << "mbKCopy"
                                     << "No option selected";
    QTest::newRow("view, no text") << "mbKGraded"
                                   << ""
                                   << ""
                                   << "mbKView"
                                   << "No text has been entered";
    QTest::newRow("save, no text") << "mbKGraded"
                                   << ""
                                   << ""
                                   << "mbKSave"
                                   << " No text to colour ";
    QTest::newRow("copy, only blanks") << "mbKRandom"
                                       << "   "
                                       << ""
                                       << "mbKCopy"
                                       << "No text to colour";
    QTest::newRow("view, empty list") << "mbKMultiBlend"
                                      << "Hello"
                                      << ""
                                      << "mbKView"
                                      << "Enter colour hex values";
    // Three colours are already too many for four letters, so the list is refused although each of
    // its values is valid.
    QTest::newRow("view, list too long") << "mbKMultiBlend"
                                         << "Hell"
                                         << "FF0000,00FF00,0000FF"
                                         << "mbKView"
                                         << "Too many colours for text length";
}

void TestColouredFont::refusals()
{
    QFETCH(QString, option);
    QFETCH(QString, text);
    QFETCH(QString, list);
    QFETCH(QString, command);
    QFETCH(QString, message);
    ScriptedPlatform platform;
    platform::setProgramFolder(pageFolder());
    Tool tool;
    QVERIFY(tool.show());
    QVERIFY(QTest::qWaitForWindowActive(&tool.window));
    if (!option.isEmpty())
        tool.window.findChild<QAction *>(option)->trigger();
    // Set after the option, because choosing multi blend empties the list. The option would
    // otherwise wipe out what the row needs.
    control<platform::EntryField>(tool.window, "edKBlendList")->setText(list);
    tool.setText(text);
    // Starts the focus outside the list, so that finding it there at the end proves the failed
    // blend moved it.
    control<QPlainTextEdit>(tool.window, "meKText")->setFocus();
    tool.window.findChild<QAction *>(command)->trigger();

    QCOMPARE(platform.dialogs.messages.size(), 1);
    QCOMPARE(platform.dialogs.messages.first().text, message);
    QCOMPARE(platform.dialogs.messages.first().caption, QStringLiteral("Colour font"));
    // A refused command must leave no trace: no file dialog, no copy, no page opened and none
    // written.
    QVERIFY(platform.dialogs.saves.isEmpty());
    QCOMPARE(platform.clipboard.textCopies, 0);
    QVERIFY(platform.desktop.opened.isEmpty());
    QVERIFY(!tool.window.temporaryPageWritten());
    // A failed multi-colour blend puts the focus into the list.
    if (message == u"Too many colours for text length")
        QTRY_COMPARE(QApplication::focusWidget(),
                     control<platform::EntryField>(tool.window, "edKBlendList"));
    platform::setProgramFolder(QString());
}

void TestColouredFont::randomColoursKeptUntilTheTextChanges()
{
    ScriptedPlatform platform;
    Tool tool;
    control<QAction>(tool.window, "mbKRandom")->trigger();
    tool.setText(QStringLiteral("abc"));
    control<QAction>(tool.window, "mbKCopy")->trigger();
    // Random colours are drawn once for a text and kept, so a second copy must match the first
    // letter for letter. A user who views, saves and copies thus gets the same colours each time.
    const QString first = platform.clipboard.copiedText;
    control<QAction>(tool.window, "mbKCopy")->trigger();
    QCOMPARE(platform.clipboard.copiedText, first);
    tool.setText(QStringLiteral("abc")); // changed and back: drawn afresh
    control<QAction>(tool.window, "mbKCopy")->trigger();
    QVERIFY(platform.clipboard.copiedText != first);
    // Taken as the new reference, so that the last step is compared with the latest draw and not
    // with the first.
    const QString second = platform.clipboard.copiedText;
    control<QAction>(tool.window, "mbKRandom")
        ->trigger(); // choosing the option again draws afresh too
    control<QAction>(tool.window, "mbKCopy")->trigger();
    QVERIFY(platform.clipboard.copiedText != second);
}

void TestColouredFont::hintsReachTheSecondPanel()
{
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    QVERIFY(QTest::qWaitForWindowActive(&tool.window));
    // Hovering is simulated by real mouse moves, so the window has to be exposed and active before
    // this. The second move checks that a new hint replaces the one shown and is not held back by
    // it.
    QTest::mouseMove(control<QFrame>(tool.window, "paKEnd"));
    QTRY_COMPARE(tool.window.statusPanel(1), QStringLiteral("Colour at end of text"));
    QTest::mouseMove(control<QPlainTextEdit>(tool.window, "meKText"));
    QTRY_COMPARE(tool.window.statusPanel(1), QStringLiteral("Text to be coloured"));

    QMenuBar *bar = tool.window.menuBar();
    // The bar is clicked at the centre of the Colours title, since item positions are known only
    // through actionGeometry(), in the bar's own coordinates. This opens the menu as a user would.
    QTest::mouseClick(
        bar, Qt::LeftButton, {},
        bar->actionGeometry(control<QMenu>(tool.window, "mmKColours")->menuAction()).center());
    QVERIFY(QTest::qWaitForWindowExposed(control<QMenu>(tool.window, "mmKColours")));
    // The position is relative to the menu, which is a window of its own, so the hint has to
    // travel from there to the status panel of the tool window.
    QTest::mouseMove(control<QMenu>(tool.window, "mmKColours"),
                     control<QMenu>(tool.window, "mmKColours")
                         ->actionGeometry(control<QAction>(tool.window, "mbKBack"))
                         .center());
    QTRY_COMPARE(tool.window.statusPanel(1), QStringLiteral("Select colour of HTML background"));
    // An open popup takes the mouse input, so it is closed before the next menu is tried.
    control<QMenu>(tool.window, "mmKColours")->hide();

    // Opened directly and not through a colour request, so the hint is tested without locking any
    // colour.
    control<QMenu>(tool.window, "pmKColours")->popup(tool.window.mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(control<QMenu>(tool.window, "pmKColours")));
    QTest::mouseMove(control<QMenu>(tool.window, "pmKColours"),
                     control<QMenu>(tool.window, "pmKColours")
                         ->actionGeometry(control<QAction>(tool.window, "pmKHTML"))
                         .center());
    QTRY_COMPARE(tool.window.statusPanel(1), QStringLiteral("Selcet HTML named colour"));
    control<QMenu>(tool.window, "pmKColours")->hide();
}

// Supplies main() with an application object and runs the slots. The moc output is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestColouredFont)
#include "tst_colouredfont.moc"
