// The folder standing for drive C and Windows-style paths below it.
#include "icons/windowsroot.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Checks how a Windows drive folder is chosen from a prefix or home folder, and how backslash
// paths are matched to files below it. init() runs before each test function and each data row and
// fills the temporary home_ with empty files, which the tests then look up through drive_. The two
// files in twins differ in case alone, so the rows about them need a file system that tells case
// apart.
class TestWindowsRoot : public QObject {
    Q_OBJECT

private slots:
    void init();
    void root();
    void resolve_data();
    void resolve();
    void rootFromEnvironment();

private:
    void makeFile(const QString &relative);
    QTemporaryDir home_;
    QString drive_;
};

void TestWindowsRoot::makeFile(const QString &relative)
{
    // mkpath() also succeeds when the folder is already there, and reopening truncates an empty
    // file, so repeated calls from init() change nothing.
    const QString path = QDir(drive_).filePath(relative);
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void TestWindowsRoot::init()
{
    // With no prefix given, .wine/drive_c below the home folder is where the root is looked for,
    // so home_ plays the user's home.
    drive_ = QDir(home_.path()).filePath(QStringLiteral(".wine/drive_c"));
    makeFile(QStringLiteral("windows/system32/shell32.dll"));
    makeFile(QStringLiteral("windows/Moricons.dll"));
    makeFile(QStringLiteral("Program Files/Accessories/MSPAINT.EXE"));
    makeFile(QStringLiteral("twins/Icons.dll"));
    makeFile(QStringLiteral("twins/ICONS.DLL"));
}

void TestWindowsRoot::root()
{
    QCOMPARE(icons::windowsRootFor({}, home_.path()), QDir::cleanPath(drive_));
    QTemporaryDir other;
    // The second home has no .wine, which leaves the file system's root as the answer.
    QCOMPARE(icons::windowsRootFor({}, other.path()), QStringLiteral("/"));
    QVERIFY(QDir().mkpath(other.filePath(QStringLiteral("prefix/drive_c"))));
    // A given prefix wins although home_ has a drive_c of its own.
    QCOMPARE(icons::windowsRootFor(other.filePath(QStringLiteral("prefix")), home_.path()),
             other.filePath(QStringLiteral("prefix/drive_c")));
    // A prefix without drive_c does not fall back to ~/.wine.
    QCOMPARE(icons::windowsRootFor(other.filePath(QStringLiteral("nothing")), home_.path()),
             QStringLiteral("/"));
}

void TestWindowsRoot::resolve_data()
{
    QTest::addColumn<QString>("windowsPath");
    QTest::addColumn<QString>("found"); // relative to drive_c, empty when missing
    QTest::newRow("every component in another case")
        << QStringLiteral("Windows\\System32\\Shell32.dll")
        << QStringLiteral("windows/system32/shell32.dll");
    QTest::newRow("drive letter and doubled separators")
        << QStringLiteral("C:\\WINDOWS\\\\moricons.DLL") << QStringLiteral("windows/Moricons.dll");
    QTest::newRow("blank in a folder name")
        << QStringLiteral("program files\\accessories\\Mspaint.exe")
        << QStringLiteral("Program Files/Accessories/MSPAINT.EXE");
    QTest::newRow("exact spelling preferred among several")
        << QStringLiteral("twins\\ICONS.DLL") << QStringLiteral("twins/ICONS.DLL");
    // Capital C sorts before small c, so ICONS.DLL comes before Icons.dll.
    QTest::newRow("otherwise the first in name order")
        << QStringLiteral("twins\\icons.dll") << QStringLiteral("twins/ICONS.DLL");
    QTest::newRow("missing file") << QStringLiteral("Windows\\System\\Pifmgr.dll") << QString();
    QTest::newRow("a folder is not a file") << QStringLiteral("Windows\\System32") << QString();
    // Followed literally, this path would reach windows/Moricons.dll; the two dots alone make it
    // fail.
    QTest::newRow("no way up") << QStringLiteral("windows\\..\\windows\\moricons.dll") << QString();
    QTest::newRow("slash is no separator") << QStringLiteral("windows/moricons.dll") << QString();
    QTest::newRow("nothing") << QString() << QString();
}

void TestWindowsRoot::resolve()
{
    QFETCH(QString, windowsPath);
    QFETCH(QString, found);
    const icons::ResolvedPath resolved = icons::resolveWindowsPath(drive_, windowsPath);
    // An empty found column means that no file is expected; the path returned must then still lie
    // below drive_.
    QCOMPARE(resolved.exists, !found.isEmpty());
    if (!found.isEmpty())
        QCOMPARE(resolved.path, QDir(drive_).filePath(found));
    else
        QVERIFY(resolved.path.startsWith(drive_));
}

void TestWindowsRoot::rootFromEnvironment()
{
    // qgetenv() gives a null array for an unset variable and an empty one for a variable set to
    // nothing, so isNull() below decides between removing and restoring it.
    const QByteArray saved = qgetenv("WINEPREFIX");
    qputenv("WINEPREFIX", QDir(home_.path()).filePath(QStringLiteral(".wine")).toLocal8Bit());
    QCOMPARE(icons::WindowsRoot(), QDir::cleanPath(drive_));
    qputenv("WINEPREFIX", home_.filePath(QStringLiteral("absent")).toLocal8Bit());
    QCOMPARE(icons::WindowsRoot(), QStringLiteral("/"));
    if (saved.isNull())
        qunsetenv("WINEPREFIX");
    else
        qputenv("WINEPREFIX", saved);
}

// Paths and files need no display, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestWindowsRoot)
#include "tst_windowsroot.moc"
