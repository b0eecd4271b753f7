#include "support/bannerdialogs.h"

#include <QTest>
#include <QTimer>

namespace testing {

namespace {

platform::WindowLayout plainLayout(int width, int height)
{
    platform::WindowLayout layout;
    layout.width = width;
    layout.height = height;
    return layout;
}

} // namespace

StandInPicker::StandInPicker(shell::AppContext &context, bool returnsToCaller)
    : ToolWindow(plainLayout(200, 100)), context_(context), returnsToCaller_(returnsToCaller)
{
}

void StandInPicker::chooseAndClose(const QString &hex, bool ok)
{
    shell::SharedColours &colours = context_.colours;
    colours.PickCancelled = false; // as on activation
    if (colours.ForeLocked)
        colours.SetBack(hex);
    else
        colours.SetFore(hex);
    if (ok)
        colours.CommitColours();
    else
        colours.RestoreSavedColours();
    if (returnsToCaller_)
        context_.requests.returnFromScreenPicker();
    hide();
    if (!ok)
        colours.PickCancelled = true;
}

BannerDialogs::BannerDialogs() : main(plainLayout(300, 200)), bannerWindow(plainLayout(640, 460))
{
    main.setObjectName(QStringLiteral("main"));
    bannerWindow.setObjectName(QStringLiteral("bannerWindow"));
    bar = new platform::StatusBar(bannerWindow.client(), {60, 60, 50}, true);
    status.setStatusBar(bar);
    context.colours.SetDefaults();
    shell::AppServices &services = context.services;
    services.setMainWindow(&main);
    services.setPicker(shell::ColourSource::Colours24, &all);
    services.setPicker(shell::ColourSource::HtmlColours, &names);
    services.setPicker(shell::ColourSource::BrowserColours, &browser);
    services.setPicker(shell::ColourSource::Screen, &picker);
    session.WorkBitmap =
        QImage(banner::NewBannerWidth, banner::NewBannerHeight, QImage::Format_RGB32);
    session.WorkBitmap.fill(Qt::white);
}

StandInPicker &BannerDialogs::standIn(shell::ColourSource source)
{
    switch (source) {
    case shell::ColourSource::Colours24:
        return all;
    case shell::ColourSource::HtmlColours:
        return names;
    case shell::ColourSource::BrowserColours:
        return browser;
    default:
        return picker;
    }
}

int runModal(platform::ToolWindow &dialog, const std::function<void()> &script)
{
    QTimer::singleShot(0, &dialog, [&] {
        if (QTest::qWaitForWindowExposed(&dialog) && QTest::qWaitForWindowActive(&dialog))
            script();
        if (dialog.inModalSession() && dialog.modalResult() == 0)
            dialog.setModalResult(LeftOpen);
    });
    return dialog.ShowModal();
}

void clickControl(QWidget *control)
{
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

} // namespace testing
