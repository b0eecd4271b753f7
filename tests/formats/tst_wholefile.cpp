#include "formats/largebuffer.h"
#include "formats/wholefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Files grow at most to a limit while one lives: writes past it fail with
// EFBIG, a real failure of the system in the middle of a write.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN); // else the process is killed
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ok_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    bool ok() const { return ok_; }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
    bool ok_ = false;
};

} // namespace

class TestWholeFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writeReplacesTheWholeFile();
    void refusedTargetNamesTheCause_data();
    void refusedTargetNamesTheCause();
    void failedWriteKeepsTheOldFile();
    void readOfMissingFileNamesTheCause();
    void largeReadGivesTheFile_data();
    void largeReadGivesTheFile();
};

void TestWholeFile::writeReplacesTheWholeFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("page.htm"));
    QVERIFY(formats::writeWholeFile(path, "a longer first text"));
    QVERIFY(formats::writeWholeFile(path, "second"));
    QCOMPARE(contentsOf(path), QByteArray("second"));
    QVERIFY(formats::writeWholeFile(path, QByteArray()));
    QCOMPARE(contentsOf(path), QByteArray());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"page.htm"});
}

void TestWholeFile::refusedTargetNamesTheCause_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cause");
    QTest::newRow("folder missing") << "missing/out.bmp"
                                    << "No such file or directory";
    QTest::newRow("target is a folder") << "sub"
                                        << "directory";
}

void TestWholeFile::refusedTargetNamesTheCause()
{
    QFETCH(QString, name);
    QFETCH(QString, cause);
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    const QString path = folder.filePath(name);
    const formats::WriteResult written = formats::writeWholeFile(path, "bytes");
    QVERIFY(!written);
    QVERIFY2(
        written.error.startsWith(QStringLiteral("Cannot create ") + path + QStringLiteral(": ")),
        qPrintable(written.error));
    QVERIFY2(written.error.contains(cause), qPrintable(written.error));
    QVERIFY(!written.error.contains(QLatin1String("Unknown error")));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

// The system refuses the bytes half-way (the file size limit stands in for a
// full disk): the old file stays whole and no partial file is left.
void TestWholeFile::failedWriteKeepsTheOldFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("out.bmp"));
    QVERIFY(formats::writeWholeFile(path, "the old picture"));
    formats::WriteResult written;
    {
        const FileSizeLimit limit(4096);
        QVERIFY(limit.ok());
        written = formats::writeWholeFile(path, QByteArray(100000, 'x'));
    }
    QVERIFY(!written);
    QCOMPARE(written.error, QStringLiteral("Cannot write %1: File too large").arg(path));
    QCOMPARE(contentsOf(path), QByteArray("the old picture"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.bmp"});
}

void TestWholeFile::readOfMissingFileNamesTheCause()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("none.jpg"));
    const formats::BytesResult read = formats::readWholeFile(path);
    QVERIFY(!read);
    QCOMPARE(read.error, QStringLiteral("Cannot open %1: No such file or directory").arg(path));
}

// The huge-page buffer holds what the plain read gives, small or large,
// and a missing file is refused in the same words.
void TestWholeFile::largeReadGivesTheFile_data()
{
    QTest::addColumn<qsizetype>("size");
    QTest::newRow("empty") << qsizetype{0};
    QTest::newRow("one byte") << qsizetype{1};
    QTest::newRow("small") << qsizetype{4097};
    QTest::newRow("just under two huge pages") << (qsizetype{4} << 20) - 1;
    QTest::newRow("odd size past them") << (qsizetype{9} << 20) + 3;
}

void TestWholeFile::largeReadGivesTheFile()
{
    QFETCH(qsizetype, size);
    QTemporaryDir dir;
    const QString path = dir.filePath("in.bin");
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 131) >> 3);
    QVERIFY(formats::writeWholeFile(path, bytes));
    const formats::LargeFile file = formats::readLargeFile(path);
    QVERIFY2(file, qPrintable(file.error));
    QCOMPARE(file.buffer.size(), size);
    QVERIFY(file.buffer.bytes() == bytes);

    const QString missing = dir.filePath("none.bin");
    QCOMPARE(formats::readLargeFile(missing).error, formats::readWholeFile(missing).error);
}

QTEST_GUILESS_MAIN(TestWholeFile)
#include "tst_wholefile.moc"
