// One step of a screen pick as the picker runs it for each pointer movement
// while the mouse is held: ask the X server where the pointer is, read the
// 11 x 11 pixels around it from the real screen, magnify them, draw both views
// and the swatch, and let the window show the result. Needs an X server:
//   tests/e2e/with-xvfb.sh ./build/bench/bench_picker
#include "colours/Picker.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

#include <cstdio>

namespace {

void sendMouse(QWidget *surface, QEvent::Type type, Qt::MouseButtons held)
{
    QMouseEvent e(type, QPointF(30, 30), surface->mapToGlobal(QPointF(30, 30)), Qt::LeftButton,
                  held, Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &e);
}

void BM_PickerDragStep(benchmark::State &state)
{
    shell::AppContext context;
    colours::Tfo6Picker picker(context);
    picker.show();
    for (int i = 0; i < 1000 && !(picker.windowHandle() && picker.windowHandle()->isExposed()); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!picker.windowHandle() || !picker.windowHandle()->isExposed()) {
        state.SkipWithError("the picker window was never shown");
        return;
    }
    QCoreApplication::processEvents();

    sendMouse(picker.client(), QEvent::MouseButtonPress, Qt::LeftButton);
    for (auto _ : state) {
        sendMouse(picker.client(), QEvent::MouseMove, Qt::LeftButton);
        QCoreApplication::processEvents(); // the repaint of the views
    }
    sendMouse(picker.client(), QEvent::MouseButtonRelease, Qt::NoButton);
}
BENCHMARK(BM_PickerDragStep)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::puts("bench_picker: skipped, no X server (DISPLAY is unset); run it under "
                  "tests/e2e/with-xvfb.sh");
        return 0;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
