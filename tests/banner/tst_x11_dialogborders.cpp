// The program's modal dialogs as the window manager sees them: dialog windows
// whose title bar offers closing and moving only, as the toolkit's own
// dialogs do; never minimise or maximise.
#include "imagetools/JPEGSelect.h"
#include "support/bannerdialogs.h"
#include "support/windowtesting.h"

#include <QDialog>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

// One property of a window as xprop prints it, after its name.
QString windowProperty(const QWidget &window, const char *name)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window.winId()),
                                          QStringLiteral("-notype"), QString::fromLatin1(name)});
    if (!xprop.waitForFinished(testing::XServerWaitMs))
        return {};
    const QString line = QString::fromLocal8Bit(xprop.readAllStandardOutput()).trimmed();
    const qsizetype equals = line.indexOf(u'=');
    return equals < 0 ? QString() : line.mid(equals + 1).trimmed();
}

QStringList listProperty(const QWidget &window, const char *name)
{
    QStringList items = windowProperty(window, name).split(u',', Qt::SkipEmptyParts);
    for (QString &item : items)
        item = item.trimmed();
    return items;
}

// _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
constexpr unsigned MwmHintsFunctions = 1;
constexpr unsigned MwmFuncResize = 2, MwmFuncMove = 4, MwmFuncMinimize = 8, MwmFuncMaximize = 16,
                   MwmFuncClose = 32;

bool managedByOpenbox()
{
    return qEnvironmentVariable("TOLVARO_WM") == QLatin1String("openbox");
}

} // namespace

class TestDialogBorders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void modalDialogsCloseButNeverMinimise_data();
    void modalDialogsCloseButNeverMinimise();
};

void TestDialogBorders::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
        QSKIP("xprop is not installed (scripts/setup.sh installs x11-utils)");
}

void TestDialogBorders::modalDialogsCloseButNeverMinimise_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("Banner details") << 0;
    QTest::newRow("Text properties") << 1;
    QTest::newRow("Image details") << 2;
    QTest::newRow("Shapes attributes") << 3;
    QTest::newRow("JPEG Compression") << 4;
}

void TestDialogBorders::modalDialogsCloseButNeverMinimise()
{
    QFETCH(int, which);
    testing::BannerDialogs f;
    imagetools::TfoRJPEG jpeg(f.context);
    f.bannerWindow.showTool();
    QVERIFY(QTest::qWaitForWindowExposed(&f.bannerWindow, testing::XServerWaitMs));
    platform::ToolWindow *const dialogs[] = {&f.details, &f.text, &f.image, &f.shape, &jpeg};
    platform::ToolWindow &dialog = *dialogs[which];
    // The toolkit's own dialog of a fixed size, beside it, as the peer.
    QDialog peer(&f.bannerWindow);
    peer.setFixedSize(200, 100);
    for (QWidget *w : {static_cast<QWidget *>(&dialog), static_cast<QWidget *>(&peer)}) {
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w, testing::XServerWaitMs));
    }

    const QStringList type = listProperty(dialog, "_NET_WM_WINDOW_TYPE");
    QVERIFY(!type.isEmpty());
    QCOMPARE(type.first(), QStringLiteral("_NET_WM_WINDOW_TYPE_DIALOG"));

    const QStringList motif = listProperty(dialog, "_MOTIF_WM_HINTS");
    QCOMPARE(motif.size(), 5);
    bool read = false;
    const unsigned flags = motif[0].toUInt(&read, 16);
    QVERIFY(read);
    const unsigned functions = motif[1].toUInt(&read, 16);
    QVERIFY(read);
    // The functions are named, not left to the manager's defaults.
    QVERIFY(flags & MwmHintsFunctions);
    QCOMPARE(functions, MwmFuncClose | MwmFuncMove | MwmFuncResize);
    QVERIFY(!(functions & (MwmFuncMinimize | MwmFuncMaximize)));
    QCOMPARE(motif, listProperty(peer, "_MOTIF_WM_HINTS"));

    if (!managedByOpenbox())
        return;
    // What the manager then offers: the same as for the toolkit's dialog,
    // with closing and without maximising.
    QStringList actions;
    QVERIFY(QTest::qWaitFor(
        [&] {
            actions = listProperty(dialog, "_NET_WM_ALLOWED_ACTIONS");
            return !actions.isEmpty();
        },
        testing::XServerWaitMs));
    QVERIFY(actions.contains(QStringLiteral("_NET_WM_ACTION_CLOSE")));
    QVERIFY(!actions.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE_HORZ")));
    QVERIFY(!actions.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE_VERT")));
    QStringList peerActions;
    QVERIFY(QTest::qWaitFor(
        [&] {
            peerActions = listProperty(peer, "_NET_WM_ALLOWED_ACTIONS");
            return !peerActions.isEmpty();
        },
        testing::XServerWaitMs));
    QCOMPARE(actions, peerActions);
}

QTEST_MAIN(TestDialogBorders)
#include "tst_x11_dialogborders.moc"
