/*
 * Exercises the helpers that judge a folder for pages, write a page and open it, along with the
 * conversion of filter strings from pairs split by bars to Qt's form. The folder tests work on
 * real directories, which makeFolder creates with given permission bits under one root per
 * process; the root is removed after the last test. The program folder is kept outside the test
 * object, so the test that sets it also resets it. Opening a page goes through a scripted desktop
 * and scripted dialogs.
 */
#include "platform/filefilter.h"
#include "platform/pagefolder.h"
#include "platform/services.h"
#include "support/scripted.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// QTemporaryDir lives under /tmp, which pages avoid, and a checkout may too:
// tests make their folders in the home folder and remove them afterwards.
QString testRoot()
{
    // The process id keeps two runs at the same time from removing each other's folders.
    return QDir::home().filePath(
        QStringLiteral("tolvaro-test-pages-%1").arg(QCoreApplication::applicationPid()));
}

QString makeFolder(const QString &name, mode_t mode)
{
    const QString path = QDir(testRoot()).filePath(name);
    QDir(path).removeRecursively();
    // Creation is subject to the process's umask, which commonly turns 0777 into 0755, so the mode
    // is set again afterwards to get exactly the bits asked for.
    QDir().mkpath(path);
    ::chmod(QFile::encodeName(path).constData(), mode);
    return path;
}

} // namespace

class TestPageFolder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase() { QDir(testRoot()).removeRecursively(); }
    void safeFolders();
    void programFolderUsedWhenSafe();
    void writeOwnFileRefusesLinks();
    void unopenedPageTellsItsPath();
    void filters_data();
    void filters();
};

void TestPageFolder::safeFolders()
{
    // This folder is the accepted case. The next two differ from it in one respect each, write
    // permission for everyone and a leading dot, so each shows one reason for refusal.
    QVERIFY(platform::isSafePageFolder(makeFolder(QStringLiteral("pages-own"), 0755)));
    QVERIFY(!platform::isSafePageFolder(makeFolder(QStringLiteral("pages-shared"), 0777)));
    QVERIFY(!platform::isSafePageFolder(makeFolder(QStringLiteral(".pages-hidden"), 0755)));
    QVERIFY(!platform::isSafePageFolder(QStringLiteral("/tmp")));
    QVERIFY(!platform::isSafePageFolder(QStringLiteral("/no/such/folder")));
    QVERIFY(!platform::isSafePageFolder(QString()));
    const QString link = QDir(testRoot()).filePath(QStringLiteral("pages-link"));
    // Linking fails when the name is taken, so an old link goes first. The target has the mode of
    // the accepted folder, which leaves the link itself as the reason for refusal.
    QFile::remove(link);
    QVERIFY(QFile::link(makeFolder(QStringLiteral("pages-target"), 0755), link));
    QVERIFY(!platform::isSafePageFolder(link));
}

void TestPageFolder::programFolderUsedWhenSafe()
{
    const QString own = makeFolder(QStringLiteral("pages-program"), 0755);
    platform::setProgramFolder(own);
    QCOMPARE(platform::temporaryPageFolder(), own);
    // The setting would outlast this test, while the folder it names is removed at the end of the
    // run.
    platform::setProgramFolder(QString());
}

void TestPageFolder::writeOwnFileRefusesLinks()
{
    const QString folder = makeFolder(QStringLiteral("pages-write"), 0755);
    const QString page = QDir(folder).filePath(QStringLiteral("page.htm"));
    QVERIFY(platform::writeOwnFile(page, "first and longer"));
    // Shorter than the first text, 6 bytes after 16: a write that did not cut the file would leave
    // "secondand longer".
    QVERIFY(platform::writeOwnFile(page, "second"));
    QFile read(page);
    QVERIFY(read.open(QIODevice::ReadOnly));
    QCOMPARE(read.readAll(), QByteArray("second"));

    const QString victim = QDir(folder).filePath(QStringLiteral("victim.txt"));
    QVERIFY(platform::writeOwnFile(victim, "keep"));
    const QString planted = QDir(folder).filePath(QStringLiteral("planted.htm"));
    // The name to be written is a link to an ordinary file. The write has to fail, name the link
    // in its error and leave the target's bytes as they were.
    QVERIFY(QFile::link(victim, planted));
    const formats::WriteResult refused = platform::writeOwnFile(planted, "overwrite");
    QVERIFY(!refused);
    QVERIFY(refused.error.contains(planted));
    QFile kept(victim);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("keep"));
}

void TestPageFolder::unopenedPageTellsItsPath()
{
    testing::ScriptedPlatform scripted;
    QVERIFY(platform::openPage(QStringLiteral("/x/page.htm"), nullptr));
    QVERIFY(scripted.dialogs.messages.isEmpty());
    // With the desktop now failing, the one message has to carry the path, so that the page can
    // still be found by hand.
    scripted.desktop.succeeds = false;
    QVERIFY(!platform::openPage(QStringLiteral("/x/page.htm"), nullptr));
    QCOMPARE(scripted.dialogs.messages.size(), 1);
    QVERIFY(scripted.dialogs.messages.first().text.contains(QStringLiteral("/x/page.htm")));
}

void TestPageFolder::filters_data()
{
    QTest::addColumn<QString>("pairs");
    QTest::addColumn<QString>("qt");
    QTest::newRow("one") << "Bitmap image ( *.bmp)|*.bmp"
                         << "Bitmap image ( *.bmp) (*.bmp)";
    QTest::newRow("two patterns") << "Images|*.bmp;*.jpg"
                                  << "Images (*.bmp *.jpg)";
    QTest::newRow("two filters") << "HTML|*.htm|All files|*.*"
                                 << "HTML (*.htm);;All files (*.*)";
    // The string splits into three parts, and the third has no pattern to go with it.
    QTest::newRow("unpaired tail dropped") << "HTML|*.htm|Odd"
                                           << "HTML (*.htm)";
    QTest::newRow("empty") << ""
                           << "";
}

void TestPageFolder::filters()
{
    QFETCH(QString, pairs);
    QFETCH(QString, qt);
    QCOMPARE(platform::toQtFilter(pairs), qt);
    // Positions count from 1, so 2 gives the second filter; 9 is past the end and falls back to
    // the first.
    QCOMPARE(platform::qtFilterAt(QStringLiteral("A|*.a|B|*.b"), 2), QStringLiteral("B (*.b)"));
    QCOMPARE(platform::qtFilterAt(QStringLiteral("A|*.a|B|*.b"), 9), QStringLiteral("A (*.a)"));
}

QTEST_MAIN(TestPageFolder)
#include "tst_pagefolder.moc"
