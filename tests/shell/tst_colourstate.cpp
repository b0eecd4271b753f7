/*
 * Checks SharedColours, which holds a foreground and a background colour, a saved copy of each and
 * a lock for each side. The tests set colours from hex text and follow them through commit, which
 * saves them, and restore, which brings the saved ones back. A table then covers which mouse
 * button is refused while a side is locked.
 */
#include "shell/colourrequest.h"
#include "shell/colourstate.h"

#include <QTest>

using shell::MouseSide;
using shell::SharedColours;

class TestColourState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void freshStartDefaults();
    void hexIsMadeFromTheComponents();
    void cancelReturnsToCommitted();
    void commitClearsLocksAndSaves();
    void lockRefusals_data();
    void lockRefusals();
};

void TestColourState::freshStartDefaults()
{
    SharedColours c;
    // The state is disturbed first, so the checks below show that SetDefaults overwrites it and
    // not just that a new object starts out this way.
    c.SetFore(QStringLiteral("123456"));
    c.ForeLocked = true;
    c.SetDefaults();
    QCOMPARE(c.ForeColourHex(), QStringLiteral("EE88EE"));
    QCOMPARE(c.Fore().red, 238);
    QCOMPARE(c.Fore().green, 136);
    QCOMPARE(c.Fore().blue, 238);
    QCOMPARE(c.BackColourHex(), QStringLiteral("FFEBD7"));
    QCOMPARE(c.Back().red, 255);
    QCOMPARE(c.Back().green, 235);
    QCOMPARE(c.Back().blue, 215);
    // The defaults are saved as well, so a cancel before any commit has colours to return to.
    QCOMPARE(c.SavedForeHex(), QStringLiteral("EE88EE"));
    QCOMPARE(c.SavedBackHex(), QStringLiteral("FFEBD7"));
    QVERIFY(!c.ForeLocked);
    QVERIFY(!c.BackLocked);
    QVERIFY(!c.PickCancelled);
    // Nobody waits for the screen picker at the start.
    shell::AppServices services;
    const shell::ColourRequests requests(c, services);
    QCOMPARE(int(requests.screenPickCaller()), 0);
}

void TestColourState::hexIsMadeFromTheComponents()
{
    SharedColours c;
    c.SetFore(QStringLiteral("0a0b0c"));
    QCOMPARE(c.Fore().red, 10);
    QCOMPARE(c.Fore().green, 11);
    QCOMPARE(c.Fore().blue, 12);
    // The text is made from the components: upper case, six digits.
    QCOMPARE(c.ForeColourHex(), QStringLiteral("0A0B0C"));
    // Red sits in the low byte and blue in the high one, the reverse of the hex text: 0A0B0C
    // becomes 0x0C0B0A.
    QCOMPARE(c.foreValue(), platform::ColourValue(0x0C0B0A));
    c.SetBack(QStringLiteral("FF0000"));
    QCOMPARE(c.Back().red, 255);
    QCOMPARE(c.Back().green, 0);
    // A short or broken pair reads as the digits before it.
    c.SetBack(QStringLiteral("1"));
    // The single digit gives red 1, written 01 and not 10; the missing green and blue pairs read
    // as 0.
    QCOMPARE(c.BackColourHex(), QStringLiteral("010000"));
}

void TestColourState::cancelReturnsToCommitted()
{
    SharedColours c;
    c.SetDefaults();
    c.BackLocked = true;
    c.SetFore(QStringLiteral("FF0000"));
    c.SetBack(QStringLiteral("00FF00"));
    // SetFore and SetBack changed only the current colours; the saved pair still holds the
    // defaults and is copied back.
    c.RestoreSavedColours();
    QCOMPARE(c.ForeColourHex(), QStringLiteral("EE88EE"));
    QCOMPARE(c.Fore().red, 238);
    QCOMPARE(c.BackColourHex(), QStringLiteral("FFEBD7"));
    QCOMPARE(c.Back().green, 235);
    QVERIFY2(c.BackLocked, "a cancel leaves the locks as they are");
}

void TestColourState::commitClearsLocksAndSaves()
{
    SharedColours c;
    c.SetDefaults();
    c.ForeLocked = true;
    c.BackLocked = true;
    c.SetFore(QStringLiteral("112233"));
    c.CommitColours();
    QVERIFY(!c.ForeLocked);
    QVERIFY(!c.BackLocked);
    QCOMPARE(c.SavedForeHex(), QStringLiteral("112233"));
    // An uncommitted change after the commit: the restore must give 112233, the committed colour,
    // and not the default EE88EE.
    c.SetFore(QStringLiteral("445566"));
    c.RestoreSavedColours();
    QCOMPARE(c.ForeColourHex(), QStringLiteral("112233"));
}

void TestColourState::lockRefusals_data()
{
    QTest::addColumn<bool>("foreLocked");
    QTest::addColumn<bool>("backLocked");
    QTest::addColumn<bool>("leftButton");
    QTest::addColumn<QString>("refusal");
    const QString useRight = QStringLiteral("Selecting background - use right button");
    const QString useLeft = QStringLiteral("Selecting foreground - use left button");
    QTest::newRow("unlocked left") << false << false << true << QString();
    QTest::newRow("unlocked right") << false << false << false << QString();
    // The left button picks the foreground, so with that side locked it is refused and the message
    // points to the right button; the back lock mirrors this.
    QTest::newRow("fore locked left") << true << false << true << useRight;
    QTest::newRow("fore locked right") << true << false << false << QString();
    QTest::newRow("back locked right") << false << true << false << useLeft;
    QTest::newRow("back locked left") << false << true << true << QString();
}

void TestColourState::lockRefusals()
{
    QFETCH(bool, foreLocked);
    QFETCH(bool, backLocked);
    QFETCH(bool, leftButton);
    QFETCH(QString, refusal);
    SharedColours c;
    c.ForeLocked = foreLocked;
    c.BackLocked = backLocked;
    QCOMPARE(c.LockRefusal(leftButton ? MouseSide::Left : MouseSide::Right), refusal);
}

// Starts no application object: the colour state is tested without widgets or an event loop.
QTEST_APPLESS_MAIN(TestColourState)
#include "tst_colourstate.moc"
