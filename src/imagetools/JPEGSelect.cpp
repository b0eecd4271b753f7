/*
 * Asks the user for a JPEG quality and turns the outcome into a number. The scroll bar holds the
 * value; the text field mirrors it through sbRCompressionChange and is not read back. The button
 * handlers set the modal result, which AskJpegQuality weighs once the run is over. The overload
 * taking the context asks the service first and builds a dialog only when that gives no number.
 */
#include "imagetools/JPEGSelect.h"

#include "platform/controlnames.h"
#include "platform/controls.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace imagetools {

namespace {

constexpr int LowestQuality = 1;
constexpr int HighestQuality = 100;

platform::WindowLayout jpegLayout()
{
    return {.caption = QStringLiteral("JPEG Compression"),
            .left = 280,
            .top = 200,
            .width = 236,
            .height = 118,
            .clientSizeGiven = true,
            // Above the tools that stay on top and open it.
            .stayOnTop = true,
            .noTitleButtons = true,
            // The dialog keeps the desktop's own colour rather than the tools' blue.
            .colour = platform::fromQColor(QApplication::palette().color(QPalette::Window))};
}

QPushButton *button(QWidget *parent, const QString &caption, int x)
{
    return platform::addButton(parent, caption, {x, 88, 75, 25});
}

} // namespace

TfoRJPEG::TfoRJPEG(shell::AppContext &context) : ToolWindow(jpegLayout())
{
    Q_UNUSED(context);
    setObjectName(QStringLiteral("TfoRJPEG"));
    QWidget *surface = client();
    laRSize = platform::addLabel(surface, QStringLiteral("File Size"), QPoint(92, 4));
    laRLow = platform::addLabel(surface, QStringLiteral("Low"), QPoint(10, 23));
    laRHigh = platform::addLabel(surface, QStringLiteral("High"), QPoint(199, 23));
    laRQuality = platform::addLabel(surface, QStringLiteral("Image quality"), QPoint(83, 44));
    laQPercent = platform::addLabel(surface, QStringLiteral("Compression quality"), QPoint(75, 72));

    sbRCompression = new QScrollBar(Qt::Horizontal, surface);
    sbRCompression->setGeometry(44, 23, 145, 16);
    // Raising the minimum from Qt's 0 moves the bar to 1. valueChanged is not connected yet, so
    // the field stays as it is until showQuality fills it.
    sbRCompression->setRange(LowestQuality, HighestQuality);
    sbRCompression->setSingleStep(1);
    // A click beside the slider moves the bar by one too, not by Qt's default page of 10.
    sbRCompression->setPageStep(1);

    edRPercent = platform::addField(surface, {103, 87, 29, 21}, true);
    sbRCompression->setAccessibleName(laRQuality->text());
    edRPercent->setAccessibleName(laQPercent->text());

    buROK = button(surface, QStringLiteral("OK"), 16);
    buRCancel = button(surface, QStringLiteral("Cancel"), 144);
    platform::nameControls({
        TOLVARO_NAMED(laRSize),
        TOLVARO_NAMED(laRLow),
        TOLVARO_NAMED(laRHigh),
        TOLVARO_NAMED(laRQuality),
        TOLVARO_NAMED(laQPercent),
        TOLVARO_NAMED(sbRCompression),
        TOLVARO_NAMED(edRPercent),
        TOLVARO_NAMED(buROK),
        TOLVARO_NAMED(buRCancel),
    });

    connect(sbRCompression, &QScrollBar::valueChanged, this, &TfoRJPEG::sbRCompressionChange);
    connect(buROK, &QPushButton::clicked, this, &TfoRJPEG::buROKClick);
    connect(buRCancel, &QPushButton::clicked, this, &TfoRJPEG::buRCancelClick);
    setDialogButtons(buROK, buRCancel);
}

void TfoRJPEG::sbRCompressionChange()
{
    edRPercent->setText(QString::number(sbRCompression->value()));
}

void TfoRJPEG::showQuality(int quality)
{
    // The field first: a scroll bar already at quality sends no change.
    edRPercent->setText(QString::number(quality));
    // For a quality within range, a moved bar makes sbRCompressionChange write the same text once
    // more. The bar clamps what it is given, so quality() stays within 1 to 100.
    sbRCompression->setValue(quality);
}

int TfoRJPEG::quality() const
{
    return sbRCompression->value();
}

void TfoRJPEG::buROKClick()
{
    setModalResult(platform::mrOK);
}

void TfoRJPEG::buRCancelClick()
{
    setModalResult(platform::mrCancel);
}

int AskJpegQuality(TfoRJPEG &dialog)
{
    // Set on each call, as a dialog used before still has its bar where it was left.
    dialog.showQuality(DefaultJpegQuality);
    const int result =
        platform::modalWindows().run(dialog, [&dialog] { return dialog.ShowModal(); });
    // The bar may have been moved before Cancel, so its position counts only after OK: moved to 30
    // and cancelled still gives 70.
    return result == platform::mrOK ? dialog.quality() : DefaultJpegQuality;
}

int AskJpegQuality(shell::AppContext &context)
{
    // A number from the service is passed on as it comes; an empty optional leads to the dialog
    // below.
    if (std::optional<int> quality = context.services.askJpegQuality())
        return *quality;
    TfoRJPEG dialog(context);
    return AskJpegQuality(dialog);
}

} // namespace imagetools
