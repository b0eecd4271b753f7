/*
 * Takes one picture of the whole desktop by asking the portal over D-Bus and waiting in a local
 * event loop. captureThroughPortal() works out the request's path from a fresh token, listens
 * there, sends the call, and runs the loop until the response, a call error or the timer ends it.
 * PortalResponse turns the response into a PortalCapture, loading the picture file through
 * pictureOf(). Its answer is the state that the slot, the call's reply handler and the waiting
 * function share, and the first one set stands. Each failure comes back as a sentence beside a
 * null image.
 */
#include "platform/screenportal.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>

#include <atomic>
#include <optional>

namespace platform {

namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString ScreenshotInterface = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString RequestInterface = QStringLiteral("org.freedesktop.portal.Request");

// A portal picture is a whole screen: anything larger is not one.
constexpr qint64 LargestPictureFile = 512LL * 1024 * 1024;
constexpr int LargestSide = 32768;

QString failureOf(const QString &why)
{
    return QStringLiteral("The screen cannot be read: %1.").arg(why);
}

// The request object the portal makes for our token, as the portal names it.
QString requestPath(const QDBusConnection &bus, const QString &token)
{
    // A connection named :1.42 with token tolvaro1 gives
    // /org/freedesktop/portal/desktop/request/1_42/tolvaro1.
    QString sender = bus.baseService();
    sender.remove(u':');
    sender.replace(u'.', u'_');
    return PortalPath + QStringLiteral("/request/") + sender + u'/' + token;
}

QString nextToken()
{
    // A new token for each call gives each request its own path, so a late response to an earlier
    // one does not reach this listener.
    static std::atomic<int> counter{0};
    return QStringLiteral("tolvaro%1").arg(++counter);
}

PortalCapture pictureOf(const QVariantMap &results)
{
    // A missing uri entry gives an empty URL, which is not a local file and so ends in the failure
    // below.
    const QUrl uri(results.value(QStringLiteral("uri")).toString());
    if (!uri.isLocalFile())
        return {{}, failureOf(QStringLiteral("the desktop's screenshot is not a local file"))};
    QFile file(uri.toLocalFile());
    // The size is checked before readAll(), so a file above 512 MiB is not read into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > LargestPictureFile)
        return {{}, failureOf(QStringLiteral("the desktop's screenshot could not be read"))};
    QImage image;
    if (!image.loadFromData(file.readAll()) || image.width() > LargestSide ||
        image.height() > LargestSide)
        return {{}, failureOf(QStringLiteral("the desktop's screenshot could not be read"))};
    return {image.convertToFormat(QImage::Format_RGB32), {}};
}

} // namespace

// Hears the request's Response signal; a QObject with a slot, as QtDBus
// delivers signals to slots.
class PortalResponse final : public QObject {
    Q_OBJECT
public:
    std::optional<PortalCapture> answer;
    QEventLoop *loop = nullptr;

public Q_SLOTS:
    void response(uint code, const QVariantMap &results)
    {
        // The listener may be connected under two paths, and the call's error may have come first:
        // the first answer stands.
        if (answer)
            return;
        if (code == 0)
            answer = pictureOf(results);
        else if (code == 1)
            answer = PortalCapture{{}, failureOf(QStringLiteral("the screenshot was refused"))};
        else
            answer =
                PortalCapture{{}, failureOf(QStringLiteral("the desktop's screenshot failed"))};
        if (loop)
            loop->quit();
    }
};

QString noScreenAccessMessage()
{
    return failureOf(QStringLiteral("this desktop lets no program read it, and it offers no "
                                    "screenshot portal"));
}

PortalCapture captureThroughPortal(QDBusConnection bus, std::chrono::milliseconds timeout)
{
    if (!bus.isConnected())
        return {{}, noScreenAccessMessage()};
    const QString token = nextToken();
    const QString expected = requestPath(bus, token);
    PortalResponse listener;
    QEventLoop loop;
    listener.loop = &loop;
    // Listen before asking: the answer may come as soon as the call returns.
    bus.connect(QString(), expected, RequestInterface, QStringLiteral("Response"), &listener,
                SLOT(response(uint, QVariantMap)));

    QDBusMessage call = QDBusMessage::createMethodCall(
        PortalService, PortalPath, ScreenshotInterface, QStringLiteral("Screenshot"));
    call << QString() // no parent window the portal could name
         << QVariantMap{{QStringLiteral("handle_token"), token},
                        {QStringLiteral("modal"), true},
                        {QStringLiteral("interactive"), false}};
    QString handle; // the request the portal made, once it has answered the call
    QDBusPendingCallWatcher watcher(bus.asyncCall(call, static_cast<int>(timeout.count())));
    // The reply to the call carries just the request's path; the picture comes with the Response
    // signal. An error here ends the wait at once instead of letting the timer run out.
    QObject::connect(
        &watcher, &QDBusPendingCallWatcher::finished, &loop, [&](QDBusPendingCallWatcher *w) {
            const QDBusPendingReply<QDBusObjectPath> reply = *w;
            if (reply.isError()) {
                if (!listener.answer)
                    listener.answer = PortalCapture{{}, noScreenAccessMessage()};
                loop.quit();
                return;
            }
            handle = reply.value().path();
            // An older portal names the request its own way.
            if (handle != expected)
                bus.connect(QString(), handle, RequestInterface, QStringLiteral("Response"),
                            &listener, SLOT(response(uint, QVariantMap)));
        });
    // On time-out the loop ends with answer still empty, which is how the code after it knows that
    // time ran out.
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(timeout);
    // A quit() made before exec() would be lost, so an answer already in hand skips the loop.
    // Clicks and keys are held back while it runs, so they cannot start a second capture.
    if (!listener.answer)
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    bus.disconnect(QString(), expected, RequestInterface, QStringLiteral("Response"), &listener,
                   SLOT(response(uint, QVariantMap)));
    // Mirrors the condition under which the reply handler made the second connection.
    if (!handle.isEmpty() && handle != expected)
        bus.disconnect(QString(), handle, RequestInterface, QStringLiteral("Response"), &listener,
                       SLOT(response(uint, QVariantMap)));
    if (listener.answer)
        return *listener.answer;
    // Tell the portal to give up, so no dialog stays open for nothing.
    if (!handle.isEmpty())
        bus.call(QDBusMessage::createMethodCall(PortalService, handle, RequestInterface,
                                                QStringLiteral("Close")),
                 QDBus::NoBlock);
    return {{}, failureOf(QStringLiteral("the desktop did not answer the screenshot request"))};
}

} // namespace platform

#include "screenportal.moc"
