#include "platform/entryfield.h"
#include "platform/toolwindow.h"
#include "shell/colourtext.h"
#include "shell/entryfilters.h"
#include "support/scripted.h"

#include <QLineEdit>
#include <QTest>

using platform::EntryField;

namespace {

// A window with two colour fields chained by Enter and a plain field.
struct Form {
    platform::ToolWindow window{[] {
        platform::WindowLayout l;
        l.width = 300;
        l.height = 200;
        return l;
    }()};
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
            f->setKeyFilter(shell::entryKeyFilter(true));
            f->setMessageSink([this](const QString &m) { messages << m; });
            f->setMaxLength(6);
        }
        first->setNextField(second);
        first->setExitCheck([this] { return shell::IsValidHex(first->text()); });
        window.show();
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
};

void TestEntryField::typedKeys_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("hex digits") << "aF09"
                                << "aF09" << QStringList{};
    QTest::newRow("g refused") << "agb"
                               << "ab" << QStringList{"Invalid letter g"};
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
    QCOMPARE(platform.dialogs.beeps, messages.size());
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
    QCOMPARE(form.first->text(), QStringLiteral("ab"));
    QTest::keyRelease(form.first, Qt::Key_Return);
    QVERIFY(!form.enterPressed);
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
    form.first->setText(QStringLiteral("12 4")); // pasted, not typed
    form.first->setFocus();
    form.other->setFocus(Qt::TabFocusReason);
    QCOMPARE(platform.dialogs.beeps, 1);
    QTRY_VERIFY(form.first->hasFocus());
    QCOMPARE(form.first->text(), QStringLiteral("12 4"));

    form.first->setText(QStringLiteral("1234"));
    form.other->setFocus(Qt::TabFocusReason);
    QTest::qWait(20);
    QVERIFY(form.other->hasFocus());
    QCOMPARE(platform.dialogs.beeps, 1);
}

void TestEntryField::anotherWindowIsNotLeaving()
{
    testing::ScriptedPlatform platform;
    Form form;
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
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
    form.first->setCursorPosition(2);
    QTest::keyClicks(form.first, QStringLiteral("e"));
    QCOMPARE(form.first->text(), QStringLiteral("ABECD"));
    QCOMPARE(form.first->cursorPosition(), 3);
}

QTEST_MAIN(TestEntryField)
#include "tst_entryfield.moc"
