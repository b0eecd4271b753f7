#include "imagetools/ImageConvert.h"

#include "imagetools/JPEGSelect.h"
#include "imagetools/convertfiles.h"
#include "platform/fonts.h"
#include "platform/hints.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

namespace imagetools {

namespace {

constexpr int StatusBarHeight = 19;

platform::WindowLayout convertLayout()
{
    platform::WindowLayout layout;
    layout.caption = QStringLiteral("Image file converter");
    layout.left = 220;
    layout.top = 140;
    layout.width = 197;
    layout.height = 130;
    layout.menuBar = true;
    layout.stayOnTop = true;
    return layout;
}

} // namespace

TfoBConvertImage::TfoBConvertImage(shell::AppContext &context)
    : ToolWindow(convertLayout()), context_(context)
{
    setObjectName(QStringLiteral("TfoBConvertImage"));
    setFont(platform::pointFont(QStringLiteral("MS Sans Serif"), 8));
    setWindowColour(platform::FormColour);

    menuBar()->setObjectName(QStringLiteral("mbBMenuBar"));
    mbBFile = menuBar()->addMenu(QStringLiteral("&File"));
    mbBFile->setObjectName(QStringLiteral("mbBFile"));
    mbBBMPtoJPEG = mbBFile->addAction(QStringLiteral("&BMP to JPEG"));
    mbBBMPtoJPEG->setObjectName(QStringLiteral("mbBBMPtoJPEG"));
    platform::setHint(mbBBMPtoJPEG, QStringLiteral("Convert BMP file to JPEG file"));
    mbBJPEGtoBMP = mbBFile->addAction(QStringLiteral("&JPEG to BMP"));
    mbBJPEGtoBMP->setObjectName(QStringLiteral("mbBJPEGtoBMP"));
    platform::setHint(mbBJPEGtoBMP, QStringLiteral("Convert JPEG file to BMP file"));
    mbBLine1 = mbBFile->addSeparator();
    mbBLine1->setObjectName(QStringLiteral("mbBLine1"));
    mbBExit = mbBFile->addAction(QStringLiteral("E&xit"));
    mbBExit->setObjectName(QStringLiteral("mbBExit"));
    mbBFile->setDefaultAction(mbBExit);

    sbBStatus = new QStatusBar(client());
    sbBStatus->setObjectName(QStringLiteral("sbBStatus"));
    sbBStatus->setSizeGripEnabled(false);
    sbBStatus->setGeometry(0, client()->height() - StatusBarHeight, client()->width(),
                           StatusBarHeight);

    connect(mbBBMPtoJPEG, &QAction::triggered, this, &TfoBConvertImage::mbBBMPtoJPEGClick);
    connect(mbBJPEGtoBMP, &QAction::triggered, this, &TfoBConvertImage::mbBJPEGtoBMPClick);
    connect(mbBExit, &QAction::triggered, this, &TfoBConvertImage::mbBExitClick);
    setHintSink([this](const QString &hint) { ConvertShowHint(hint); });
}

platform::OpenOptions TfoBConvertImage::odBInBMP()
{
    platform::OpenOptions options;
    options.title = QStringLiteral("Open input bitmap BMP file");
    options.filter = QStringLiteral("Bitmap (*.bmp)|*.bmp");
    options.defaultExtension = QStringLiteral("bmp");
    return options;
}

platform::SaveOptions TfoBConvertImage::odBOutJPEG()
{
    platform::SaveOptions options;
    options.title = QStringLiteral("File for created JPEG image");
    options.filter = QStringLiteral("JPG (*.jpg)|*.jpg");
    options.defaultExtension = QStringLiteral("jpg");
    options.overwritePrompt = true;
    return options;
}

platform::OpenOptions TfoBConvertImage::odBInJPEG()
{
    platform::OpenOptions options;
    options.title = QStringLiteral("Open input JPEG file");
    options.filter = QStringLiteral("JPEG (*.jpg)|*.jpg|JPEG (*.jpeg)|*.jpeg");
    options.defaultExtension = QStringLiteral("jpg");
    return options;
}

platform::SaveOptions TfoBConvertImage::odBOutBMP()
{
    platform::SaveOptions options;
    options.title = QStringLiteral("File for created bitmap BMP image");
    options.defaultExtension = QStringLiteral("bmp");
    options.overwritePrompt = false;
    return options;
}

void TfoBConvertImage::mbBBMPtoJPEGClick()
{
    platform::Dialogs &dialogs = platform::dialogs();
    const QString input = dialogs.openFile(odBInBMP(), this);
    if (input.isEmpty())
        return;
    const QString output = dialogs.saveFile(odBOutJPEG(), this);
    if (output.isEmpty() || !CheckOutputName(output))
        return;
    const formats::WriteResult written =
        BmpToJpeg(input, output, [this] { return AskJpegQuality(context_); });
    if (!written)
        reportFailure(written.error);
}

void TfoBConvertImage::mbBJPEGtoBMPClick()
{
    platform::Dialogs &dialogs = platform::dialogs();
    const QString input = dialogs.openFile(odBInJPEG(), this);
    if (input.isEmpty())
        return;
    const QString output = dialogs.saveFile(odBOutBMP(), this);
    if (output.isEmpty() || !CheckOutputName(output))
        return;
    const formats::WriteResult written = JpegToBmp(input, output);
    if (!written)
        reportFailure(written.error);
}

void TfoBConvertImage::mbBExitClick()
{
    hide();
}

void TfoBConvertImage::ConvertShowHint(const QString &hint)
{
    if (hint.isEmpty())
        sbBStatus->clearMessage();
    else
        sbBStatus->showMessage(hint);
}

void TfoBConvertImage::FormActivate()
{
    setHintSink([this](const QString &hint) { ConvertShowHint(hint); });
}

bool TfoBConvertImage::CheckOutputName(const QString &path)
{
    if (outputNameAccepted(path))
        return true;
    platform::dialogs().message(path, QStringLiteral("Invalid file name"),
                                platform::MessageButtons::Ok, this);
    return false;
}

void TfoBConvertImage::reportFailure(const QString &error)
{
    platform::dialogs().message(error, windowTitle(), platform::MessageButtons::Ok, this);
}

} // namespace imagetools
