/*
 * Checks ColourRequests, which ties a window that asks for a colour to the picker that supplies
 * it. Program wires an AppContext to plain named windows, so a test can state as a list of names
 * which windows are visible or due to be shown again. Those tests follow a request through
 * showPicker, the hiding of the caller for a screen pick, and its return. Side locks, the quick
 * colour dialog and the hand-back listeners need no windows and use an AppContext alone.
 */
#include "platform/toolwindow.h"
#include "shell/appcontext.h"
#include "support/scripted.h"

#include <QTest>

#include <memory>
#include <vector>

using shell::ColourSide;
using shell::ColourSource;

namespace {

// The main window, the pickers and the callers' windows, each a plain window
// named after what it stands for.
struct Program {
    // Declared before the windows so that it is destroyed after them: the services still exist
    // while the windows they were given go away.
    shell::AppContext context;
    // Filled in the order of the window() calls, and tests rely on it: index 0 is "main" and index
    // 10 is "text". A new window put in between shifts these and the order of visible().
    std::vector<std::unique_ptr<platform::ToolWindow>> windows;

    // The vector owns the window and the caller gets a plain pointer. That pointer stays good when
    // the vector grows, because only the unique_ptr moves.
    platform::ToolWindow *window(const char *name)
    {
        windows.push_back(std::make_unique<platform::ToolWindow>(platform::WindowLayout{}));
        windows.back()->setObjectName(QString::fromLatin1(name));
        return windows.back().get();
    }

    Program()
    {
        shell::AppServices &services = context.services;
        services.setMainWindow(window("main"));
        services.setPicker(ColourSource::Colours24, window("24 bit"));
        services.setPicker(ColourSource::HtmlColours, window("names"));
        services.setPicker(ColourSource::BrowserColours, window("browser"));
        services.setPicker(ColourSource::Screen, window("screen"));
        shell::ColourRequests &requests = context.requests;
        // The main window is not listed for a caller; windowsShownAgain puts it first by itself.
        requests.setCallerWindows(shell::Caller::Icons, {window("icons")});
        requests.setCallerWindows(shell::Caller::Buttons, {window("buttons")});
        requests.setCallerWindows(shell::Caller::ColourFont, {window("font")});
        // Made once and shared by three callers, so each of them brings back the same banner next
        // to its own window.
        platform::ToolWindow *banner = window("banner");
        requests.setCallerWindows(shell::Caller::BannerDetails, {banner, window("details")});
        requests.setCallerWindows(shell::Caller::BannerText, {banner, window("text")});
        requests.setCallerWindows(shell::Caller::Shape, {banner, window("shape")});
    }

    QStringList visible() const
    {
        // Names follow the order of creation, not the order in which the windows were shown.
        QStringList names;
        for (const auto &w : windows)
            if (w->isVisible())
                names << w->objectName();
        return names;
    }
};

QStringList names(const QList<QWidget *> &windows)
{
    QStringList result;
    for (QWidget *w : windows)
        result << w->objectName();
    return result;
}

} // namespace

class TestColourRequest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowsShownAgain_data();
    void windowsShownAgain();
    void screenPickHidesTheCallerAndReturnsToIt();
    void otherPickersLeaveTheCallerVisible();
    void wantedSideLocksTheOther_data();
    void wantedSideLocksTheOther();
    void quickColourOpensTheDialogWithTheWantedColour();
    void handBackCallsEveryListenerThatLives();
};

void TestColourRequest::windowsShownAgain_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("main window") << 1 << QStringList{"main"};
    QTest::newRow("icons") << 2 << QStringList{"main", "icons"};
    QTest::newRow("buttons") << 3 << QStringList{"main", "buttons"};
    QTest::newRow("coloured font") << 4 << QStringList{"main", "font"};
    QTest::newRow("banner details") << 5 << QStringList{"main", "banner", "details"};
    QTest::newRow("banner text") << 6 << QStringList{"main", "banner", "text"};
    QTest::newRow("shape") << 7 << QStringList{"main", "banner", "shape"};
    // 9 matches no caller and 0 means none; both still bring back the main window, so the program
    // is not left without one.
    QTest::newRow("unknown") << 9 << QStringList{"main"};
    QTest::newRow("none") << 0 << QStringList{"main"};
}

void TestColourRequest::windowsShownAgain()
{
    QFETCH(int, code);
    QFETCH(QStringList, shown);
    Program program;
    QCOMPARE(names(program.context.requests.windowsShownAgain(shell::Caller(code))), shown);
}

void TestColourRequest::screenPickHidesTheCallerAndReturnsToIt()
{
    testing::ScriptedPlatform platform;
    Program program;
    for (const auto &w : program.windows)
        if (QStringList{"main", "banner", "text", "font"}.contains(w->objectName()))
            w->show();

    // The main window and both windows of BannerText go out of the way of the pick; "font" belongs
    // to another caller and stays.
    QVERIFY(program.context.requests.showPicker(ColourSource::Screen, shell::Caller::BannerText));
    QCOMPARE(program.context.requests.screenPickCaller(), shell::Caller::BannerText);
    QCOMPARE(program.visible(), (QStringList{"screen", "font"}));

    program.context.requests.returnFromScreenPicker();
    // The return shows the caller's windows but does not hide the picker, so "screen" is still in
    // the list.
    QCOMPARE(program.visible(), (QStringList{"main", "screen", "font", "banner", "text"}));

    // A window that is gone is left out of the return.
    program.windows.erase(program.windows.begin() + 10); // "text"
    // Erasing the unique_ptr destroyed the window, yet the list set for the caller is unchanged;
    // the request has to notice that one of its windows no longer exists.
    QCOMPARE(names(program.context.requests.windowsShownAgain(shell::Caller::BannerText)),
             (QStringList{"main", "banner"}));
}

void TestColourRequest::otherPickersLeaveTheCallerVisible()
{
    testing::ScriptedPlatform platform;
    Program program;
    program.windows[0]->show();
    // Set beforehand to a different caller than the one below, to show that only a screen pick
    // replaces the remembered caller.
    program.context.requests.setScreenPickCaller(shell::Caller::Icons);
    QVERIFY(program.context.requests.showPicker(ColourSource::HtmlColours, shell::Caller::Buttons));
    QCOMPARE(program.visible(), (QStringList{"main", "names"}));
    QCOMPARE(program.context.requests.screenPickCaller(), shell::Caller::Icons);

    shell::AppContext bare; // no pickers wired
    // With no window set for the source there is nothing to show, and the request reports this by
    // returning false.
    QVERIFY(!bare.requests.showPicker(ColourSource::Colours24, shell::Caller::Buttons));
}

void TestColourRequest::wantedSideLocksTheOther_data()
{
    QTest::addColumn<bool>("wantFore");
    QTest::addColumn<bool>("freeWanted");
    QTest::addColumn<bool>("foreLocked");
    QTest::addColumn<bool>("backLocked");
    // Both locks start set.
    QTest::newRow("foreground") << true << true << false << true;
    QTest::newRow("background") << false << true << true << false;
    // With freeWanted off the wanted side keeps the lock it had, so both stay set.
    QTest::newRow("foreground, one lock only") << true << false << true << true;
}

void TestColourRequest::wantedSideLocksTheOther()
{
    QFETCH(bool, wantFore);
    QFETCH(bool, freeWanted);
    QFETCH(bool, foreLocked);
    QFETCH(bool, backLocked);
    shell::AppContext context;
    // Both start set, so a lock expected to be false must really have been cleared by wantSide.
    context.colours.ForeLocked = context.colours.BackLocked = true;
    context.requests.wantSide(wantFore ? ColourSide::Fore : ColourSide::Back, freeWanted);
    QCOMPARE(context.colours.ForeLocked, foreLocked);
    QCOMPARE(context.colours.BackLocked, backLocked);
}

void TestColourRequest::quickColourOpensTheDialogWithTheWantedColour()
{
    testing::ScriptedPlatform platform;
    // The answer has to be queued before quickColour runs, since the scripted dialog replies from
    // this list.
    platform.dialogs.colourAnswers.push_back({0x123456, true});
    shell::AppContext context;
    const platform::ColourChoice choice = context.requests.quickColour("A8CCF0", nullptr);
    // The text is red, green, blue, while the value has blue in its high byte: A8 CC F0 becomes
    // 0xF0CCA8.
    QCOMPARE(platform.dialogs.colourInitials, QList<platform::ColourValue>{0xF0CCA8});
    QCOMPARE(choice.colour, platform::ColourValue{0x123456});
    QVERIFY(choice.accepted);
}

void TestColourRequest::handBackCallsEveryListenerThatLives()
{
    shell::AppContext context;
    QStringList calls;
    auto first = std::make_unique<QObject>();
    auto second = std::make_unique<QObject>();
    auto third = std::make_unique<QObject>();
    context.requests.onHandBack(first.get(), [&] { calls << "first"; });
    // The QObject passed with each callback sets how long it listens: once that object is
    // destroyed, the callback is no longer called.
    context.requests.onHandBack(second.get(), [&] {
        calls << "second";
        // One that starts listening during a hand-back hears the next one.
        context.requests.onHandBack(third.get(), [&] { calls << "third"; });
    });
    QVERIFY(calls.isEmpty()); // listening takes nothing yet
    context.requests.handBack();
    QCOMPARE(calls, (QStringList{"first", "second"}));
    calls.clear();
    first.reset(); // a window gone hears nothing
    context.requests.handBack();
    // "second" registers "third" again during this round, yet "third" is heard once, from the
    // registration made in the round before.
    QCOMPARE(calls, (QStringList{"second", "third"}));
}

QTEST_MAIN(TestColourRequest)
#include "tst_colourrequest.moc"
