// Long jobs off the painting thread: the hourglass and the status while a
// job runs and after it, on success and on failure; the window painting and
// ignoring its input meanwhile; a second job refused; the window closed.
#include "platform/busywork.h"
#include "platform/toolwindow.h"
#include "support/busywatch.h"
#include "support/windowtesting.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <chrono>
#include <semaphore>
#include <stdexcept>

using platform::BusyWork;
using platform::ToolWindow;
using testing::BusyWatch;

namespace {

// Far longer than any step takes; a job waits this long only when the
// painting thread has stopped.
constexpr std::chrono::seconds Deadline{60};

platform::WindowLayout windowLayout()
{
    return {.caption = QStringLiteral("Busy"),
            .left = 40,
            .top = 30,
            .width = 200,
            .height = 120,
            .clientSizeGiven = true};
}

// A window that lets a waiting job know each time it has painted.
class PaintingWindow : public ToolWindow {
public:
    PaintingWindow() : ToolWindow(windowLayout()) {}
    // FormPaint() releases one permit for each paint on the painting thread, and a job on its own
    // thread takes one to learn that a paint took place. Releasing past the maximum is undefined,
    // so it is set far above the paints of one test.
    std::counting_semaphore<1 << 20> painted{0};

protected:
    void FormPaint() override { painted.release(); }
};

// A window, its status text as written, and its jobs.
struct Fixture {
    // The order of the members counts: button, field and busy are built from window, and busy's
    // callback writes statusWritten, so busy comes last and is destroyed first. The button and the
    // field belong to their parent widget.
    PaintingWindow window;
    QPushButton *button = new QPushButton(QStringLiteral("Go"), window.client());
    QLineEdit *field = new QLineEdit(window.client());
    QStringList statusWritten;
    BusyWork busy{&window, [this](const QString &text) { statusWritten << text; }};

    Fixture()
    {
        button->setGeometry(10, 10, 80, 25);
        field->setGeometry(10, 50, 80, 21);
    }
    // The text last written. Once a job's text has been seen, an empty result means that it was
    // cleared again.
    QString status() const { return statusWritten.isEmpty() ? QString() : statusWritten.last(); }
};

} // namespace

class TestBusyWork : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void jobRunsOnceTheWatcherHasLooked();
    void failingJobRestoresTheCursor();
    void secondJobRefused();
    void windowPaintsWhileTheJobRuns();
    void changingStatusShownAfresh();
    void windowInputIgnoredWhileTheJobRuns();
    void closingDuringTheJobIsNoted();
    void busyCursorIsScoped();
};

void TestBusyWork::jobRunsOnceTheWatcherHasLooked()
{
    Fixture f;
    std::atomic<bool> started{false};
    // Starts out true so that the test fails if the watcher never looks. The flag the job sets is
    // atomic, because the job runs on another thread.
    bool startedWhenLooked = true;
    QString statusWhenLooked;
    bool runningWhenLooked = false;
    const BusyWatch watch([&] {
        startedWhenLooked = started.load();
        statusWhenLooked = f.status();
        runningWhenLooked = f.busy.running();
    });
    QVERIFY(f.busy.run(QStringLiteral(" Reading picture"), [&] { started.store(true); }));
    QCOMPARE(watch.waiting, QList<bool>{true});
    QVERIFY(!startedWhenLooked);
    QCOMPARE(statusWhenLooked, QStringLiteral(" Reading picture"));
    QVERIFY(runningWhenLooked);
    QVERIFY(started.load());
    QVERIFY(!f.busy.running());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(f.status(), QString());
}

void TestBusyWork::failingJobRestoresTheCursor()
{
    Fixture f;
    const BusyWatch watch;
    const auto failing = [] { throw std::runtime_error("no memory"); };
    // The exception thrown on the job's thread must reach the caller of run(), with the hourglass,
    // the status and the running state put back by then.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             f.busy.run(QStringLiteral("Converting image"), failing));
    QCOMPARE(watch.waiting, QList<bool>{true});
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(f.status(), QString());
    QVERIFY(!f.busy.running());
    // The next job runs as ever.
    bool ran = false;
    // A running state left over from the failure would make run() refuse this job.
    QVERIFY(f.busy.run(QStringLiteral("Converting image"), [&] { ran = true; }));
    QVERIFY(ran);
}

void TestBusyWork::secondJobRefused()
{
    Fixture f;
    std::atomic<int> jobs{0};
    bool secondAccepted = true;
    // The callback runs while the first job is under way, so its own call of run() must return
    // false and leave its job undone: the count stays at 1, and no second hourglass is noted.
    const BusyWatch watch(
        [&] { secondAccepted = f.busy.run(QStringLiteral("again"), [&] { ++jobs; }); });
    QVERIFY(f.busy.run(QStringLiteral("first"), [&] { ++jobs; }));
    QVERIFY(!secondAccepted);
    QCOMPARE(jobs.load(), 1);
    QCOMPARE(watch.waiting.size(), 1);
    // One restore for the one hourglass.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void TestBusyWork::windowPaintsWhileTheJobRuns()
{
    Fixture f;
    QVERIFY(testing::showPainted(f.window));
    // Takes away the permits of the paints from showing the window, so that only a later paint can
    // let the job go on.
    while (f.window.painted.try_acquire()) {
    }
    // The job waits for a paint that only the painting thread can give; a
    // job run on that thread would wait out the deadline.
    const BusyWatch watch([&] { f.window.Invalidate(); });
    bool paintedMeanwhile = false;
    QVERIFY(f.busy.run(QStringLiteral("painting"),
                       [&] { paintedMeanwhile = f.window.painted.try_acquire_for(Deadline); }));
    QVERIFY(paintedMeanwhile);
}

void TestBusyWork::changingStatusShownAfresh()
{
    Fixture f;
    std::atomic<int> done{0};
    std::binary_semaphore secondShown{0};
    bool told = false;
    // A BusyWork of its own is needed here because this callback must also wake the job.
    BusyWork busy(&f.window, [&](const QString &text) {
        f.statusWritten << text;
        if (text == QLatin1String(" Writing image 2 of 2") && !told) {
            // Keeps the release to one: a binary semaphore holds a single permit, and the same
            // text may be written again.
            told = true;
            secondShown.release();
        }
    });
    QString statusWhenLooked;
    const BusyWatch watch([&] { statusWhenLooked = f.status(); });
    bool shownMeanwhile = false;
    // This run() takes a function for the text and asks it again while the job runs. done goes
    // from 0 to 1, so the text goes from "1 of 2" to "2 of 2"; the job then waits until that
    // second text has been written.
    QVERIFY(busy.run([&] { return QStringLiteral(" Writing image %1 of 2").arg(done.load() + 1); },
                     [&] {
                         done.store(1);
                         shownMeanwhile = secondShown.try_acquire_for(Deadline);
                     }));
    QCOMPARE(statusWhenLooked, QStringLiteral(" Writing image 1 of 2"));
    QVERIFY(shownMeanwhile);
    QCOMPARE(f.status(), QString());
}

void TestBusyWork::windowInputIgnoredWhileTheJobRuns()
{
    Fixture f;
    // The field gets the focus in an active window, so the keys would arrive if the running job
    // did not keep them out.
    QVERIFY(testing::showActive(f.window));
    f.field->setFocus();
    ToolWindow other(windowLayout());
    auto *otherButton = new QPushButton(QStringLiteral("Other"), other.client());
    otherButton->setGeometry(10, 10, 80, 25);
    other.show();
    QSignalSpy clicks(f.button, &QPushButton::clicked);
    QSignalSpy otherClicks(otherButton, &QPushButton::clicked);
    const BusyWatch watch([&] {
        QTest::mouseClick(f.button, Qt::LeftButton);
        QTest::keyClicks(f.field, QStringLiteral("abc"));
        QTest::mouseClick(otherButton, Qt::LeftButton);
    });
    QVERIFY(f.busy.run(QStringLiteral("ignoring"), [] {}));
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(f.field->text(), QString());
    // Other windows go on taking their input.
    QCOMPARE(otherClicks.count(), 1);
    // After the job the window takes its input again.
    QTest::mouseClick(f.button, Qt::LeftButton);
    QTest::keyClicks(f.field, QStringLiteral("abc"));
    // One click and one "abc" in all: the input sent during the job was dropped, not held back and
    // delivered afterwards.
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(f.field->text(), QStringLiteral("abc"));
}

void TestBusyWork::closingDuringTheJobIsNoted()
{
    Fixture f;
    f.window.show();
    // The watcher looks in at the second job as well; this flag keeps it from closing the window
    // then.
    bool closeNext = true;
    const BusyWatch watch([&] {
        if (closeNext)
            f.window.close();
    });
    bool finished = false;
    QVERIFY(f.busy.run(QStringLiteral("closing"), [&] { finished = true; }));
    QVERIFY(f.busy.closedDuringJob());
    QVERIFY(finished);
    QVERIFY(!f.window.isVisible());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // The next job knows of no closing.
    closeNext = false;
    QVERIFY(f.busy.run(QStringLiteral("staying"), [] {}));
    QVERIFY(!f.busy.closedDuringJob());
}

void TestBusyWork::busyCursorIsScoped()
{
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    {
        // Qt keeps override cursors on a stack. The end of the inner scope must take off only its
        // own, leaving the hourglass to the outer one.
        const platform::BusyCursor outer;
        QVERIFY(testing::waitCursorShown());
        {
            const platform::BusyCursor inner;
            QVERIFY(testing::waitCursorShown());
        }
        QVERIFY(testing::waitCursorShown());
    }
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

QTEST_MAIN(TestBusyWork)
#include "tst_busywork.moc"
