// The command line: what each argument list asks for, and the installed
// program's answers on a terminal without any display.
#include "app/commandline.h"
#include "version.h"

#include <QProcess>
#include <QTest>

using app::CommandLine;
using Action = CommandLine::Action;

// The macro lets the enum travel in a QVariant, the form in which a test table keeps its cells,
// and has to stand outside any namespace ahead of the first column of this type.
Q_DECLARE_METATYPE(CommandLine::Action)

class TestCommandLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs the slots by name: one ending in _data fills a table, and its namesake then
    // runs once for each row.
    void actions_data();
    void actions();
    void refusalNamesTheArgument();
    void programAnswers_data();
    void programAnswers();
    void platformOnWayland_data();
    void platformOnWayland();
};

void TestCommandLine::actions_data()
{
    // Each row must stream its cells in the order and with the exact types of the columns declared
    // here.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("status");

    QTest::newRow("none") << QStringList{} << Action::Run << 0;
    QTest::newRow("help") << QStringList{"--help"} << Action::ShowHelp << 0;
    QTest::newRow("h") << QStringList{"-h"} << Action::ShowHelp << 0;
    QTest::newRow("version") << QStringList{"--version"} << Action::ShowVersion << 0;
    QTest::newRow("v") << QStringList{"-v"} << Action::ShowVersion << 0;
    // --version stands first here and help is still expected, so rank decides and not position.
    QTest::newRow("help wins") << QStringList{"--version", "--help"} << Action::ShowHelp << 0;
    // Qt reads these itself; they must reach it.
    QTest::newRow("qt platform") << QStringList{"-platform", "xcb"} << Action::Run << 0;
    QTest::newRow("qt style") << QStringList{"-style=Fusion"} << Action::Run << 0;
    // The ":1" has to be taken as the value of --display; read as a plain argument it would be
    // refused, as page.htm is below.
    QTest::newRow("qt display") << QStringList{"--display", ":1", "-reverse"} << Action::Run << 0;
    QTest::newRow("unknown") << QStringList{"--frobnicate"} << Action::Refuse << 2;
    QTest::newRow("unknown short") << QStringList{"-x"} << Action::Refuse << 2;
    // Both letters are good options alone, but joined they are not split into -h and -v.
    QTest::newRow("compacted") << QStringList{"-hv"} << Action::Refuse << 2;
    QTest::newRow("value on a flag") << QStringList{"--help=yes"} << Action::Refuse << 2;
    QTest::newRow("missing value") << QStringList{"-platform"} << Action::Refuse << 2;
    QTest::newRow("a file") << QStringList{"page.htm"} << Action::Refuse << 2;
    // A bad argument outranks help even when help comes first, unlike the --version and --help
    // pair above.
    QTest::newRow("unknown after help") << QStringList{"--help", "--bogus"} << Action::Refuse << 2;
    // A command comes first and takes every argument after it as its own.
    QTest::newRow("command") << QStringList{"size", "a.png", "--help"} << Action::RunCommand << 0;
    // Once convert is seen, -platform is no longer Qt's: it stays among the command's arguments,
    // and at this stage nothing judges it.
    QTest::newRow("command with Qt's option")
        << QStringList{"convert", "-platform", "xcb"} << Action::RunCommand << 0;
    QTest::newRow("unknown command") << QStringList{"shrink", "a.png"} << Action::Refuse << 2;
    QTest::newRow("command after an option")
        << QStringList{"-style=Fusion", "size", "a.png"} << Action::Refuse << 2;
}

void TestCommandLine::actions()
{
    QFETCH(QStringList, arguments);
    QFETCH(Action, action);
    QFETCH(int, status);
    // The path fills the place of the program's own name, so the row's arguments start at index 1
    // as they do in a real call.
    const CommandLine line = app::readCommandLine(QStringList{"/usr/bin/tolvaro"} + arguments);
    QCOMPARE(line.action, action);
    QCOMPARE(line.status, status);
}

void TestCommandLine::refusalNamesTheArgument()
{
    const CommandLine line = app::readCommandLine({"/usr/bin/tolvaro", "--frobnicate"});
    QVERIFY2(line.text.startsWith("tolvaro: "), qPrintable(line.text));
    // The quotes belong to the match: a text with '--frobnicate' would fail, so the name must
    // appear without its dashes.
    QVERIFY2(line.text.contains("'frobnicate'"), qPrintable(line.text));
    QVERIFY2(line.text.contains("tolvaro --help"), qPrintable(line.text));
}

void TestCommandLine::programAnswers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    QTest::newRow("version") << QStringList{"--version"} << 0
                             << QStringLiteral("Tolvaro " TOLVARO_VERSION "\n") << QString();
    QTest::newRow("help") << QStringList{"--help"} << 0
                          << QStringLiteral("Usage: tolvaro [options]") << QString();
    QTest::newRow("unknown") << QStringList{"--frobnicate"} << 2 << QString()
                             << QStringLiteral("tolvaro: Unknown option 'frobnicate'.");
}

// No display and no platform: the answers must come before Qt looks for one.
void TestCommandLine::programAnswers()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);

    // Starting from the whole environment keeps the search paths the program may need; just the
    // three variables that lead Qt to a display are dropped.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TOLVARO_BINARY), arguments);
    // This is false as well when the program could not be started, so a missing binary fails here.
    QVERIFY(process.waitForFinished(30000));
    const QString stdOut = QString::fromLocal8Bit(process.readAllStandardOutput());
    const QString stdErr = QString::fromLocal8Bit(process.readAllStandardError());
    // An exit code means something only after a normal exit, so a crash is ruled out first.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), exitCode);
    // Every string starts with the empty one, so an empty expectation needs the exact comparison;
    // startsWith would let any output through.
    if (out.isEmpty())
        QCOMPARE(stdOut, QString());
    else
        QVERIFY2(stdOut.startsWith(out), qPrintable(stdOut));
    if (err.isEmpty())
        QCOMPARE(stdErr, QString());
    else
        QVERIFY2(stdErr.startsWith(err), qPrintable(stdErr));
}

void TestCommandLine::platformOnWayland_data()
{
    QTest::addColumn<QByteArray>("qpa");
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("chosen");
    // The only row to expect a name: xcb needs a Wayland session, an X display beside it and no
    // platform already set. Taking away any one of these gives an empty answer in the rows below.
    QTest::newRow("Wayland with XWayland")
        << QByteArray() << QByteArray("wayland-0") << QByteArray(":0") << QByteArray("xcb");
    QTest::newRow("Wayland without XWayland")
        << QByteArray() << QByteArray("wayland-0") << QByteArray() << QByteArray();
    QTest::newRow("X11") << QByteArray() << QByteArray() << QByteArray(":0") << QByteArray();
    QTest::newRow("the person's own choice")
        << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray(":0") << QByteArray();
}

void TestCommandLine::platformOnWayland()
{
    QFETCH(QByteArray, qpa);
    QFETCH(QByteArray, wayland);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, chosen);
    // The three values are passed in and not read from the environment, so the session running the
    // test cannot sway the rows.
    QCOMPARE(app::preferredPlatform(qpa, wayland, display), chosen);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
