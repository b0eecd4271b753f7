/*
 * Drives entry fields with keys, focus changes, pastes and menu commands, and checks which text
 * they keep, what they refuse and how they report it. Form supplies the window, two fields chained
 * by Enter, a plain field to move to, and a list that collects the refusal messages. Characters
 * are judged by the filter from shell::entryKeyFilter, whose argument chooses between hex digits
 * and plain numbers, while the exit check judges the whole text when the focus leaves.
 * ScriptedPlatform holds the clipboard text and the beep count, and each test creates it before
 * its Form. The window must be active before keys are sent, because much of the behaviour depends
 * on the focus.
 */
#include "platform/entryfield.h"
#include "platform/toolwindow.h"
#include "shell/colourtext.h"
#include "shell/entryfilters.h"
#include "support/scripted.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <memory>

using platform::EntryField;

namespace {

// A window with two colour fields chained by Enter and a plain field.
struct Form {
    // The lambda is called on the spot, which lets the layout be filled in inside a member
    // initialiser. The window precedes the fields because each of them takes window.client() as
    // its parent.
    platform::ToolWindow window{[] {
        platform::WindowLayout l;
        l.width = 300;
        l.height = 200;
        return l;
    }()};
    // One flag serves both fields: Enter going down in a field raises it, and it is lowered when
    // that key comes up or when another key is typed.
    bool enterPressed = false;
    EntryField *first = new EntryField(enterPressed, window.client());
    EntryField *second = new EntryField(enterPressed, window.client());
    QLineEdit *other = new QLineEdit(window.client());
    QStringList messages;

    Form()
    {
        first->setGeometry(10, 10, 80, 20);
        second->setGeometry(10, 40, 80, 20);
        other->setGeometry(10, 70, 80, 20);
        for (EntryField *f : {first, second}) {
            // Both fields start out taking hex digits; tests that need the number filter set it
            // again on first.
            f->setKeyFilter(shell::entryKeyFilter(true));
            f->setMessageSink([this](const QString &m) { messages << m; });
            f->setMaxLength(6);
        }
        // Only first has a successor and an exit check, so leaving second or other is not judged
        // by IsValidHex.
        first->setNextField(second);
        first->setExitCheck([this] { return shell::IsValidHex(first->text()); });
        window.show();
        // Activation may take effect only once events are processed, so each test still waits for
        // the active window before it sets the focus.
        window.activateWindow();
    }
};

} // namespace

class TestEntryField : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typedKeys_data();
    void typedKeys();
    void enterMovesFocusOnRelease();
    void refusedTextOnLeavingBeepsAndKeepsFocus();
    void anotherWindowIsNotLeaving();
    void upperCaseKeepsCaret();
    void editingShortcuts_data();
    void editingShortcuts();
    void refusedPasteLeavesTheField_data();
    void refusedPasteLeavesTheField();
    void contextMenuPasteIsChecked();
    void refusedControlKeyIsNamed();
};

namespace {

// One key combination of a standard editing command on this platform.
QKeyCombination bindingOf(QKeySequence::StandardKey key)
{
    // The first key of the first binding is enough. Where the platform binds nothing to the
    // command, value(0) gives an empty sequence and does not run out of range.
    return QKeySequence::keyBindings(key).value(0)[0];
}

void press(QWidget *field, QKeyCombination key)
{
    QTest::keyClick(field, key.key(), key.keyboardModifiers());
}

} // namespace

void TestEntryField::typedKeys_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    // One message is expected for each refused character, in the order typed.
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("hex digits") << "aF09"
                                << "aF09" << QStringList{};
    // Refusing a character does not stop the typing: "a" goes in, "g" is reported, and "b" still
    // goes in after it.
    QTest::newRow("g refused") << "agb"
                               << "ab" << QStringList{"Invalid letter g"};
    // The message ends in the refused blank itself, hence the two spaces at its end.
    QTest::newRow("blank refused") << "a b"
                                   << "ab" << QStringList{"Invalid letter  "};
    QTest::newRow("hash refused") << "#1"
                                  << "1" << QStringList{"Invalid letter #"};
}

void TestEntryField::typedKeys()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QStringList, messages);
    testing::ScriptedPlatform platform;
    Form form;
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    form.first->setFocus();
    QTest::keyClicks(form.first, typed);
    QCOMPARE(form.first->text(), text);
    QCOMPARE(form.messages, messages);
    // Beeps and messages go together, one of each per refused character.
    QCOMPARE(platform.dialogs.beeps, messages.size());
    // Backspace must get past the filter as an editing key: "aF09" becomes "aF0", and "1" becomes
    // empty.
    QTest::keyClick(form.first, Qt::Key_Backspace);
    QCOMPARE(form.first->text(), text.chopped(1));
}

void TestEntryField::enterMovesFocusOnRelease()
{
    testing::ScriptedPlatform platform;
    Form form;
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    form.first->setFocus();
    QTest::keyClicks(form.first, QStringLiteral("ab"));
    QTest::keyPress(form.first, Qt::Key_Return);
    QVERIFY(form.enterPressed);
    QVERIFY(form.first->hasFocus()); // moves only when the key comes up
    // Enter is neither inserted as a character nor, as the empty message list below shows,
    // reported as a refused one.
    QCOMPARE(form.first->text(), QStringLiteral("ab"));
    QTest::keyRelease(form.first, Qt::Key_Return);
    QVERIFY(!form.enterPressed);
    // The focus can move on because "ab" passes the exit check of first.
    QVERIFY(form.second->hasFocus());
    QVERIFY(form.messages.isEmpty());

    // A key typed after an Enter clears the flag, so its release moves nothing.
    form.enterPressed = true;
    QTest::keyClick(form.second, Qt::Key_A);
    QVERIFY(form.second->hasFocus());
    QVERIFY(!form.enterPressed);
}

void TestEntryField::refusedTextOnLeavingBeepsAndKeepsFocus()
{
    testing::ScriptedPlatform platform;
    Form form;
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    // setText does not go through the key filter, which is how a blank gets into a field that
    // would refuse it when typed.
    form.first->setText(QStringLiteral("12 4")); // pasted, not typed
    form.first->setFocus();
    form.other->setFocus(Qt::TabFocusReason);
    // The beep is due as soon as the focus is moved away, while the return of the focus is given
    // time below.
    QCOMPARE(platform.dialogs.beeps, 1);
    QTRY_VERIFY(form.first->hasFocus());
    QCOMPARE(form.first->text(), QStringLiteral("12 4"));

    form.first->setText(QStringLiteral("1234"));
    form.other->setFocus(Qt::TabFocusReason);
    // Lets a pending return of the focus take place before hasFocus is read; without the wait, a
    // wrongly refused "1234" could go unnoticed.
    QTest::qWait(20);
    QVERIFY(form.other->hasFocus());
    // The count runs over the whole test, so 1 means that the second leave added no beep.
    QCOMPARE(platform.dialogs.beeps, 1);
}

void TestEntryField::anotherWindowIsNotLeaving()
{
    testing::ScriptedPlatform platform;
    Form form;
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    // Not hex, so a move to another field of the same window would be refused with a beep. That
    // makes the zero at the end meaningful.
    form.first->setText(QStringLiteral("xyz"));
    form.first->setFocus();
    platform::WindowLayout otherLayout;
    otherLayout.width = 200;
    otherLayout.height = 100;
    platform::ToolWindow elsewhere{otherLayout};
    auto *field = new QLineEdit(elsewhere.client());
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    field->setFocus();
    // Gives a late focus change or beep time to show before the count is read.
    QTest::qWait(20);
    QCOMPARE(platform.dialogs.beeps, 0);
}

void TestEntryField::upperCaseKeepsCaret()
{
    testing::ScriptedPlatform platform;
    Form form;
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    form.first->setUpperCase(true);
    form.first->setFocus();
    QTest::keyClicks(form.first, QStringLiteral("abcd"));
    // Puts the caret inside the text, where a lost position shows: "e" goes in between "AB" and
    // "CD", so the caret belongs at 3, whereas rewriting the text with a plain setText would leave
    // it at the end, 5.
    form.first->setCursorPosition(2);
    QTest::keyClicks(form.first, QStringLiteral("e"));
    QCOMPARE(form.first->text(), QStringLiteral("ABECD"));
    QCOMPARE(form.first->cursorPosition(), 3);
}

// Every field kind takes the editing shortcuts as commands, not characters:
// nothing refused, no beep, the text and the clipboard as a person expects.
void TestEntryField::editingShortcuts_data()
{
    using K = QKeySequence::StandardKey;
    QTest::addColumn<bool>("hexMode");
    // StandardKey values kept as plain integers; the test casts them back before it looks up their
    // keys.
    QTest::addColumn<QList<int>>("commands");
    QTest::addColumn<QString>("typedAfter");
    QTest::addColumn<QString>("clipboardBefore");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboardAfter");
    // Every row is made once for each filter, and the kind at the front keeps the names apart, as
    // in "colour copy" and "number copy".
    for (const bool hex : {true, false}) {
        const char *kind = hex ? "colour" : "number";
        const auto row = [&](const char *name) {
            return &QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(kind, name)));
        };
        *row("select all, then typing replaces") << hex << QList<int>{K::SelectAll} << "3"
                                                 << ""
                                                 << "3"
                                                 << "";
        *row("copy") << hex << QList<int>{K::SelectAll, K::Copy} << ""
                     << ""
                     << "12"
                     << "12";
        *row("cut") << hex << QList<int>{K::SelectAll, K::Cut} << ""
                    << ""
                    << ""
                    << "12";
        *row("paste") << hex << QList<int>{K::Paste} << ""
                      << "34"
                      << "1234"
                      << "34";
        *row("paste over selection") << hex << QList<int>{K::SelectAll, K::Paste} << ""
                                     << "5"
                                     << "5"
                                     << "5";
        *row("undo") << hex << QList<int>{K::Undo} << ""
                     << ""
                     << ""
                     << "";
        *row("undo, redo") << hex << QList<int>{K::Undo, K::Redo} << ""
                           << ""
                           << "12"
                           << "";
    }
}

// Each row starts from a typed "12", runs its commands, then types what is left. With "34" on the
// clipboard, Paste at the caret gives "1234"; with "5" there, SelectAll and Paste leave just "5".
// One Undo empties the field, so the two typed digits count as a single step.
void TestEntryField::editingShortcuts()
{
    QFETCH(bool, hexMode);
    QFETCH(QList<int>, commands);
    QFETCH(QString, typedAfter);
    QFETCH(QString, clipboardBefore);
    QFETCH(QString, text);
    QFETCH(QString, clipboardAfter);
    testing::ScriptedPlatform platform;
    // The same string is what a paste reads and what a copy or cut writes, so it is set before the
    // commands and compared after them.
    platform.clipboard.copiedText = clipboardBefore;
    Form form;
    form.first->setKeyFilter(shell::entryKeyFilter(hexMode));
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    form.first->setFocus();
    QTest::keyClicks(form.first, QStringLiteral("12"));
    for (const int command : commands)
        press(form.first, bindingOf(static_cast<QKeySequence::StandardKey>(command)));
    QTest::keyClicks(form.first, typedAfter);
    QCOMPARE(form.first->text(), text);
    QCOMPARE(platform.clipboard.copiedText, clipboardAfter);
    // A shortcut that reached the filter as a character would leave a message here and a beep
    // below.
    QCOMPARE(form.messages, QStringList{});
    QCOMPARE(platform.dialogs.beeps, 0);
}

// The keys as the old layer's people typed them, whatever the platform's
// own bindings add.
void TestEntryField::refusedPasteLeavesTheField_data()
{
    QTest::addColumn<bool>("hexMode");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("message");
    QTest::newRow("colour, a letter past f") << true << "1g2"
                                             << "Invalid letter g";
    QTest::newRow("colour, a blank") << true << "a b"
                                     << "Invalid letter  ";
    // A tab has no visible form, so the message gives its name, whereas the blank above appears as
    // itself.
    QTest::newRow("colour, a tab") << true << "a\tb"
                                   << "Invalid letter Tab";
    // "1" alone would be welcome, yet it must not go in either: a paste is taken whole or not at
    // all.
    QTest::newRow("number, a hex digit") << false << "1a"
                                         << "Invalid letter a";
    QTest::newRow("number, a hash") << false << "#12"
                                    << "Invalid letter #";
}

void TestEntryField::refusedPasteLeavesTheField()
{
    QFETCH(bool, hexMode);
    QFETCH(QString, pasted);
    QFETCH(QString, message);
    testing::ScriptedPlatform platform;
    platform.clipboard.copiedText = pasted;
    Form form;
    form.first->setKeyFilter(shell::entryKeyFilter(hexMode));
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    form.first->setFocus();
    QTest::keyClicks(form.first, QStringLiteral("12"));
    QTest::keyClick(form.first, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form.first->text(), QStringLiteral("12"));
    // The caret stays behind the typed "12", so the refused paste has not moved it.
    QCOMPARE(form.first->cursorPosition(), 2);
    QCOMPARE(form.messages, QStringList{message});
    QCOMPARE(platform.dialogs.beeps, 1);
}

// The field's own menu pastes through the same check, and copies to the
// clipboard the platform gives.
void TestEntryField::contextMenuPasteIsChecked()
{
    testing::ScriptedPlatform platform;
    Form form;
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    form.first->setFocus();
    QTest::keyClicks(form.first, QStringLiteral("ab"));
    const auto trigger = [&form](const char *name) {
        // Built anew for every command, so that its entries reflect the present selection and
        // clipboard. The caller owns the menu, and the unique_ptr deletes it after the command has
        // run.
        const std::unique_ptr<QMenu> menu(form.first->createEntryMenu());
        // Looked up by object name, so the wording of the menu does not matter.
        QAction *action = menu->findChild<QAction *>(QLatin1String(name));
        QVERIFY(action);
        QVERIFY(action->isEnabled());
        action->trigger();
    };
    platform.clipboard.copiedText = QStringLiteral("zz");
    trigger("edit-paste");
    QCOMPARE(form.first->text(), QStringLiteral("ab"));
    // Two bad letters give one message: the check stops at the first of them.
    QCOMPARE(form.messages, QStringList{QStringLiteral("Invalid letter z")});
    platform.clipboard.copiedText = QStringLiteral("c1");
    trigger("edit-paste");
    QCOMPARE(form.first->text(), QStringLiteral("abc1"));
    // Copy needs a selection; without one the entry would be disabled and the isEnabled check in
    // trigger would fail.
    form.first->selectAll();
    trigger("edit-copy");
    QCOMPARE(platform.clipboard.copiedText, QStringLiteral("abc1"));
    // Only the refused "zz" beeped; the accepted paste and the copy were silent.
    QCOMPARE(platform.dialogs.beeps, 1);
}

// A control key that is no editing command is refused by name, never as a
// box, and leaves the text; the editing command typed next is still taken.
void TestEntryField::refusedControlKeyIsNamed()
{
    testing::ScriptedPlatform platform;
    Form form;
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    form.first->setFocus();
    QTest::keyClick(form.first, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(form.first->text(), QString());
    QCOMPARE(form.messages, QStringList{QStringLiteral("Invalid letter Ctrl+B")});
    QTest::keyClicks(form.first, QStringLiteral("12"));
    QTest::keyClick(form.first, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(form.first->text(), QStringLiteral("12"));
    // The list is not cleared between the two refusals, so the same message stands in it twice.
    QCOMPARE(form.messages, QStringList(2, QStringLiteral("Invalid letter Ctrl+B")));
    // Shows that a refused key leaves no state behind: SelectAll still selects "12", and "3"
    // replaces it.
    press(form.first, bindingOf(QKeySequence::SelectAll));
    QTest::keyClicks(form.first, QStringLiteral("3"));
    QCOMPARE(form.first->text(), QStringLiteral("3"));
    QCOMPARE(form.messages.size(), 2);
}

QTEST_MAIN(TestEntryField)
#include "tst_entryfield.moc"
