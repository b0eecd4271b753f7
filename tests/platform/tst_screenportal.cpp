#include "platform/qtscreen.h"
#include "platform/screenportal.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <chrono>

using namespace std::chrono_literals;

// The screenshot portal's answer, played by a stand-in service on a private
// session bus: the program asks, the stand-in answers through the request's
// Response signal as the desktop's portal does.
namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");

// The D-Bus context lets the slot see the call it is serving, from which it takes the caller's bus
// name. The class info gives the interface under which callers find the slot.
class StandInPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
public:
    explicit StandInPortal(QDBusConnection bus) : bus_(std::move(bus)) {}

    // How to answer: with this code and URI, or not at all.
    uint code = 0;
    QString uri;
    bool answers = true;

    // What the last request brought and how many have come, for a test to check after the capture.
    QVariantMap lastOptions;
    int calls = 0;

public Q_SLOTS:
    QDBusObjectPath Screenshot(const QString &, const QVariantMap &options)
    {
        ++calls;
        lastOptions = options;
        // The request's path comes from the caller's unique name and its token: for ":1.5" and "t"
        // it ends in "/request/1_5/t". The caller knows both parts, so it can listen on that path
        // before it calls and not miss a quick answer.
        QString sender = message().service();
        sender.remove(u':');
        sender.replace(u'.', u'_');
        const QString handle = PortalPath + QStringLiteral("/request/") + sender + u'/' +
                               options.value(QStringLiteral("handle_token")).toString();
        if (answers) {
            // Copied, because a test may change the members before the timer fires.
            const uint c = code;
            const QString u = uri;
            // After the reply, as a portal answers once the person has agreed.
            QTimer::singleShot(20, this, [this, handle, c, u] {
                QDBusMessage signal = QDBusMessage::createSignal(
                    handle, QStringLiteral("org.freedesktop.portal.Request"),
                    QStringLiteral("Response"));
                QVariantMap results;
                // Without a URI the key is left out altogether, as in the rows for a refused or
                // failed screenshot.
                if (!u.isEmpty())
                    results.insert(QStringLiteral("uri"), u);
                // The code must go out unsigned, since D-Bus tells signed from unsigned numbers in
                // a signal's signature.
                signal << c << results;
                bus_.send(signal);
            });
        }
        return QDBusObjectPath(handle);
    }

private:
    QDBusConnection bus_;
};

// Colours follow the position, so a crop taken at the wrong place shows: the pixel at 5, 7 has red
// 5, green 7 and blue 35 + 21 = 56.
QImage pattern(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, (x * 7 + y * 3) & 0xFF));
    return image;
}

} // namespace

class TestScreenPortal : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void answers_data();
    void answers();
    void noPortalOnTheBus();
    void portalThatNeverAnswers();
    void waylandScreenTakesItsPictureFromThePortal();

private:
    // Finds the connection opened under this name in initTestCase. Copies share one link, so
    // returning it by value opens no new one.
    QDBusConnection client() const { return QDBusConnection(QStringLiteral("tolvaro-client")); }

    QTemporaryDir dir_;
    QProcess daemon_;
    QString address_;
    std::unique_ptr<StandInPortal> portal_;
};

void TestScreenPortal::initTestCase()
{
    QVERIFY(dir_.isValid());
    // A bus of our own that starts no services: only the stand-in answers.
    const QString config = dir_.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
        "<busconfig><type>session</type><listen>unix:tmpdir=" +
        QFile::encodeName(dir_.path()) +
        "</listen><policy context=\"default\"><allow send_destination=\"*\"/>"
        "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
    // Closing flushes the configuration to disk before the daemon reads it.
    file.close();
    // Without forking, the daemon stays the child that terminate() reaches later. It prints its
    // address to standard output, since the socket's name is chosen only at the start.
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                   QStringLiteral("--print-address=1")});
    QVERIFY2(daemon_.waitForStarted(), "dbus-daemon is not installed (scripts/setup.sh)");
    QVERIFY(QTest::qWaitFor([this] { return daemon_.canReadLine(); }, 10000));
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    QVERIFY(!address_.isEmpty());

    // Two connections, so that requests and answers pass through the daemon as they would between
    // two programs.
    QDBusConnection standIn =
        QDBusConnection::connectToBus(address_, QStringLiteral("tolvaro-standin"));
    QVERIFY(standIn.isConnected());
    QVERIFY(
        QDBusConnection::connectToBus(address_, QStringLiteral("tolvaro-client")).isConnected());
    portal_ = std::make_unique<StandInPortal>(standIn);
    // Registering does not hand over the object: portal_ keeps it until after cleanupTestCase has
    // closed the connections.
    QVERIFY(standIn.registerObject(PortalPath, portal_.get(), QDBusConnection::ExportAllSlots));
}

void TestScreenPortal::cleanupTestCase()
{
    QDBusConnection::disconnectFromBus(QStringLiteral("tolvaro-client"));
    QDBusConnection::disconnectFromBus(QStringLiteral("tolvaro-standin"));
    daemon_.terminate();
    daemon_.waitForFinished();
}

void TestScreenPortal::answers_data()
{
    QTest::addColumn<uint>("code");
    QTest::addColumn<QString>("file"); // written as a picture when it ends in .png
    QTest::addColumn<QString>("failure");
    QTest::newRow("picture") << 0u << "shot.png"
                             << "";
    QTest::newRow("picture with blanks and # in its name") << 0u << "Screenshot from #1 50%.png"
                                                           << "";
    QTest::newRow("refused") << 1u << ""
                             << "The screen cannot be read: the screenshot was refused.";
    QTest::newRow("failed") << 2u << ""
                            << "The screen cannot be read: the desktop's screenshot failed.";
    // The name ends in neither .png nor .txt, so answers() writes nothing and the URI leads to no
    // file.
    QTest::newRow("file gone")
        << 0u << "gone.png.missing"
        << "The screen cannot be read: the desktop's screenshot could not be read.";
    QTest::newRow("not a picture")
        << 0u << "text.txt"
        << "The screen cannot be read: the desktop's screenshot could not be read.";
}

void TestScreenPortal::answers()
{
    QFETCH(uint, code);
    QFETCH(QString, file);
    QFETCH(QString, failure);
    QDBusConnection standIn(QStringLiteral("tolvaro-standin"));
    QVERIFY(standIn.registerService(PortalService));
    // PNG loses nothing, so the capture can be compared pixel for pixel with what was saved.
    const QImage picture = pattern({37, 23});
    const QString path = dir_.filePath(file);
    if (file.endsWith(QLatin1String(".png")))
        QVERIFY(picture.save(path));
    else if (file.endsWith(QLatin1String(".txt"))) {
        QFile text(path);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("no picture here");
    }
    portal_->code = code;
    portal_->uri = file.isEmpty() ? QString() : QUrl::fromLocalFile(path).toString();
    portal_->answers = true;
    // The count runs on from row to row, so only its growth tells that this capture asked exactly
    // once.
    const int before = portal_->calls;

    const platform::PortalCapture shot = platform::captureThroughPortal(client(), 10s);
    QCOMPARE(portal_->calls, before + 1);
    // Taken at once, without the portal's own dialog.
    QCOMPARE(portal_->lastOptions.value(QStringLiteral("interactive")).toBool(), false);
    QCOMPARE(shot.failure, failure);
    if (failure.isEmpty())
        QCOMPARE(shot.image, picture);
    else
        QVERIFY(shot.image.isNull());
    QVERIFY(standIn.unregisterService(PortalService));
}

void TestScreenPortal::noPortalOnTheBus()
{
    // Nobody owns the service name now, and this bus starts no services, so the call itself fails
    // and there is no request to wait for.
    const platform::PortalCapture shot = platform::captureThroughPortal(client(), 10s);
    QVERIFY(shot.image.isNull());
    QCOMPARE(shot.failure, platform::noScreenAccessMessage());
}

void TestScreenPortal::portalThatNeverAnswers()
{
    QDBusConnection standIn(QStringLiteral("tolvaro-standin"));
    QVERIFY(standIn.registerService(PortalService));
    portal_->answers = false;
    // The call still returns a request path; only the signal stays away, so the 300 ms limit has
    // to end the wait.
    const platform::PortalCapture shot = platform::captureThroughPortal(client(), 300ms);
    QVERIFY(shot.image.isNull());
    QCOMPARE(shot.failure,
             QStringLiteral("The screen cannot be read: the desktop did not answer the "
                            "screenshot request."));
    portal_->answers = true;
    QVERIFY(standIn.unregisterService(PortalService));
}

// The real screen seam on a Wayland desktop: not live, and its capture and
// its pixels come from the portal's picture, never black.
void TestScreenPortal::waylandScreenTakesItsPictureFromThePortal()
{
    // Qt opens the session bus on first use, so the address has to be in place before the screen
    // asks for it.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());
    qputenv("WAYLAND_DISPLAY", "tolvaro-test");
    platform::QtScreen screen;
    QVERIFY(!screen.live());
    const QRect desktop = screen.deviceGeometry();
    QVERIFY(!desktop.isEmpty());

    // No portal yet: a message, and no black picture.
    platform::ScreenCapture none = screen.capture();
    QVERIFY(none.image.isNull());
    QCOMPARE(none.failure, platform::noScreenAccessMessage());
    QVERIFY(screen.grabDevicePixels({0, 0, 11, 11}).isNull());

    QDBusConnection standIn(QStringLiteral("tolvaro-standin"));
    QVERIFY(standIn.registerService(PortalService));
    // As large as the desktop, so that one pixel of the picture stands for one device pixel.
    const QImage picture = pattern(desktop.size());
    const QString path = dir_.filePath(QStringLiteral("desktop.png"));
    QVERIFY(picture.save(path));
    portal_->code = 0;
    portal_->uri = QUrl::fromLocalFile(path).toString();
    const platform::ScreenCapture shot = screen.capture();
    QVERIFY2(shot.failure.isEmpty(), qPrintable(shot.failure));
    QCOMPARE(shot.origin, desktop.topLeft());
    QCOMPARE(shot.image, picture);
    // The part is given in desktop coordinates, and the desktop need not start at 0, 0. With its
    // corner at 100, 50 the part starts at 105, 57, and taking the corner off again gives 5, 7 in
    // the picture.
    const QRect part(desktop.topLeft() + QPoint(5, 7), QSize(11, 11));
    QCOMPARE(screen.grabDevicePixels(part), picture.copy(part.translated(-desktop.topLeft())));
    QVERIFY(standIn.unregisterService(PortalService));
    qunsetenv("WAYLAND_DISPLAY");
}

QTEST_MAIN(TestScreenPortal)
#include "tst_screenportal.moc"
