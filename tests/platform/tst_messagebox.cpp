/*
 * Checks the boxes that platform::makeMessageBox builds: room for the caption, wrapping of long
 * text, and the standard buttons that stand for each button set. The tables carry the button sets
 * as int, and the tests cast them back to the enum before building a box. The width tests show the
 * box and wait until it is exposed, because its layout settles the width only then; the button
 * test reads the box without showing it.
 */
#include "platform/messagebox.h"

#include <QFontMetrics>
#include <QMessageBox>
#include <QTest>

class TestMessageBox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void captionShowsWhole_data();
    void captionShowsWhole();
    void longTextStillWraps();
    void buttonsOffered_data();
    void buttonsOffered();
};

void TestMessageBox::captionShowsWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("buttons");
    QTest::newRow("path, extension refused")
        << "/tmp/a.b.bmp"
        << "Invalid file extension" << int(platform::MessageButtons::Ok);
    // The text is far narrower than the caption here, so a box sized by its text alone would cut
    // the caption off.
    QTest::newRow("short path, long caption")
        << "x.ico"
        << "No icons were found in the chosen file, try another one"
        << int(platform::MessageButtons::Ok);
    QTest::newRow("ok and cancel")
        << "a"
        << "Open existing banner" << int(platform::MessageButtons::OkCancel);
}

// The caption's own width in the title-bar font, and room for the window
// manager's icon and buttons, fit in the box.
void TestMessageBox::captionShowsWhole()
{
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QFETCH(int, buttons);
    const auto box = platform::makeMessageBox(
        text, caption, static_cast<platform::MessageButtons>(buttons), nullptr);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    const int captionText = QFontMetrics(platform::titleBarFont()).horizontalAdvance(caption);
    // The room is three places of 24 pixels: a caption 200 pixels wide asks for a box of at least
    // 272.
    QVERIFY2(
        box->width() >= captionText + 3 * 24,
        qPrintable(QStringLiteral("box %1 wide, caption %2").arg(box->width()).arg(captionText)));
    QCOMPARE(box->windowTitle(), caption);
    QCOMPARE(box->text(), text);
}

// A long text keeps the box's usual wrapping: the strut only holds it open.
void TestMessageBox::longTextStillWraps()
{
    // A thousand characters, with a blank after every fourth so that the text can break.
    const QString text = QStringLiteral("word ").repeated(200);
    const auto box =
        platform::makeMessageBox(text, QStringLiteral("Hi"), platform::MessageButtons::Ok, nullptr);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    // Compared with the width of the whole text on a single line, which a box that did not wrap
    // would need.
    QVERIFY(box->width() < QFontMetrics(box->font()).horizontalAdvance(text));
}

void TestMessageBox::buttonsOffered_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("offered");
    QTest::newRow("ok") << int(platform::MessageButtons::Ok) << int(QMessageBox::Ok);
    QTest::newRow("ok and cancel")
        << int(platform::MessageButtons::OkCancel) << int(QMessageBox::Ok | QMessageBox::Cancel);
    QTest::newRow("save, discard and cancel")
        << int(platform::MessageButtons::SaveDiscardCancel)
        << int(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
}

void TestMessageBox::buttonsOffered()
{
    QFETCH(int, buttons);
    QFETCH(int, offered);
    const auto box =
        platform::makeMessageBox(QStringLiteral("a"), QStringLiteral("b"),
                                 static_cast<platform::MessageButtons>(buttons), nullptr);
    // The flags are compared as one number, so an extra button fails the row just as a missing one
    // does.
    QCOMPARE(int(box->standardButtons()), offered);
}

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
