// The frame the banner dialogs ask the window manager for, read back from
// the X server with xprop as any other client sees it: a border and a
// caption, to be moved but neither resized, minimised, maximised nor closed
// from the title bar (the Motif hints), the dialog window type, and the
// banner window as the window the dialog belongs to. With a manager running
// (openbox), the actions it then allows leave out resizing and maximising.
#include "support/bannerdialogs.h"
#include "support/scripted.h"
#include "support/windowtesting.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

using platform::mrCancel;
using testing::BannerDialogs;
using testing::Dialog;
using testing::dialogOf;
namespace {

// What xprop prints after the "=" or ":" of one property of a window; empty
// when the window has no such property.
QString propertyText(WId window, const char *property)
{
    QProcess xprop;
    xprop.start(QStandardPaths::findExecutable(QStringLiteral("xprop")),
                {QStringLiteral("-id"), QString::number(window), QString::fromLatin1(property)});
    if (!xprop.waitForFinished(testing::XServerWaitMs) || xprop.exitCode() != 0)
        return QStringLiteral("xprop failed: ") +
               QString::fromLocal8Bit(xprop.readAllStandardError());
    const QString line = QString::fromLocal8Bit(xprop.readAllStandardOutput()).trimmed();
    if (line.contains(QLatin1String("not found")) || line.contains(QLatin1String("no such atom")))
        return {};
    const qsizetype equals = line.indexOf(QLatin1String(" = "));
    if (equals >= 0)
        return line.mid(equals + 3);
    const qsizetype colon = line.indexOf(QLatin1String(": "));
    return colon >= 0 ? line.mid(colon + 2) : line;
}

QStringList listOf(const QString &text)
{
    QStringList items = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString &item : items)
        item = item.trimmed();
    return items;
}

struct Frame {
    QString motifHints, windowType, transientFor, allowedActions;
};

} // namespace

class TestX11DialogFrame : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void dialogFrame_data();
    void dialogFrame();
};

void TestX11DialogFrame::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (run under tests/e2e/with-xvfb.sh)");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty(),
             "xprop is not installed (scripts/setup.sh installs x11-utils)");
}

void TestX11DialogFrame::dialogFrame_data()
{
    QTest::addColumn<Dialog>("dialog");
    QTest::newRow("banner details") << Dialog::Details;
    QTest::newRow("text") << Dialog::Text;
    QTest::newRow("image") << Dialog::Image;
    QTest::newRow("shape") << Dialog::Shape;
}

void TestX11DialogFrame::dialogFrame()
{
    QFETCH(Dialog, dialog);
    testing::ScriptedPlatform platform; // the message boxes and beeps
    BannerDialogs f;
    QVERIFY(testing::showPainted(f.bannerWindow));
    platform::ToolWindow &window = dialogOf(f, dialog);

    bool shown = false;
    Frame frame;
    QTimer::singleShot(0, &window, [&] {
        // Mapped means managed: a manager maps a window only once it has
        // framed it and set the actions it allows.
        shown = QTest::qWaitForWindowExposed(&window, testing::XServerWaitMs);
        if (shown) {
            const WId id = window.winId();
            frame = {propertyText(id, "_MOTIF_WM_HINTS"), propertyText(id, "_NET_WM_WINDOW_TYPE"),
                     propertyText(id, "WM_TRANSIENT_FOR"),
                     propertyText(id, "_NET_WM_ALLOWED_ACTIONS")};
        }
        window.setModalResult(mrCancel);
    });
    window.ShowModal();
    QVERIFY(shown);

    // Functions and decorations given; move only; border and caption only.
    const QStringList words = listOf(frame.motifHints);
    QCOMPARE(words.size(), 5);
    QList<uint> values;
    for (const QString &word : words) {
        bool ok = false;
        values << word.toUInt(&ok, 0);
        QVERIFY2(ok, qPrintable(frame.motifHints));
    }
    QCOMPARE(values, (QList<uint>{0x3, 0x4, 0xA, 0x0, 0x0}));

    QCOMPARE(listOf(frame.windowType).value(0), QStringLiteral("_NET_WM_WINDOW_TYPE_DIALOG"));
    bool ok = false;
    const qulonglong owner =
        frame.transientFor.section(QLatin1Char('#'), 1).trimmed().toULongLong(&ok, 0);
    QVERIFY2(ok, qPrintable(frame.transientFor));
    QCOMPARE(owner, qulonglong(f.bannerWindow.winId()));

    if (qEnvironmentVariable("TOLVARO_WM") != QLatin1String("openbox"))
        return; // no manager: nobody says what it allows
    const QStringList actions = listOf(frame.allowedActions);
    QVERIFY2(actions.contains(QStringLiteral("_NET_WM_ACTION_MOVE")),
             qPrintable(frame.allowedActions));
    for (const char *refused :
         {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
        QVERIFY2(!actions.contains(QString::fromLatin1(refused)), qPrintable(frame.allowedActions));
}

QTEST_MAIN(TestX11DialogFrame)
#include "tst_x11_dialogframe.moc"
