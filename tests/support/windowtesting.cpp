#include "support/windowtesting.h"

#include "shell/colourtext.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>

namespace testing {

bool showPainted(platform::ToolWindow &window)
{
    // Counted before show(), so a paint that happens during the exposure wait still counts; read
    // later, the last wait could miss it and time out.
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
    // Forces alpha to 255, so 0x00123456 reads as 0xFF123456 and compares equal to a qRgb() value.
    return window.surfaceImage().pixel(at) | 0xFF000000u;
}

QString pixelHex(platform::ToolWindow &window, int x, int y)
{
    return shell::colourValueToHex(platform::fromQRgb(window.surfaceImage().pixel(x, y)));
}

void sendActivation(QWidget &window)
{
    // sendEvent delivers before it returns, so the event can live on the stack.
    QEvent activation(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&window, &activation);
}

platform::ToolWindow *StandInWindows::add(const char *name)
{
    windows_.push_back(std::make_unique<platform::ToolWindow>(platform::WindowLayout{}));
    // The returned pointer stays valid as the vector grows, since only the owning pointers move.
    windows_.back()->setObjectName(QString::fromLatin1(name));
    return windows_.back().get();
}

StandInPicker::StandInPicker(shell::AppContext &context, bool screenPicker)
    : ToolWindow([] {
          platform::WindowLayout layout;
          layout.width = 200;
          layout.height = 100;
          return layout;
      }()),
      context_(context), screenPicker_(screenPicker)
{
}

void StandInPicker::chooseAndClose(const QString &hex, bool ok)
{
    shell::SharedColours &colours = context_.colours;
    // Cleared first and set again only after hide(), so a cancelled pick reads as cancelled by the
    // time handBack() runs.
    colours.PickCancelled = false; // as on activation
    if (colours.ForeLocked)
        colours.SetBack(hex);
    else
        colours.SetFore(hex);
    if (ok)
        colours.CommitColours();
    else
        colours.RestoreSavedColours();
    if (screenPicker_)
        context_.requests.returnFromScreenPicker();
    hide();
    if (!ok)
        colours.PickCancelled = true;
    context_.requests.handBack();
}

StandInPickers::StandInPickers(shell::AppContext &context)
    : all(context, false), names(context, false), browser(context, false), screen(context, true)
{
    shell::AppServices &services = context.services;
    // The services get addresses of members, so this object must outlive their use.
    services.setMainWindow(&main);
    services.setPicker(shell::ColourSource::Colours24, &all);
    services.setPicker(shell::ColourSource::HtmlColours, &names);
    services.setPicker(shell::ColourSource::BrowserColours, &browser);
    services.setPicker(shell::ColourSource::Screen, &screen);
}

StandInPicker &StandInPickers::of(shell::ColourSource source)
{
    switch (source) {
    case shell::ColourSource::HtmlColours:
        return names;
    case shell::ColourSource::BrowserColours:
        return browser;
    case shell::ColourSource::Screen:
        return screen;
    // Colours24 lands here, as does Quick, which has no picker of its own.
    default:
        return all;
    }
}

} // namespace testing
