/*
 * Builds the whole program under a scripted platform and reads its windows through Qt's
 * accessibility interfaces, as a screen reader would. One test walks every reachable control and
 * lists those without a name; the others check the texts of painted cells, thumbnails and colour
 * swatches. The helpers choose which widgets count and fetch their spoken texts. Each test creates
 * its own platform and program, so no state passes from one test or data row to the next through
 * them.
 */
#include "app/Startform.h"
#include "app/startup.h"
#include "formats/bmp.h"
#include "imagetools/Thumbnails.h"
#include "shell/Message.h"
#include "support/controls.h"
#include "support/scripted.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

// What a screen reader meets in every window of the program: each control a
// person can reach says what it is, and the pictures the windows paint
// themselves (patches, palettes, the chart, the character map) tell what
// each cell shows.
class TestAccessibility : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyControlHasAName();
    // Qt Test calls the slot ending in _data first, then runs the slot it is named after once for
    // each row.
    void ownerDrawnCellsTellWhatTheyShow_data();
    void ownerDrawnCellsTellWhatTheyShow();
    void thumbnailCellsTellTheirFiles();
    void swatchesTellTheirColour_data();
    void swatchesTellTheirColour();
};

using testing::control;

namespace {

// Gathers the windows that exist, so the callers can use each pointer without a null test. A
// window added to AppWindows is covered by everyControlHasAName only when it is listed here too.
QList<QWidget *> programWindows(const app::AppWindows &w)
{
    const QList<QWidget *> all = {
        w.fo1Start,   w.fo2all,           w.fo3Names,        w.fo5Netscape,    w.fo6Picker,
        w.fo7Special, w.fo8Icons,         w.foBConvertImage, w.foDMessage,     w.foEButtons,
        w.foFChop,    w.foGClear,         w.foHMenu,         w.foJThumbnails,  w.foKColourFont,
        w.foLBanner,  w.foMBannerDetails, w.foNBannerText,   w.foPBannerImage, w.foQShape,
        w.foRJPEG};
    QList<QWidget *> built;
    for (QWidget *window : all)
        if (window)
            built << window;
    return built;
}

// The parts Qt builds inside its own composite controls (a list's scroll
// bars, a table's corner button) are spoken as parts of those controls.
bool insideQtComposite(const QWidget *w, const QWidget *window)
{
    // The search starts at the parent, so a combo box or list is itself still checked while the
    // parts within it are skipped. It stops at the window, whose own type plays no part.
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (p->objectName().startsWith(QLatin1String("qt_")) ||
            qobject_cast<const QAbstractItemView *>(p) || qobject_cast<const QComboBox *>(p) ||
            qobject_cast<const QAbstractSpinBox *>(p))
            return true;
    return w->objectName().startsWith(QLatin1String("qt_"));
}

bool reachable(const QWidget *w)
{
    // The type tests add controls that take no keyboard focus but can still be worked with the
    // mouse, such as a tool button set to NoFocus.
    return w->focusPolicy() != Qt::NoFocus || qobject_cast<const QAbstractButton *>(w) ||
           qobject_cast<const QAbstractSlider *>(w) || qobject_cast<const QLineEdit *>(w) ||
           qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractItemView *>(w) ||
           qobject_cast<const QTextEdit *>(w);
}

QString accessibleName(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    // An object without an accessible interface gives an empty name, which the tests report just
    // like a missing one.
    return iface ? iface->text(QAccessible::Name) : QString();
}

// The children of the surface's accessible object that are not widgets.
QStringList cellTexts(QWidget *surface)
{
    QStringList texts;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(surface);
    if (!iface)
        return texts;
    for (int i = 0; i < iface->childCount(); ++i)
        if (QAccessibleInterface *child = iface->child(i); child && !child->object())
            texts << child->text(QAccessible::Name);
    return texts;
}

} // namespace

void TestAccessibility::everyControlHasAName()
{
    // Declared before the program, so it is in place while the program is constructed and is
    // destroyed after it.
    testing::ScriptedPlatform platform;
    app::Program program;
    // Collects all the failures before the one check at the end, so a single run names every
    // control that needs a name.
    QStringList unnamed;
    for (QWidget *window : programWindows(program.windows())) {
        if (accessibleName(window).isEmpty())
            unnamed << QStringLiteral("the window %1")
                           .arg(QString::fromLatin1(window->metaObject()->className()));
        for (QWidget *w : window->findChildren<QWidget *>()) {
            if (!reachable(w) || insideQtComposite(w, window))
                continue;
            // Trimmed, so that a name made of blanks counts as missing.
            if (accessibleName(w).trimmed().isEmpty())
                unnamed << QStringLiteral("%1 in \"%2\" (%3)")
                               .arg(w->objectName(), window->windowTitle(),
                                    QString::fromLatin1(w->metaObject()->className()));
        }
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral("\n"))));
}

using WindowOf = platform::ToolWindow *app::AppWindows::*;
// Lets QTest store the member pointer in a data column. The macro has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(WindowOf)

void TestAccessibility::ownerDrawnCellsTellWhatTheyShow_data()
{
    QTest::addColumn<WindowOf>("window");
    QTest::addColumn<int>("cells");
    QTest::addColumn<QStringList>("someTexts");
    // The names window: 140 patches, each with its name and value.
    QTest::newRow("names patches")
        << &app::AppWindows::fo3Names << 140
        << QStringList{"dodgerblue 1E90FF", "black 000000", "white FFFFFF", "aliceblue F0F8FF"};
    // The 216 browser-safe colours and the 40 of the other palette.
    QTest::newRow("browser palettes") << &app::AppWindows::fo5Netscape << 12 * 18 + 2 * 20
                                      << QStringList{"FFFFFF", "000000", "3366CC"};
    // The 24-bit chart and the sample of the current colours.
    QTest::newRow("24-bit chart") << &app::AppWindows::fo2all << 6 * 32 + 2
                                  << QStringList{"Foreground EE88EE", "00FF00"};
    // A cell reads as the character, its numeric reference and, where there is one, its named
    // reference: é is character 233, while ! has no third part here.
    QTest::newRow("special characters")
        << &app::AppWindows::fo7Special << 128
        << QStringList{"! &#33;", "& &#38; &amp;", "\u00e9 &#233; &eacute;",
                       "\u00ff &#255; &yuml;"};
    QTest::newRow("screen picker swatches")
        << &app::AppWindows::fo6Picker << 2 << QStringList{"Foreground EE88EE"};
}

void TestAccessibility::ownerDrawnCellsTellWhatTheyShow()
{
    QFETCH(WindowOf, window);
    QFETCH(int, cells);
    QFETCH(QStringList, someTexts);
    testing::ScriptedPlatform platform;
    app::Program program;
    // The row holds a pointer to a member, and it is applied to this program's own set of windows.
    platform::ToolWindow *tool = program.windows().*window;
    QVERIFY(tool);
    const QStringList texts = cellTexts(tool->client());
    // The exact count catches cells left out as well as extra ones; the sample texts then check
    // the wording.
    QCOMPARE(texts.size(), cells);
    for (const QString &text : someTexts)
        QVERIFY2(texts.contains(text), qPrintable(text + " among " + texts.mid(0, 8).join('|')));
    // A null QString equals an empty one, so this fails if any cell has no text.
    QVERIFY(!texts.contains(QString()));
}

// Every descendant's name, depth first.
void collectNames(QAccessibleInterface *iface, QStringList &names)
{
    for (int i = 0; i < iface->childCount(); ++i)
        if (QAccessibleInterface *child = iface->child(i)) {
            names << child->text(QAccessible::Name);
            // Goes down through each child, because the file names may lie deeper than the grid's
            // direct children. A null child is skipped.
            collectNames(child, names);
        }
}

void TestAccessibility::thumbnailCellsTellTheirFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The sides differ, so a swapped width and height would show in the expected "30 x 20".
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString path = dir.filePath(QStringLiteral("my photo.bmp"));
    QVERIFY(formats::writeBmp24File(picture, path).error.isEmpty());
    testing::ScriptedPlatform platform;
    app::Program program;
    auto *window = qobject_cast<imagetools::TfoJThumbnails *>(program.windows().foJThumbnails);
    QVERIFY(window);
    // The answer must be queued before the action is triggered, since the open dialog is answered
    // from this list during the trigger.
    platform.dialogs.openManyAnswers.push_back({path});
    control<QAction>(*window, "mmJOpen")->trigger();
    // The thumbnails are made on worker threads.
    QTRY_VERIFY(!window->makingThumbnails());
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(
        control<imagetools::ThumbnailCells>(*window, "sgJImages"));
    QVERIFY(grid);
    QStringList names;
    collectNames(grid, names);
    QVERIFY2(names.contains(QStringLiteral("my photo.bmp 30 x 20")), qPrintable(names.join(u'|')));
}

void TestAccessibility::swatchesTellTheirColour_data()
{
    QTest::addColumn<WindowOf>("window");
    QTest::addColumn<QString>("swatch");
    // The patterns are anchored at both ends, so extra words fail. Where the colour is not fixed,
    // [0-9A-F]{6} takes any six digits but refuses lower case.
    QTest::addColumn<QString>("name"); // a pattern
    QTest::newRow("names, current foreground") << &app::AppWindows::fo3Names << "pa3ForeColour"
                                               << "^Current foreground EE88EE$";
    QTest::newRow("browsers, current background")
        << &app::AppWindows::fo5Netscape << "pa5BackColour"
        << "^Current background [0-9A-F]{6}$";
    QTest::newRow("coloured font, start") << &app::AppWindows::foKColourFont << "paKStart"
                                          << "^Colour at start of text [0-9A-F]{6}$";
    QTest::newRow("coloured font, background") << &app::AppWindows::foKColourFont << "paKBack"
                                               << "^Background colour [0-9A-F]{6}$";
}

void TestAccessibility::swatchesTellTheirColour()
{
    QFETCH(WindowOf, window);
    QFETCH(QString, swatch);
    QFETCH(QString, name);
    testing::ScriptedPlatform platform;
    app::Program program;
    platform::ToolWindow *tool = program.windows().*window;
    QVERIFY(tool);
    // Shown once, as the windows fill their swatches when they first appear.
    tool->show();
    // Found by object name at any depth; a renamed swatch gives null and fails at the next check
    // instead of crashing.
    auto *panel = tool->findChild<QWidget *>(swatch);
    QVERIFY(panel);
    const QString spoken = accessibleName(panel);
    // On failure the message shows the text that was actually spoken.
    QVERIFY2(QRegularExpression(name).match(spoken).hasMatch(), qPrintable(spoken));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
