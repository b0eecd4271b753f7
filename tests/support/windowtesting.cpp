#include "support/windowtesting.h"

#include "shell/colourtext.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>

namespace testing {

bool showPainted(platform::ToolWindow &window)
{
    const int before = window.formPaintCount();
    window.show();
    return QTest::qWaitForWindowExposed(&window) &&
           QTest::qWaitFor([&] { return window.formPaintCount() > before; });
}

bool showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

bool showActivePainted(platform::ToolWindow &window)
{
    const int before = window.formPaintCount();
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowExposed(&window) && QTest::qWaitForWindowActive(&window) &&
           QTest::qWaitFor([&] { return window.formPaintCount() > before; });
}

bool repaint(platform::ToolWindow &window)
{
    const int before = window.formPaintCount();
    window.Invalidate();
    return QTest::qWaitFor([&] { return window.formPaintCount() > before; });
}

QRgb surfacePixel(platform::ToolWindow &window, QPoint at)
{
    return window.surfaceImage().pixel(at) | 0xFF000000u;
}

QString pixelHex(platform::ToolWindow &window, int x, int y)
{
    return shell::colourValueToHex(platform::fromQRgb(window.surfaceImage().pixel(x, y)));
}

void sendActivation(QWidget &window)
{
    QEvent activation(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&window, &activation);
}

platform::ToolWindow *StandInWindows::add(const char *name)
{
    windows_.push_back(std::make_unique<platform::ToolWindow>(platform::WindowLayout{}));
    windows_.back()->setObjectName(QString::fromLatin1(name));
    return windows_.back().get();
}

} // namespace testing
