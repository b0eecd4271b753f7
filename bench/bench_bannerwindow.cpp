// One pointer move on the banner window while an item is dragged or a shape
// is dragged out, redraw of the area included, on the largest banner (628 x
// 340) with a hundred items. Paired in the same run with composing the whole
// banner afresh, which is what a move would cost without the kept picture,
// and with the bare repaint of the area.
#include "banner/bannereditor.h"
#include "banner/bannersurface.h"
#include "banner/components.h"
#include "banner/drawitem.h"
#include "banner/fills.h"
#include "bannerfixture.h"
#include "platform/services.h"
#include "support/controls.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Height = benchfixture::BannerHeight;

using benchfixture::hundredItems;

// The open dialog answers with the banner's components file.
class OpenThis final : public platform::Dialogs {
public:
    explicit OpenThis(QString path) : path_(std::move(path)) {}
    platform::ColourChoice chooseColour(platform::ColourValue, bool, QWidget *) override
    {
        return {};
    }
    std::optional<QFont> chooseFont(const QFont &, QWidget *) override { return {}; }
    QString openFile(const platform::OpenOptions &, QWidget *) override { return path_; }
    QStringList openFiles(const platform::OpenOptions &, QWidget *) override { return {}; }
    QString saveFile(const platform::SaveOptions &, QWidget *) override { return {}; }
    platform::MessageResult message(const QString &, const QString &, platform::MessageButtons,
                                    QWidget *) override
    {
        return platform::MessageResult::Ok;
    }
    void beep() override {}

private:
    QString path_;
};

// The window with the hundred-item banner opened from its file.
struct Window {
    QTemporaryDir folder;
    shell::AppContext context;
    htmltext::StopListStore stopList;
    banner::BannerEditor editor{context, stopList};
    banner::TfoLBanner &window = editor.window;
    banner::BannerSession &session = editor.session;
    // Found once by name, so that the loops time the move and the repaint only.
    banner::BannerSurface *area = testing::control<banner::BannerSurface>(window, "imLBase");

    Window()
    {
        const QString path = folder.filePath(QStringLiteral("hundred.obd"));
        banner::SaveComponents(hundredItems(), path);
        auto old = platform::installDialogs(std::make_unique<OpenThis>(path));
        window.mmLOpenObjectsClick();
        platform::installDialogs(std::move(old));
        window.show();
        // The area paints only once the window is on the (offscreen) screen.
        while (!window.windowHandle() || !window.windowHandle()->isExposed())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::processEvents();
    }
};

std::unique_ptr<Window> &theWindow()
{
    static std::unique_ptr<Window> w;
    return w;
}

Window &window()
{
    if (!theWindow())
        theWindow() = std::make_unique<Window>();
    return *theWindow();
}

// The first point of the background, row by row, that no item covers.
QPoint backgroundPoint(const banner::BannerDocument &doc)
{
    for (int y = 0; y < doc.height; ++y)
        for (int x = 0; x < doc.width / 2; ++x)
            if (banner::ItemAt(doc, QPoint(x, y)) < 0)
                return {x, y};
    return {};
}

// Back and forth across the banner, so that every move changes something.
QPoint sweep(int step)
{
    const int x = step % 1000;
    return {x < 500 ? x : 1000 - x, (step * 7) % Height};
}

void BM_DragItemMove(benchmark::State &state)
{
    Window &w = window();
    // The bottom-most item goes on top when pressed.
    const banner::ItemCommon &first = banner::common(w.session.document.item(0));
    const QPoint grab(first.left + 2, first.top + 2);
    w.window.bannerMouseDown(Qt::LeftButton, grab, grab);
    int step = 0;
    int moved = 0;
    for (auto _ : state) {
        const banner::ItemCommon &top = banner::common(w.session.document.item(99));
        const QPoint before(top.left, top.top);
        w.window.bannerMouseMove(sweep(step++));
        w.area->repaint();
        const banner::ItemCommon &after = banner::common(w.session.document.item(99));
        moved += QPoint(after.left, after.top) != before ? 1 : 0;
    }
    w.window.bannerMouseUp(Qt::LeftButton, grab);
    state.counters["movedShare"] = double(moved) / double(std::max(1, step));
}
BENCHMARK(BM_DragItemMove)->Unit(benchmark::kMillisecond);

void BM_RubberBandMove(benchmark::State &state)
{
    Window &w = window();
    testing::control<QToolButton>(w.window, "sbLEllipse")->click();
    const QPoint start = backgroundPoint(w.session.document);
    w.window.bannerMouseDown(Qt::LeftButton, start, start);
    int step = 0;
    for (auto _ : state) {
        w.window.bannerMouseMove(sweep(step++));
        w.area->repaint();
    }
    state.counters["rubberBand"] = w.window.rubberBandOn() ? 1 : 0;
    // Released without making the shape, which would ask for its dialog.
    w.window.PopTools();
}
BENCHMARK(BM_RubberBandMove)->Unit(benchmark::kMillisecond);

// Reference: the whole banner composed afresh.
void BM_ReferenceComposeAll(benchmark::State &state)
{
    const banner::BannerDocument &doc = window().session.document;
    for (auto _ : state)
        benchmark::DoNotOptimize(banner::ComposeBanner(doc));
}
BENCHMARK(BM_ReferenceComposeAll)->Unit(benchmark::kMillisecond);

// Reference: the area repainted with nothing changed.
void BM_ReferenceRepaint(benchmark::State &state)
{
    Window &w = window();
    for (auto _ : state)
        w.area->repaint();
}
BENCHMARK(BM_ReferenceRepaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theWindow().reset();
    return 0;
}
