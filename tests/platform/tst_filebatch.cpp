// Many files saved as one: every target replaced with its bytes and the old
// file's permissions, no temporary left behind; and a failure anywhere on the
// way (a file that cannot be made, one never written, a rename refused part
// way through the commit, the last file refused after the others are in
// place) leaves every target as it was and no temporary behind.
#include "platform/filebatch.h"
#include "support/filetesting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using platform::FileBatch;
using testing::entriesIn;
using testing::readFile;
using testing::writeFile;

namespace {

int modeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

} // namespace

class TestFileBatch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        // "a" is there before, with its own permissions; "b" and "c" are new.
        QVERIFY(writeFile(path("a"), "old a"));
        QVERIFY(QFile::setPermissions(path("a"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    }
    void commitReplacesEveryTarget();
    void failureChangesNothing_data();
    void failureChangesNothing();
    void folderInTheWay();

private:
    QString path(const QString &name) const { return folder_->filePath(name); }
    std::unique_ptr<QTemporaryDir> folder_;
};

void TestFileBatch::commitReplacesEveryTarget()
{
    {
        FileBatch batch(3);
        QVERIFY(batch.stage(0, path("a"), "new a"));
        QVERIFY(batch.stage(1, path("b"), "new b"));
        QVERIFY(batch.stage(2, path("c"), QByteArray()));
        const FileBatch::Committed committed = batch.commit(3);
        QVERIFY2(committed, qPrintable(committed.result.error));
        QCOMPARE(committed.renamed, 3);
    }
    QCOMPARE(entriesIn(folder_->path()), (QStringList{"a", "b", "c"}));
    QCOMPARE(readFile(path("a")), QByteArray("new a"));
    QCOMPARE(readFile(path("b")), QByteArray("new b"));
    QCOMPARE(readFile(path("c")), QByteArray());
    QCOMPARE(modeOf(path("a")), 0640);
}

// Three files staged ("a", "b", "c"); then the target of file `blocked`
// becomes a folder holding a file, which no rename can replace, or file
// `unwritten` is made but never written.
void TestFileBatch::failureChangesNothing_data()
{
    QTest::addColumn<int>("blocked");
    QTest::addColumn<int>("unwritten");
    QTest::addColumn<int>("failed");
    QTest::addColumn<QString>("cause");

    QTest::newRow("a rename refused part way") << 1 << -1 << 1 << "Is a directory";
    QTest::newRow("the last file refused after the others") << 2 << -1 << 2 << "Is a directory";
    QTest::newRow("a file never written") << -1 << 1 << 1 << "Bad file descriptor";
}

void TestFileBatch::failureChangesNothing()
{
    QFETCH(int, blocked);
    QFETCH(int, unwritten);
    QFETCH(int, failed);
    QFETCH(QString, cause);
    const QStringList names{"a", "b", "c"};
    FileBatch batch(3);
    for (int i = 0; i < 3; ++i) {
        if (i == unwritten)
            QVERIFY(batch.create(i, path(names[i])));
        else
            QVERIFY(batch.stage(i, path(names[i]), "new " + names[i].toLatin1()));
    }
    QStringList expected{"a"};
    if (blocked >= 0) {
        const QString folder = path(names[blocked]);
        QFile::remove(folder);
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(writeFile(folder + "/inside", "inside"));
        expected = QStringList{"a", names[blocked]};
        expected.removeDuplicates();
    }

    const FileBatch::Committed committed = batch.commit(3);
    QVERIFY(!committed);
    QCOMPARE(committed.failedIndex, failed);
    QCOMPARE(committed.renamed, 0);
    QCOMPARE(committed.result.error,
             QStringLiteral("Cannot write %1: %2").arg(path(names[failed]), cause));
    // Every target as it was, no temporary left.
    QCOMPARE(entriesIn(folder_->path()), expected);
    if (blocked != 0) {
        QCOMPARE(readFile(path("a")), QByteArray("old a"));
        QCOMPARE(modeOf(path("a")), 0640);
    }
    if (blocked >= 0)
        QCOMPARE(entriesIn(path(names[blocked])), QStringList{"inside"});
}

// A folder where a file should go is refused before anything is written; the
// batch dropped then leaves the files it made no trace.
void TestFileBatch::folderInTheWay()
{
    QVERIFY(QDir().mkdir(path("b")));
    {
        FileBatch batch(2);
        QVERIFY(batch.stage(0, path("a"), "new a"));
        const formats::WriteResult refused = batch.stage(1, path("b"), "new b");
        QVERIFY(!refused);
        QCOMPARE(refused.error, "Cannot create " + path("b") + ": Filename refers to a directory");
        QCOMPARE(refused.cause, QStringLiteral("Filename refers to a directory"));
    }
    QCOMPARE(entriesIn(folder_->path()), (QStringList{"a", "b"}));
    QCOMPARE(readFile(path("a")), QByteArray("old a"));
    QCOMPARE(entriesIn(path("b")), QStringList{});
}

QTEST_GUILESS_MAIN(TestFileBatch)
#include "tst_filebatch.moc"
