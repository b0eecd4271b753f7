#include "platform/toolwindow.h"
#include "shell/Startform.h"
#include "shell/pickerreturn.h"
#include "support/windowtesting.h"

#include <QTest>

class TestPickerReturn : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowsShownAgain_data();
    void windowsShownAgain();
};

void TestPickerReturn::windowsShownAgain_data()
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
    // Codes that belong to no caller still bring back the main window, so the list is not empty.
    QTest::newRow("unknown") << 9 << QStringList{"main"};
    QTest::newRow("none") << 0 << QStringList{"main"};
}

void TestPickerReturn::windowsShownAgain()
{
    QFETCH(int, code);
    QFETCH(QStringList, shown);
    shell::AppContext context;
    shell::Tfo1Start main(context);
    // The result is compared by object name, so the real window needs the name that the rows use.
    main.setObjectName(QStringLiteral("main"));
    testing::StandInWindows tools;
    shell::AppWindows &w = context.windows;
    w.fo1Start = &main;
    w.fo8Icons = tools.add("icons");
    w.foEButtons = tools.add("buttons");
    w.foKColourFont = tools.add("font");
    w.foLBanner = tools.add("banner");
    w.foMBannerDetails = tools.add("details");
    w.foNBannerText = tools.add("text");
    w.foQShape = tools.add("shape");
    QStringList names;
    for (QWidget *window : shell::windowsForPickerCaller(w, code))
        names << window->objectName();
    QCOMPARE(names, shown);

    w.foLBanner = nullptr; // a window not built is left out
    // Codes 5 to 7 give three windows with the banner among them, so two remain without it. The
    // other codes do not list the banner.
    if (code >= 5 && code <= 7)
        QCOMPARE(shell::windowsForPickerCaller(w, code).size(), 2);
}

QTEST_MAIN(TestPickerReturn)
#include "tst_pickerreturn.moc"
