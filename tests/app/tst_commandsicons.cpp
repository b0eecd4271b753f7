// icons --extract through the real program, with no display: the icon files
// it writes against the icon writer's bytes for the icons the reader gives.
#include "formats/iconread.h"
#include "formats/icowriter.h"
#include "support/iconfixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return environment;
}

// The program in folder, with no display.
Run runTolvaro(const QString &folder, const QStringList &arguments)
{
    QProcess process;
    process.setProcessEnvironment(withoutDisplay());
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(TOLVARO_BINARY), arguments);
    Run run;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList entriesOf(const QDir &dir)
{
    return dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

using testing::FixtureImage;
using testing::IconGroup;

// Groups whose shown icons differ: a colour each, some at other sizes and
// depths than 32 x 32, so that a group written for another shows.
QList<IconGroup> threeGroups()
{
    return {
        {FixtureImage{32, 4, 0xFF800000}},
        {FixtureImage{16, 8, 0xFF008000}, FixtureImage{48, 24, 0xFF00FF00}},
        {FixtureImage{32, 32, 0xFF0000FF, true}, FixtureImage{32, 1, 0xFFFFFFFF}},
    };
}

} // namespace

class TestCommandsIcons : public QObject {
    Q_OBJECT

private slots:
    void extractsEachIcon_data();
    void extractsEachIcon();
    void unreadableIconAmongGoodOnes();
    void extractRefusals_data();
    void extractRefusals();
};

void TestCommandsIcons::extractsEachIcon_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("icons");

    const QList<IconGroup> groups = threeGroups();
    QTest::newRow("icon file") << "one.ico" << testing::icoFile(groups.at(1)) << 1;
    QTest::newRow("32-bit program") << "prog.exe" << testing::peFile(groups) << 3;
    testing::PeOptions pe64;
    pe64.pe64 = true;
    QTest::newRow("64-bit library") << "lib.dll" << testing::peFile(groups, pe64) << 3;
    QTest::newRow("NE library") << "old.dll" << testing::neFile(groups.mid(0, 2)) << 2;
    QTest::newRow("no icons") << "plain.txt" << QByteArray("no icons here") << 0;
}

void TestCommandsIcons::extractsEachIcon()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(int, icons);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeFile(dir.filePath(file), bytes));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("out")));

    const Run counted = runTolvaro(dir.path(), {QStringLiteral("icons"), file});
    QCOMPARE(counted.status, 0);
    QCOMPARE(counted.out, QString::number(icons).toUtf8() + '\t' + file.toUtf8() + '\n');

    const Run run = runTolvaro(dir.path(), {QStringLiteral("icons"), file,
                                            QStringLiteral("--extract"), QStringLiteral("out")});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, QByteArray());

    const QString name = file.section(u'.', 0, 0);
    QStringList expectedNames;
    for (int i = 1; i <= icons; ++i)
        expectedNames << QStringLiteral("%1-%2.ico").arg(name).arg(i);
    expectedNames.sort();
    QCOMPARE(entriesOf(QDir(dir.filePath(QStringLiteral("out")))), expectedNames);

    for (int i = 0; i < icons; ++i) {
        const formats::ImageResult icon = formats::iconOfFile(dir.filePath(file), i);
        QVERIFY2(icon, qPrintable(icon.error));
        const QByteArray written =
            fileBytes(dir.filePath(QStringLiteral("out/%1-%2.ico").arg(name).arg(i + 1)));
        QCOMPARE(written.size(), formats::Ico16FileSize);
        QCOMPARE(written, formats::encodeIco16(icon.image));
    }
}

void TestCommandsIcons::unreadableIconAmongGoodOnes()
{
    // The second group holds no images.
    QList<IconGroup> groups = threeGroups();
    groups[1] = IconGroup{};
    const QByteArray program = testing::peFile(groups);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeFile(dir.filePath(QStringLiteral("prog.exe")), program));
    const formats::ImageResult second =
        formats::iconOfFile(dir.filePath(QStringLiteral("prog.exe")), 1);
    QVERIFY(!second);

    const Run run = runTolvaro(dir.path(), {QStringLiteral("icons"), QStringLiteral("prog.exe"),
                                            QStringLiteral("--extract"), QStringLiteral(".")});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains("prog.exe: icon 2: " + second.error.toUtf8()), run.err);
    QCOMPARE(entriesOf(QDir(dir.path())),
             QStringList({QStringLiteral("prog-1.ico"), QStringLiteral("prog-3.ico"),
                          QStringLiteral("prog.exe")}));
}

void TestCommandsIcons::extractRefusals_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("no such folder") << QStringList{
        QStringLiteral("one.ico"), QStringLiteral("--extract"), QStringLiteral("missing")};
    QTest::newRow("folder is a file") << QStringList{
        QStringLiteral("one.ico"), QStringLiteral("--extract"), QStringLiteral("one.ico")};
    QTest::newRow("unknown format")
        << QStringList{QStringLiteral("one.ico"), QStringLiteral("--extract"), QStringLiteral("."),
                       QStringLiteral("--format"), QStringLiteral("gif")};
    QTest::newRow("format without extract") << QStringList{
        QStringLiteral("one.ico"), QStringLiteral("--format"), QStringLiteral("ico")};
}

void TestCommandsIcons::extractRefusals()
{
    QFETCH(QStringList, arguments);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeFile(dir.filePath(QStringLiteral("one.ico")),
                      testing::icoFile({FixtureImage{32, 4, 0xFF800000}})));
    const Run run = runTolvaro(dir.path(), QStringList{QStringLiteral("icons")} + arguments);
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains("--help"), run.err);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(entriesOf(QDir(dir.path())), QStringList{QStringLiteral("one.ico")});
}

QTEST_GUILESS_MAIN(TestCommandsIcons)
#include "tst_commandsicons.moc"
