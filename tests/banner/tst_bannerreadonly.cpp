// The fields of the banner dialogs that only show a value (the font name and
// style, the source picture's size and proportions, the shape's type): they
// look read-only, ground in the dialog's colour; they are no Tab stop, so a
// dialog never opens with the focus in one; and keys typed into them change
// nothing.
#include "platform/colourvalue.h"
#include "support/bannerdialogs.h"
#include "support/scripted.h"
#include "support/windowtesting.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using testing::BannerDialogs;

namespace {

enum class Dialog { Text, Image, Shape };

platform::ToolWindow &dialogOf(BannerDialogs &f, Dialog dialog)
{
    switch (dialog) {
    case Dialog::Text:
        return f.text;
    case Dialog::Image:
        return f.image;
    case Dialog::Shape:
        break;
    }
    return f.shape;
}

} // namespace

class TestBannerReadOnly : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void valueFields_data();
    void valueFields();
};

void TestBannerReadOnly::valueFields_data()
{
    QTest::addColumn<Dialog>("dialog");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("entry"); // an entry field of the same dialog
    QTest::newRow("font name") << Dialog::Text << "edNFontName"
                               << "edNFontSize";
    QTest::newRow("font style") << Dialog::Text << "edNFontStyle"
                                << "edNFontSize";
    QTest::newRow("source width") << Dialog::Image << "edPSourceWidth"
                                  << "edPActualWidth";
    QTest::newRow("source height") << Dialog::Image << "edPSourceHEight"
                                   << "edPActualWidth";
    QTest::newRow("source proportions") << Dialog::Image << "edPSourceRatio"
                                        << "edPActualWidth";
    QTest::newRow("image proportions") << Dialog::Image << "edPActualRatio"
                                       << "edPActualWidth";
    QTest::newRow("shape type") << Dialog::Shape << "edQType"
                                << "edQShapeWidth";
}

void TestBannerReadOnly::valueFields()
{
    QFETCH(Dialog, dialog);
    QFETCH(QString, field);
    QFETCH(QString, entry);
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    platform::ToolWindow &window = dialogOf(f, dialog);
    auto *shown = window.findChild<QLineEdit *>(field);
    auto *editable = window.findChild<QLineEdit *>(entry);
    QVERIFY(shown);
    QVERIFY(editable);
    QVERIFY(shown->isReadOnly());
    QVERIFY(!editable->isReadOnly());
    QVERIFY(!(shown->focusPolicy() & Qt::TabFocus));
    // A click still gives it the focus, so that its text can be selected.
    QVERIFY(shown->focusPolicy() & Qt::ClickFocus);

    // Its ground is the dialog's colour; an entry's is not.
    const QColor ground = platform::toQColor(window.windowColour());
    shown->clear();
    const QImage look = shown->grab().toImage();
    QCOMPARE(QColor(look.pixel(look.rect().center())), ground);
    const QString entryText = editable->text();
    editable->clear();
    const QImage entryLook = editable->grab().toImage();
    editable->setText(entryText);
    QVERIFY(QColor(entryLook.pixel(entryLook.rect().center())) != ground);

    QWidget *focusAtOpen = nullptr;
    QString before;
    QString after;
    const int result = testing::runModal(window, [&] {
        focusAtOpen = QApplication::focusWidget();
        shown->setText(QStringLiteral("Ab 12"));
        before = shown->text();
        testing::clickControl(shown);
        shown->setCursorPosition(2);
        QTest::keyClicks(shown, QStringLiteral("9x "));
        for (const int key : {Qt::Key_Backspace, Qt::Key_Delete})
            QTest::keyClick(shown, Qt::Key(key));
        QTest::keyClick(shown, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(shown, Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(shown, Qt::Key_V, Qt::ControlModifier);
        after = shown->text();
    });
    QCOMPARE(result, testing::LeftOpen);
    QVERIFY(focusAtOpen);
    QVERIFY2(focusAtOpen != shown, qPrintable(focusAtOpen->objectName()));
    QCOMPARE(focusAtOpen->window(), &window);
    QCOMPARE(before, QStringLiteral("Ab 12"));
    QCOMPARE(after, before);
}

QTEST_MAIN(TestBannerReadOnly)
#include "tst_bannerreadonly.moc"
