/*
 * Checks the pop-up menu of colour sources: the order of its items, their names, captions, hints
 * and icons, and which handler each one calls. Every test builds a fresh Window, triggers one item
 * and looks at what the two handlers recorded. Quick colour has a handler of its own, while the
 * other four share one that receives the source.
 */
#include "shell/sourcepictures.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QWidget>

#include <optional>

using shell::ColourSource;

namespace {

// A window with its menu of the five sources, recording what each item asked for.
struct Window {
    // The menu and its actions are children of this widget, so it has to be constructed before
    // built.
    QWidget owner;
    int quickCalls = 0;
    std::optional<ColourSource> picked;
    // This member stays last: its handlers write to quickCalls and picked through this, and
    // members are initialised in the order they are declared.
    shell::SourceMenu built = shell::buildSourceMenu(
        &owner, "pmTest",
        {{{"pmTQuick", QStringLiteral("&Quick colour"), QStringLiteral("Quick hint")},
          {"pmT24bit", QStringLiteral("&24 bit colours"), QStringLiteral("Editor hint")},
          {"pmTHTML", QStringLiteral("&HTML colours"), {}},
          {"pmTBrowser", QStringLiteral("&Browser colours"), QStringLiteral("Browser hint")},
          {"pmTScreen", QStringLiteral("&Pick from screen"), QStringLiteral("Screen hint")}}},
        [this] { ++quickCalls; }, [this](ColourSource source) { picked = source; });
};

} // namespace

class TestSourceMenu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void itemsInTheOfferedOrder_data();
    void itemsInTheOfferedOrder();
    void quickColourCallsItsOwnHandler();
};

void TestSourceMenu::itemsInTheOfferedOrder_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<int>("source"); // -1: the Quick colour handler
    // Position 0 is the Quick colour item, which picks no source and has a test of its own, so the
    // rows start at 1.
    QTest::newRow("24 bit") << 1 << "pmT24bit"
                            << "&24 bit colours"
                            << "Editor hint" << int(ColourSource::Colours24);
    QTest::newRow("HTML, no hint")
        << 2 << "pmTHTML"
        << "&HTML colours" << QString() << int(ColourSource::HtmlColours);
    QTest::newRow("browser") << 3 << "pmTBrowser"
                             << "&Browser colours"
                             << "Browser hint" << int(ColourSource::BrowserColours);
    QTest::newRow("screen") << 4 << "pmTScreen"
                            << "&Pick from screen"
                            << "Screen hint" << int(ColourSource::Screen);
}

void TestSourceMenu::itemsInTheOfferedOrder()
{
    QFETCH(int, position);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QFETCH(int, source);
    Window window;
    QCOMPARE(window.built.menu->objectName(), QStringLiteral("pmTest"));
    QCOMPARE(window.built.menu->parent(), &window.owner);
    const QList<QAction *> items = window.built.menu->actions();
    // The size is compared first because items[position] below must not reach past the end of the
    // list.
    QCOMPARE(items.size(), 5);
    QAction *item = items[position];
    QCOMPARE(window.built.items[std::size_t(position)], item);
    QCOMPARE(item->objectName(), name);
    QCOMPARE(item->text(), caption);
    QCOMPARE(item->statusTip(), hint);
    // The actions belong to the window and not to the menu that shows them.
    QCOMPARE(item->parent(), &window.owner);
    QVERIFY(!item->icon().isNull());
    item->trigger();
    QVERIFY(window.picked.has_value());
    QCOMPARE(int(*window.picked), source);
    // The item must reach the shared handler and leave the Quick colour one alone; the test below
    // checks the reverse.
    QCOMPARE(window.quickCalls, 0);
}

void TestSourceMenu::quickColourCallsItsOwnHandler()
{
    Window window;
    // value(0) gives a null pointer for an empty list, so an empty menu fails at the next line
    // instead of crashing.
    QAction *quick = window.built.menu->actions().value(0);
    QVERIFY(quick);
    QCOMPARE(quick->objectName(), QStringLiteral("pmTQuick"));
    QCOMPARE(quick->statusTip(), QStringLiteral("Quick hint"));
    quick->trigger();
    QCOMPARE(window.quickCalls, 1);
    QVERIFY(!window.picked.has_value());
}

QTEST_MAIN(TestSourceMenu)
#include "tst_sourcemenu.moc"
