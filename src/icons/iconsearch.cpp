#include "icons/iconsearch.h"

#include "icons/buttonfile.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QPointer>

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace icons {

platform::OpenOptions iconOpenOptions()
{
    platform::OpenOptions options;
    options.filter = QStringLiteral(
        "All ( *.cpl, *.dll, *.exe, *.icl, *.ico )|*.cpl;*.dll;*.exe;*.icl;*.ico|"
        "Control panel applets (*.cpl)|*.cpl|Dynamic link libraries (*.dll)|*.dll|"
        "Executables (*.exe)|*.exe|Icon libraries (*.icl)|*.icl|Icon file (*.ico)|*.ico");
    return options;
}

platform::SaveOptions iconSaveOptions()
{
    platform::SaveOptions options;
    options.filter = QStringLiteral("Icon file (*.ico)|*.ico");
    options.defaultExtension = QStringLiteral("ico");
    options.overwritePrompt = true;
    return options;
}

QStringList usefulFiles()
{
    return {
        QStringLiteral("Windows\\Moricons.dll"),
        QStringLiteral("Windows\\System\\Iconlib.dll"),
        QStringLiteral("Windows\\System\\Shell32.dll"),
        QStringLiteral("Windows\\System\\Pifmgr.dll"),
        QStringLiteral("Windows\\System\\Appwiz.cpl"),
        QStringLiteral("Windows\\System\\Main.cpl"),
        QStringLiteral("Windows\\System\\Mmsys.cpl"),
        QStringLiteral("Windows\\System\\Sysdm.cpl"),
        QStringLiteral("Program Files\\Accessories\\Mspaint.exe"),
    };
}

GridShape gridShapeFor(int icons)
{
    constexpr int Cell = 32;
    constexpr int Borders = 4;
    if (icons >= 6)
        return {5 * Cell + Borders, 52, true};
    return {Cell * std::max(icons, 0) + Borders, 36, false};
}

bool iconFileNameAccepted(const QString &path)
{
    return buttonFileNameAccepted(path);
}

bool mayHoldIcons(const QString &name)
{
    const QString last = name.right(3).toLower();
    return last == QLatin1String("dll") || last == QLatin1String("exe") ||
           last == QLatin1String("icl") || last == QLatin1String("ico") ||
           last == QLatin1String("cpl");
}

QString foundEntry(int count, const QString &name)
{
    return QStringLiteral("%1  %2").arg(count, 4).arg(name);
}

void searchIconFiles(const QString &folder, const IconCounter &count,
                     const std::function<void(const FoundFile &file)> &found,
                     const std::function<bool()> &stopped)
{
    // Files alone are regular files (or links to them): no devices, pipes or
    // sockets, whose reading could wait for ever. The folder is read as it
    // is listed, so that a search stopped early has not listed all of it.
    QDirIterator entries(folder, QDir::Files);
    while (!stopped() && entries.hasNext()) {
        const QString path = entries.next();
        const QString name = entries.fileName();
        if (!mayHoldIcons(name))
            continue;
        // A link may lead to a pipe, which is listed with the files.
        if (!QFileInfo(path).isFile())
            continue;
        const int icons = count(path);
        if (icons > 0)
            found({name, icons});
    }
}

QList<FoundFile> findIconFiles(const QString &folder, const IconCounter &count)
{
    QList<FoundFile> found;
    searchIconFiles(
        folder, count, [&found](const FoundFile &file) { found.append(file); },
        [] { return false; });
    return found;
}

namespace {

std::atomic<int> liveWorkers{0};

} // namespace

// What the worker and the search share; it lives as long as either does.
struct IconFileSearch::Shared {
    QString folder;
    IconCounter count;
    std::atomic<bool> cancelled{false};
    std::thread worker;

    std::mutex lock;
    std::deque<FoundFile> pending;
    bool ended = false;
    IconFileSearch *receiver = nullptr; // cleared, under the lock, before it goes

    // Wakes the search on its own thread; a search already gone is not woken.
    void wake()
    {
        if (receiver)
            QMetaObject::invokeMethod(receiver, &IconFileSearch::handOver, Qt::QueuedConnection);
    }

    void work()
    {
        searchIconFiles(
            folder, count,
            [this](const FoundFile &file) {
                const std::lock_guard<std::mutex> held(lock);
                pending.push_back(file);
                wake();
            },
            [this] { return cancelled.load(); });
        const std::lock_guard<std::mutex> held(lock);
        ended = true;
        --liveWorkers;
        wake();
    }
};

IconFileSearch::IconFileSearch(QString folder, IconCounter count, QObject *parent)
    : QObject(parent), shared_(std::make_shared<Shared>())
{
    shared_->folder = std::move(folder);
    shared_->count = std::move(count);
    shared_->receiver = this;
}

IconFileSearch::~IconFileSearch()
{
    cancel();
    {
        const std::lock_guard<std::mutex> held(shared_->lock);
        shared_->receiver = nullptr;
    }
    if (shared_->worker.joinable())
        shared_->worker.join();
}

int IconFileSearch::workersAlive()
{
    return liveWorkers.load();
}

void IconFileSearch::start()
{
    if (running_ || cancelled_)
        return;
    running_ = true;
    ++liveWorkers;
    shared_->worker = std::thread([shared = shared_] { shared->work(); });
}

void IconFileSearch::cancel()
{
    cancelled_ = true;
    shared_->cancelled = true;
}

// Hands over every file found so far and, once the worker has ended, joins
// it. A handler may open a message box, whose event loop brings the next
// call here: that one leaves the handing over to this one. A handler may
// also let the search go, so nothing of it is touched after a signal unless
// it is still there.
void IconFileSearch::handOver()
{
    if (handingOver_ || !running_)
        return;
    const QPointer<IconFileSearch> alive(this);
    handingOver_ = true;
    for (;;) {
        std::optional<FoundFile> file;
        bool ended = false;
        {
            const std::lock_guard<std::mutex> held(shared_->lock);
            if (!shared_->pending.empty()) {
                file = std::move(shared_->pending.front());
                shared_->pending.pop_front();
            }
            ended = shared_->ended;
        }
        if (!file && !ended)
            break;
        if (file) {
            if (!cancelled_)
                Q_EMIT found(*file);
            if (!alive)
                return;
            continue;
        }
        shared_->worker.join();
        running_ = false;
        handingOver_ = false;
        if (!cancelled_)
            Q_EMIT finished();
        if (alive)
            Q_EMIT stopped();
        return;
    }
    handingOver_ = false;
}

} // namespace icons
