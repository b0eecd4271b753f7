// The icon window's services open regular files only: a folder, a pipe or a
// missing file holds no icons and gives a reason, at once, where a regular
// icon file gives its icons.
#include "formats/iconextract.h"
#include "support/iconfixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace testing;

namespace {

constexpr QRgb Red = 0xFFFF0000;

} // namespace

class TestIconExtract : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void paths_data();
    void paths();

private:
    QTemporaryDir folder_;
};

void TestIconExtract::initTestCase()
{
    QVERIFY(folder_.isValid());
    QFile icon(folder_.filePath(QStringLiteral("red.ico")));
    QVERIFY(icon.open(QIODevice::WriteOnly));
    icon.write(icoFile({{32, 4, Red}}));
    icon.close();
    QVERIFY(QDir(folder_.path()).mkdir(QStringLiteral("icons.ico")));
    // Opening a pipe for reading would wait for a writer that never comes.
    QCOMPARE(
        ::mkfifo(QFile::encodeName(folder_.filePath(QStringLiteral("pipe.ico"))).constData(), 0600),
        0);
}

void TestIconExtract::paths_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("error"); // of icon 0; empty: it reads
    QTest::newRow("icon file") << "red.ico" << 1 << "";
    QTest::newRow("folder") << "icons.ico" << 0 << "Not an ordinary file";
    QTest::newRow("pipe") << "pipe.ico" << 0 << "Not an ordinary file";
    QTest::newRow("missing") << "missing.ico" << 0 << "Not an ordinary file";
}

void TestIconExtract::paths()
{
    QFETCH(QString, name);
    QFETCH(int, count);
    QFETCH(QString, error);
    const QString path = folder_.filePath(name);
    QCOMPARE(formats::iconCountOfRegularFile(path), count);
    QCOMPARE(formats::openRegularIconFile(path)->count(), count);
    const formats::ImageResult icon = formats::iconOfRegularFile(path, 0);
    QCOMPARE(icon.error, error);
    if (error.isEmpty()) {
        QCOMPARE(icon.image.size(), QSize(32, 32));
        QCOMPARE(icon.image.pixel(24, 16), Red);
    }
}

QTEST_APPLESS_MAIN(TestIconExtract)
#include "tst_iconextract.moc"
