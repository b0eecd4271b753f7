// How the platform layer dresses a dialog: the words of the Motif hints a
// dialog without title-bar buttons writes (the values the Motif window
// manager defined: functions 1, decorations 2; resize 2, move 4; border 2,
// resize handle 4, title 8), and the ground of a read-only field, which
// follows its window's colour and turns back into an entry's when the field
// is made editable.
#include "platform/controls.h"
#include "platform/toolwindow.h"
#include "platform/windowframe.h"

#include <QLineEdit>
#include <QTest>

class TestDialogLook : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void frameHints_data();
    void frameHints();
    void readOnlyGround();
};

void TestDialogLook::frameHints_data()
{
    QTest::addColumn<bool>("resizable");
    QTest::addColumn<QList<quint32>>("words");
    QTest::newRow("fixed: move; border and title") << false << QList<quint32>{3, 4, 10, 0, 0};
    QTest::newRow("resizable: move and resize; border, handle and title")
        << true << QList<quint32>{3, 6, 14, 0, 0};
}

void TestDialogLook::frameHints()
{
    QFETCH(bool, resizable);
    QFETCH(QList<quint32>, words);
    const platform::MotifHints hints = platform::dialogFrameHints(resizable);
    QCOMPARE((QList<quint32>{hints.flags, hints.functions, hints.decorations, hints.inputMode,
                             hints.status}),
             words);
}

namespace {

QColor groundOf(QLineEdit *field)
{
    const QImage look = field->grab().toImage();
    return look.pixelColor(look.rect().center());
}

} // namespace

void TestDialogLook::readOnlyGround()
{
    platform::WindowLayout layout;
    layout.width = 200;
    layout.height = 100;
    layout.colour = 0x00C0FF; // an orange, 0x00BBGGRR
    platform::ToolWindow window(layout);
    QLineEdit *shown = platform::addField(window.client(), {10, 10, 60, 21}, true);
    QLineEdit *entry = platform::addField(window.client(), {10, 40, 60, 21}, false);
    const QColor entryGround = groundOf(entry);
    QCOMPARE(groundOf(shown), QColor(0xFF, 0xC0, 0x00));
    QVERIFY(entryGround != QColor(0xFF, 0xC0, 0x00));

    window.setWindowColour(0x808000); // teal
    QCOMPARE(groundOf(shown), QColor(0x00, 0x80, 0x80));

    shown->setReadOnly(false);
    QCOMPARE(groundOf(shown), entryGround);
    shown->setReadOnly(true);
    QCOMPARE(groundOf(shown), QColor(0x00, 0x80, 0x80));
}

QTEST_MAIN(TestDialogLook)
#include "tst_dialoglook.moc"
