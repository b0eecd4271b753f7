/*
 * Sets up the banner dialogs for tests and drives them through modal sessions with simulated
 * clicks.
 */
#include "support/bannerdialogs.h"

#include <QTest>
#include <QTimer>

namespace testing {

BannerDialogs::BannerDialogs()
{
    main.setObjectName(QStringLiteral("main"));
    main.setFixedSize(300, 200);
    context.colours.SetDefaults();
    // The session starts with a white picture of the size of a new banner.
    session.WorkBitmap =
        QImage(banner::NewBannerWidth, banner::NewBannerHeight, QImage::Format_RGB32);
    session.WorkBitmap.fill(Qt::white);
}

int runModal(platform::ToolWindow &dialog, const std::function<void()> &script)
{
    // ShowModal blocks until the dialog closes, so the script is queued first and runs from the
    // dialog's own event loop.
    QTimer::singleShot(0, &dialog, [&] {
        if (QTest::qWaitForWindowExposed(&dialog) && QTest::qWaitForWindowActive(&dialog))
            script();
        // Without a result the session would not end. This also closes a dialog that never became
        // active, whose script was then skipped.
        if (dialog.inModalSession() && dialog.modalResult() == 0)
            dialog.setModalResult(LeftOpen);
    });
    return dialog.ShowModal();
}

void clickControl(QWidget *control)
{
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

banner::BannerDialog &dialogOf(BannerDialogs &f, Dialog which)
{
    switch (which) {
    case Dialog::Details:
        return f.details;
    case Dialog::Text:
        return f.text;
    case Dialog::Image:
        return f.image;
    case Dialog::Shape:
        break;
    }
    return f.shape;
}

} // namespace testing
