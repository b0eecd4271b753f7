/*
 * Tests writing and reading whole files, above all that a write which fails leaves the old file
 * untouched, nothing beside it, and an error naming the system's cause. Failures are provoked by
 * bad target paths, by a file size limit and by a small disk filled up beforehand. The tests put
 * an old file in place where one matters, attempt the write, then check the message, the old
 * content and the folder listing. All but the full disk test work in a fresh temporary folder;
 * that one shares a disk between its rows and has to clean up.
 */
#include "formats/largebuffer.h"
#include "formats/wholefile.h"
#include "support/filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/statvfs.h>

namespace {

using testing::FileSizeLimit;

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Hidden files are listed as well, so that a temporary file left behind under a dot name is
// noticed. Folders don't appear, and sorting by name makes the list fit for comparing.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// A message that names the file and the system's cause, and the cause alone.
void checkShortWrite(const formats::WriteResult &written, const QString &path, const QString &cause)
{
    // A failed check returns from this helper only, not from the test that called it, so the
    // caller's own checks still run afterwards.
    QVERIFY(!written);
    QCOMPARE(written.error, QStringLiteral("Cannot write %1: %2").arg(path, cause));
    QCOMPARE(written.cause, cause);
    QCOMPARE(written.withCause(QStringLiteral("Not saved")), "Not saved\n" + cause);
}

} // namespace

// Slots ending in _data supply the rows for the test of the same name. The tests don't depend on
// each other's order.
class TestWholeFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writeReplacesTheWholeFile();
    void refusedTargetNamesTheCause_data();
    void refusedTargetNamesTheCause();
    void failedWriteKeepsTheOldFile();
    void shortWriteNamesTheCause_data();
    void shortWriteNamesTheCause();
    void fullDiskNamesTheCause_data();
    void fullDiskNamesTheCause();
    void writerOpenedFirst();
    void readOfMissingFileNamesTheCause();
    void largeReadGivesTheFile_data();
    void largeReadGivesTheFile();
};

void TestWholeFile::writeReplacesTheWholeFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("page.htm"));
    QVERIFY(formats::writeWholeFile(path, "a longer first text"));
    // The second text has 6 bytes against 19 in the first, so a tail of the old content would show
    // if the file were overwritten in place without being shortened.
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
    // Only the word directory is asked for, as the table needs no more than a sign that the cause
    // is about the kind of target.
    QTest::newRow("target is a folder") << "sub"
                                        << "directory";
}

void TestWholeFile::refusedTargetNamesTheCause()
{
    QFETCH(QString, name);
    QFETCH(QString, cause);
    QTemporaryDir folder;
    // Made for both rows although only one uses it. It doesn't disturb the last check, which lists
    // files and not folders.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    const QString path = folder.filePath(name);
    const formats::WriteResult written = formats::writeWholeFile(path, "bytes");
    QVERIFY(!written);
    QVERIFY2(
        written.error.startsWith(QStringLiteral("Cannot create ") + path + QStringLiteral(": ")),
        qPrintable(written.error));
    QVERIFY2(written.error.contains(cause), qPrintable(written.error));
    // This is Qt's text for an error without a recorded cause, so finding it would mean that the
    // real reason was lost on the way.
    QVERIFY(!written.error.contains(QLatin1String("Unknown error")));
    QVERIFY(written.cause.contains(cause));
    QCOMPARE(written.error, QStringLiteral("Cannot create ") + path + ": " + written.cause);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

// The system refuses the bytes half-way (the file size limit stands in for a
// full disk): the old file stays whole and no partial file is left.
void TestWholeFile::failedWriteKeepsTheOldFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("out.bmp"));
    QVERIFY(formats::writeWholeFile(path, "the old picture"));
    // Declared outside the block so that the result outlives the limit, which is meant to cover
    // this one write and not the checks that follow.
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

// Below Qt's 16 KB write buffer a file used to meet the limit in the final
// flush, which keeps no cause ("Unknown error"); above it, in a write.
void TestWholeFile::shortWriteNamesTheCause_data()
{
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<int>("limit");
    QTest::newRow("100 bytes, no room at all") << qsizetype{100} << 0;
    QTest::newRow("1000 bytes, room for 512") << qsizetype{1000} << 512;
    QTest::newRow("10000 bytes, room for 4096") << qsizetype{10000} << 4096;
    // In each row the limit is below the size, so the write must fail. The three sizes from here
    // on lie just below, at and just above 16384 bytes, where the failure used to move from the
    // final flush into a write; two of them lack a single byte of room.
    QTest::newRow("16383 bytes, room for 16382") << qsizetype{16383} << 16382;
    QTest::newRow("16384 bytes, room for 8192") << qsizetype{16384} << 8192;
    QTest::newRow("16385 bytes, room for 16384") << qsizetype{16385} << 16384;
    QTest::newRow("20000 bytes, room for 4096") << qsizetype{20000} << 4096;
    QTest::newRow("100000 bytes, room for 65537") << qsizetype{100000} << 65537;
}

void TestWholeFile::shortWriteNamesTheCause()
{
    QFETCH(qsizetype, size);
    QFETCH(int, limit);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("page.htm"));
    // The old page has to be written before the limit applies, since the row with limit 0 leaves
    // no room for even one byte.
    QVERIFY(formats::writeWholeFile(path, "the old page"));
    formats::WriteResult written;
    {
        const FileSizeLimit fileSizeLimit(static_cast<rlim_t>(limit));
        QVERIFY(fileSizeLimit.ok());
        written = formats::writeWholeFile(path, QByteArray(size, 'x'));
    }
    checkShortWrite(written, path, QStringLiteral("File too large"));
    QCOMPARE(contentsOf(path), QByteArray("the old page"));
    QCOMPARE(filesIn(folder.path()), QStringList{"page.htm"});
}

// A real disk with a little room left: test_fulldisk.sh mounts a small tmpfs
// in a private mount namespace and names it in TOLVARO_SMALL_DISK.
void TestWholeFile::fullDiskNamesTheCause_data()
{
    // Skipping in the data slot leaves out the whole test, so the test itself can rely on the
    // variable being set.
    if (qEnvironmentVariable("TOLVARO_SMALL_DISK").isEmpty())
        QSKIP("needs a small disk of its own: formats/fulldisk (test_fulldisk.sh) runs this");
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<qsizetype>("room");
    // The rooms are multiples of 4096, since tmpfs hands out space in whole pages. Each size is
    // larger than its room, so the write can't fit.
    QTest::newRow("100 bytes, no room at all") << qsizetype{100} << qsizetype{0};
    QTest::newRow("10000 bytes, room for 4096") << qsizetype{10000} << qsizetype{4096};
    QTest::newRow("20000 bytes, room for 8192") << qsizetype{20000} << qsizetype{8192};
}

void TestWholeFile::fullDiskNamesTheCause()
{
    QFETCH(qsizetype, size);
    QFETCH(qsizetype, room);
    const QString disk = qEnvironmentVariable("TOLVARO_SMALL_DISK");
    const QString path = QDir(disk).filePath(QStringLiteral("page.htm"));
    const QString filler = QDir(disk).filePath(QStringLiteral("filler"));
    QVERIFY(formats::writeWholeFile(path, "the old page"));
    struct statvfs free {};
    QCOMPARE(::statvfs(QFile::encodeName(disk).constData(), &free), 0);
    // Measured after the old page is written, so the space it takes is already left out. The
    // available blocks are counted in units of f_frsize, hence the product.
    const qsizetype available = qsizetype(free.f_bavail) * qsizetype(free.f_frsize);
    QVERIFY(available > room);
    // The filler leaves just the wanted room. With 1048576 bytes available and room for 4096 it is
    // 1044480 bytes long.
    QVERIFY(formats::writeWholeFile(filler, QByteArray(available - room, 'f')));

    const formats::WriteResult written = formats::writeWholeFile(path, QByteArray(size, 'x'));
    // Removed before the checks, because the listing below expects the page alone.
    QFile::remove(filler);
    checkShortWrite(written, path, QStringLiteral("No space left on device"));
    QCOMPARE(contentsOf(path), QByteArray("the old page"));
    QCOMPARE(filesIn(disk), QStringList{"page.htm"});
    // The disk outlives the row, unlike a temporary folder, so the page is removed to give the
    // next row an empty start.
    QFile::remove(path);
}

// Opened before its bytes are known: the old file stays until they are
// written, and a writer dropped unwritten leaves it and nothing else.
void TestWholeFile::writerOpenedFirst()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("table.htm"));
    QVERIFY(formats::writeWholeFile(path, "the old table"));
    {
        // The block ends the writer's life after open and before any write, which is the case of a
        // caller that gives up.
        formats::WholeFileWriter dropped(path);
        QVERIFY(dropped.open());
    }
    QCOMPARE(contentsOf(path), QByteArray("the old table"));
    QCOMPARE(filesIn(folder.path()), QStringList{"table.htm"});

    formats::WholeFileWriter writer(path);
    QVERIFY(writer.open());
    QCOMPARE(contentsOf(path), QByteArray("the old table"));
    QVERIFY(writer.write("the new table"));
    // The writer still exists here, so the new content must be in place when write returns and not
    // only once the writer is destroyed.
    QCOMPARE(contentsOf(path), QByteArray("the new table"));
    QCOMPARE(filesIn(folder.path()), QStringList{"table.htm"});

    // The path treats a regular file as a folder, so opening fails with another cause than a
    // missing folder would give. It is open that reports this, before any bytes are offered.
    formats::WholeFileWriter refused(folder.filePath(QStringLiteral("table.htm/inside")));
    const formats::WriteResult opened = refused.open();
    QVERIFY(!opened);
    QCOMPARE(opened.cause, QStringLiteral("Not a directory"));
    QCOMPARE(opened.error, QStringLiteral("Cannot create %1/inside: Not a directory").arg(path));
}

void TestWholeFile::readOfMissingFileNamesTheCause()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("none.jpg"));
    const formats::BytesResult read = formats::readWholeFile(path);
    QVERIFY(!read);
    // Reading says "Cannot open" where writing says "Cannot create", and the system's cause
    // follows the path in the same form.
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
    // This is 4194303 bytes, one short of two huge pages of 2 MiB. The next row, 9437187 bytes,
    // ends 3 bytes past a whole MiB, so neither size fills its last page.
    QTest::newRow("just under two huge pages") << (qsizetype{4} << 20) - 1;
    QTest::newRow("odd size past them") << (qsizetype{9} << 20) + 3;
}

void TestWholeFile::largeReadGivesTheFile()
{
    QFETCH(qsizetype, size);
    QTemporaryDir dir;
    const QString path = dir.filePath("in.bin");
    QByteArray bytes(size, Qt::Uninitialized);
    // The pattern changes from byte to byte, beginning 0, 16, 32, 49, so shifted or missing data
    // would show where a constant fill would not. The array starts uninitialised because the loop
    // sets each byte.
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

// As the test class is defined in this source file, its moc output has to be included after it. No
// GUI is started.
QTEST_GUILESS_MAIN(TestWholeFile)
#include "tst_wholefile.moc"
