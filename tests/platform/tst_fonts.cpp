#include "platform/fonts.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

// The faces the layouts name, drawn by installed families at the pixel sizes
// the layouts were measured in.
class TestFonts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pixelSizes_data();
    void pixelSizes();
    void windowFontIsInstalledAndHinted();
    void menusAndDialogsTakeTheWindowFont();
};

void TestFonts::pixelSizes_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("installed");
    QTest::addColumn<int>("pixels");
    // The windows' face runs narrower than its substitute: a pixel smaller.
    QTest::newRow("MS Sans Serif 8") << "MS Sans Serif" << 8 << "Liberation Sans" << 10;
    QTest::newRow("ms sans serif, any case") << "ms sans serif" << 8 << "Liberation Sans" << 10;
    // Metric twins keep 96 / 72 pixels a point.
    QTest::newRow("Arial 8") << "Arial" << 8 << "Liberation Sans" << 11;
    QTest::newRow("Times New Roman 12") << "Times New Roman" << 12 << "Liberation Serif" << 16;
    QTest::newRow("Courier New 10") << "Courier New" << 10 << "Liberation Mono" << 13;
    QTest::newRow("a family of this desktop") << "DejaVu Sans" << 9 << "DejaVu Sans" << 12;
    QTest::newRow("never below a pixel") << "MS Sans Serif" << 0 << "Liberation Sans" << 1;
}

void TestFonts::pixelSizes()
{
    QFETCH(QString, family);
    QFETCH(int, points);
    QFETCH(QString, installed);
    QFETCH(int, pixels);
    QCOMPARE(platform::layoutPixelSize(family, points), pixels);
    const QFont font = platform::pointFont(family, points);
    QCOMPARE(font.family(), installed);
    // In pixels, so a screen of another resolution does not grow the text
    // out of its controls.
    QCOMPARE(font.pixelSize(), pixels);
    QCOMPARE(font.pointSize(), -1);
}

void TestFonts::windowFontIsInstalledAndHinted()
{
    const QFont font = platform::pointFont(QStringLiteral("MS Sans Serif"), 8);
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(font.hintingPreference(), QFont::PreferVerticalHinting);
    // As tall as the old face's 13-pixel line at most, so rows 13 pixels
    // apart keep apart.
    QVERIFY(QFontMetrics(font).height() <= 13);
}

// Installed, the windows' font is the application's, for every kind of
// widget; the title bars keep the desktop's font.
void TestFonts::menusAndDialogsTakeTheWindowFont()
{
    const QFont titleBars = QApplication::font("QMdiSubWindowTitleBar");
    platform::installProgramFont();
    for (const char *kind : {"QMenu", "QMessageBox", "QFileDialog", "QTipLabel", "QWidget"}) {
        const QFontInfo font(QApplication::font(kind));
        QCOMPARE(font.family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(font.pixelSize(), 10);
    }
    QCOMPARE(platform::desktopTitleBarFont(), titleBars);
    // A second install keeps the desktop's font, not the program's.
    platform::installProgramFont();
    QCOMPARE(platform::desktopTitleBarFont(), titleBars);
}

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
