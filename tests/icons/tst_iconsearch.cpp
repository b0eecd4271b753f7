/*
 * Exercises the icon search and the folder controls beside it: the shape of the icon grid, the
 * lines of the result list, the file name filter, the search itself and the choice of a folder.
 * The search takes a folder and a counting function, so the tests pass their own counter and need
 * no real icon files. It is run once as a plain call and then on a worker, whose results must
 * agree with the plain call. Folders are built in temporary directories, which also serve as roots
 * for the folder tree and the drive box.
 */
#include "icons/iconsearch.h"
#include "platform/foldertree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <sys/stat.h>

class TestIconSearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void gridShape_data();
    void gridShape();
    void foundEntries_data();
    void foundEntries();
    void namesThatMayHoldIcons_data();
    void namesThatMayHoldIcons();
    void searchSkipsWhatIsNoOrdinaryFile();
    void searchOnItsWorker();
    void cancelledSearchHandsOverNothing();
    void folderTreeOpensDownToAFolder();
    void driveBoxChoosesTheNearestPlace();
};

void TestIconSearch::gridShape_data()
{
    QTest::addColumn<int>("icons");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("scrollBar");
    // A row of icons is 32 pixels for each plus 4, so one gives 36 and five give 5 * 32 + 4 = 164.
    // From the sixth on the width stays at 164, the scroll bar appears and the height is 52 in
    // place of 36, however many icons follow.
    QTest::newRow("one") << 1 << 36 << 36 << false;
    QTest::newRow("five") << 5 << 164 << 36 << false;
    QTest::newRow("six") << 6 << 164 << 52 << true;
    QTest::newRow("284") << 284 << 164 << 52 << true;
}

void TestIconSearch::gridShape()
{
    QFETCH(int, icons);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, scrollBar);
    const icons::GridShape shape = icons::gridShapeFor(icons);
    QCOMPARE(shape.width, width);
    QCOMPARE(shape.height, height);
    QCOMPARE(shape.scrollBar, scrollBar);
}

void TestIconSearch::foundEntries_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("entry");
    // The count is set right in four columns with two spaces after it. A longer count pushes the
    // name along and is not cut.
    QTest::newRow("three") << 3 << "MORICONS.DLL"
                           << "   3  MORICONS.DLL";
    QTest::newRow("284") << 284 << "SHELL32.DLL"
                         << " 284  SHELL32.DLL";
    QTest::newRow("four digits") << 1024 << "a.icl"
                                 << "1024  a.icl";
    QTest::newRow("five digits run over") << 12345 << "b.dll"
                                          << "12345  b.dll";
    // The name must come through as it is. If it were put in first by a chained arg() call, its
    // own %1 would be taken for the place of the next argument.
    QTest::newRow("percent in the name") << 2 << "%1 x.exe"
                                         << "   2  %1 x.exe";
}

void TestIconSearch::foundEntries()
{
    QFETCH(int, count);
    QFETCH(QString, name);
    QFETCH(QString, entry);
    QCOMPARE(icons::foundEntry(count, name), entry);
}

void TestIconSearch::namesThatMayHoldIcons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("may");
    QTest::newRow("dll") << "shell32.dll" << true;
    QTest::newRow("upper case") << "SHELL32.DLL" << true;
    QTest::newRow("exe") << "a.Exe" << true;
    QTest::newRow("icl") << "set.icl" << true;
    QTest::newRow("ico") << "star.ico" << true;
    QTest::newRow("cpl") << "main.cpl" << true;
    // The last three characters decide, without regard to case, and no dot is asked for. That is
    // why star.icon, ending in con, fails, and a name of two characters cannot match.
    QTest::newRow("last three only") << "notepadexe" << true;
    QTest::newRow("text") << "readme.txt" << false;
    QTest::newRow("icon") << "star.icon" << false;
    QTest::newRow("short") << "ex" << false;
}

void TestIconSearch::namesThatMayHoldIcons()
{
    QFETCH(QString, name);
    QFETCH(bool, may);
    QCOMPARE(icons::mayHoldIcons(name), may);
}

// Pipes, folders and hidden files are passed over without being read: a
// pipe would wait for a writer for ever.
void TestIconSearch::searchSkipsWhatIsNoOrdinaryFile()
{
    QTemporaryDir dir;
    const QDir d(dir.path());
    // The pipe has a name that passes the filter, so the kind of file must be what keeps it out.
    // The link made below leads to the same pipe and must be skipped as well.
    QVERIFY(::mkfifo(QFile::encodeName(d.filePath(QStringLiteral("pipe.exe"))).constData(), 0600) ==
            0);
    QVERIFY(d.mkdir(QStringLiteral("folder.dll")));
    QVERIFY(QFile::link(d.filePath(QStringLiteral("pipe.exe")),
                        d.filePath(QStringLiteral("link.dll"))));
    for (const char *name : {"a.exe", ".hidden.exe", "b.txt", "c.ICO"}) {
        QFile file(d.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // Records each file the counter is asked about, which shows what would have been opened and
    // not just what was found.
    QStringList asked;
    const QList<icons::FoundFile> found = icons::findIconFiles(dir.path(), [&](const QString &p) {
        asked << QFileInfo(p).fileName();
        // c.ICO is counted but gets 0, so it appears in the asked list and not among the found
        // files.
        return p.endsWith(QLatin1String("a.exe")) ? 7 : 0;
    });
    // Sorted so that the check does not depend on the order in which the folder is read.
    asked.sort();
    QCOMPARE(asked, (QStringList{"a.exe", "c.ICO"}));
    QCOMPARE(found.size(), 1);
    QCOMPARE(found[0].name, QStringLiteral("a.exe"));
    QCOMPARE(found[0].count, 7);
}

namespace {

// A folder of 30 files, a third of them without icons, and the count the
// stand-in counter gives each: the number in its name.
void writeCountedFolder(const QTemporaryDir &dir)
{
    // The numbers divisible by three become .txt, so 0 is among them and every .exe has a count
    // above 0. An .exe counted as 0 would drop out of the results. The files stay empty since the
    // name alone is used.
    for (int i = 0; i < 30; ++i) {
        QFile file(
            QDir(dir.path()).filePath(QStringLiteral("%1.%2").arg(i).arg(i % 3 ? "exe" : "txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
}

int countFromName(const QString &path)
{
    // For 17.exe the base name is 17 and so is the count. It uses nothing but its argument, so it
    // does not matter which thread calls it.
    return QFileInfo(path).completeBaseName().toInt();
}

} // namespace

// Handed over in the order found, as the synchronous search finds them, then
// finished and stopped once each.
void TestIconSearch::searchOnItsWorker()
{
    QTemporaryDir dir;
    writeCountedFolder(dir);
    const QList<icons::FoundFile> expected = icons::findIconFiles(dir.path(), countFromName);
    QCOMPARE(expected.size(), 20); // the .exe files: every third file is text
    icons::IconFileSearch search(dir.path(), countFromName);
    QList<icons::FoundFile> found;
    int finished = 0;
    int stopped = 0;
    connect(&search, &icons::IconFileSearch::found,
            [&found](const icons::FoundFile &file) { found.append(file); });
    connect(&search, &icons::IconFileSearch::finished, [&finished] { ++finished; });
    connect(&search, &icons::IconFileSearch::stopped, [&stopped] { ++stopped; });
    search.start();
    // Asked before the event loop has run again: start() itself must put the search into the
    // running state.
    QVERIFY(search.isRunning());
    // Waiting turns the event loop, through which the results arrive. Stopped comes last, so once
    // it is counted the list and the finished count can be read without waiting.
    QTRY_COMPARE(stopped, 1);
    QVERIFY(!search.isRunning());
    QCOMPARE(finished, 1);
    QCOMPARE(found.size(), expected.size());
    for (qsizetype i = 0; i < found.size(); ++i) {
        QCOMPARE(found[i].name, expected[i].name);
        QCOMPARE(found[i].count, expected[i].count);
    }
    // The count is kept for the class, not for one search, so a worker left over by any search
    // would show here.
    QCOMPARE(icons::IconFileSearch::workersAlive(), 0);
}

// Cancelled at once: nothing is handed over and it does not finish, but its
// worker stops; one destroyed while it runs waits for its worker.
void TestIconSearch::cancelledSearchHandsOverNothing()
{
    QTemporaryDir dir;
    writeCountedFolder(dir);
    icons::IconFileSearch search(dir.path(), countFromName);
    int found = 0;
    int finished = 0;
    int stopped = 0;
    connect(&search, &icons::IconFileSearch::found, [&found] { ++found; });
    connect(&search, &icons::IconFileSearch::finished, [&finished] { ++finished; });
    connect(&search, &icons::IconFileSearch::stopped, [&stopped] { ++stopped; });
    search.start();
    // Cancelled before the event loop turns, so even files the worker has already found by now
    // must not be reported.
    search.cancel();
    QTRY_COMPARE(stopped, 1);
    QCOMPARE(found, 0);
    QCOMPARE(finished, 0);
    QCOMPARE(icons::IconFileSearch::workersAlive(), 0);
    {
        // The search is destroyed at the closing brace and the workers are counted straight
        // afterwards with no waiting, so the destructor must not return before its worker has
        // ended.
        icons::IconFileSearch gone(dir.path(), countFromName);
        gone.start();
    }
    QCOMPARE(icons::IconFileSearch::workersAlive(), 0);
}

void TestIconSearch::folderTreeOpensDownToAFolder()
{
    QTemporaryDir dir;
    const QDir d(dir.path());
    QVERIFY(d.mkpath(QStringLiteral("Program Files/Accessories")));
    QVERIFY(d.mkpath(QStringLiteral("windows/system")));
    platform::FolderTree tree;
    tree.setRoot(dir.path());
    // Setting the root also selects it.
    QCOMPARE(tree.folder(), dir.path());
    tree.setFolder(d.filePath(QStringLiteral("windows/system")));
    QCOMPARE(tree.folder(), d.filePath(QStringLiteral("windows/system")));
    // A folder not there selects the deepest one of its path that is.
    tree.setFolder(d.filePath(QStringLiteral("Program Files/none/deeper")));
    QCOMPARE(tree.folder(), d.filePath(QStringLiteral("Program Files")));
    // Outside the root nothing changes.
    tree.setFolder(QStringLiteral("/"));
    QCOMPARE(tree.folder(), d.filePath(QStringLiteral("Program Files")));
    // The subfolders of the root, in name order.
    const QTreeWidgetItem *top = tree.topLevelItem(0);
    QCOMPARE(top->childCount(), 2);
    QCOMPARE(top->child(0)->text(0), QStringLiteral("Program Files"));
    QCOMPARE(top->child(1)->text(0), QStringLiteral("windows"));
}

void TestIconSearch::driveBoxChoosesTheNearestPlace()
{
    QTemporaryDir dir;
    const QDir d(dir.path());
    QVERIFY(d.mkpath(QStringLiteral("drive_c/windows")));
    const QString driveC = d.filePath(QStringLiteral("drive_c"));
    // The drives passed in come before the places the function adds itself, among which the file
    // system root must be.
    const QList<platform::Place> places = platform::startPlaces({{QStringLiteral("C:"), driveC}});
    QCOMPARE(places.first().folder, driveC);
    QVERIFY(std::any_of(places.begin(), places.end(),
                        [](const platform::Place &p) { return p.folder == QLatin1String("/"); }));
    platform::DriveBox box;
    platform::FolderTree tree;
    // The tree is tied to the box before a folder is opened, as the box sets the tree's root and
    // folder from then on.
    box.setFolderTree(&tree);
    box.setPlaces({{QStringLiteral("/"), QStringLiteral("/")}, {QStringLiteral("C:"), driveC}});
    // Both places contain this folder and the root is listed first. The box must pick drive_c as
    // the closer one, make it the tree's root and then open the tree down to windows.
    box.openAt(d.filePath(QStringLiteral("drive_c/windows")));
    QCOMPARE(box.placeFolder(), driveC);
    QCOMPARE(tree.root(), driveC);
    QCOMPARE(tree.folder(), d.filePath(QStringLiteral("drive_c/windows")));
}

QTEST_MAIN(TestIconSearch)
#include "tst_iconsearch.moc"
