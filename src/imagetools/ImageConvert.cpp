/*
 * Converts one BMP file to JPEG, or one JPEG file to BMP, from a File menu. Each handler returns
 * at once while busy_ is running, asks for the input and then the output, checks the output name,
 * and hands the file work to convertAway. The work leaves its result in the handler's local
 * variables, which are read once convertAway has returned true. Failures are told in a message
 * box, while panel 0 of the status bar carries both the menu hints and the busy text.
 */
#include "imagetools/ImageConvert.h"

#include "imagetools/JPEGSelect.h"
#include "imagetools/convertfiles.h"
#include "platform/controls.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace imagetools {

namespace {

platform::WindowLayout convertLayout()
{
    return {.caption = QStringLiteral("Image file converter"),
            .left = 220,
            .top = 140,
            .width = 197,
            .height = 130,
            .menuBar = true,
            .stayOnTop = true};
}

} // namespace

// The callback given to busy_ looks up sbBStatus when it is called, not here, because the status
// bar is built only in the body; no work may be run before that.
TfoBConvertImage::TfoBConvertImage(shell::AppContext &context)
    : ToolWindow(convertLayout()), context_(context),
      busy_(this, [this](const QString &text) { sbBStatus->setPanelText(0, text); })
{
    setObjectName(QStringLiteral("TfoBConvertImage"));
    setWindowColour(platform::FormColour);

    menuBar()->setObjectName(QStringLiteral("mbBMenuBar"));
    mbBFile = menuBar()->addMenu(QStringLiteral("&File"));
    mbBFile->setObjectName(QStringLiteral("mbBFile"));
    mbBBMPtoJPEG = platform::addMenuItem(mbBFile, "mbBBMPtoJPEG", QStringLiteral("&BMP to JPEG"),
                                         QStringLiteral("Convert BMP file to JPEG file"));
    mbBJPEGtoBMP = platform::addMenuItem(mbBFile, "mbBJPEGtoBMP", QStringLiteral("&JPEG to BMP"),
                                         QStringLiteral("Convert JPEG file to BMP file"));
    mbBLine1 = mbBFile->addSeparator();
    mbBLine1->setObjectName(QStringLiteral("mbBLine1"));
    mbBExit = platform::addMenuItem(mbBFile, "mbBExit", QStringLiteral("E&xit"));
    mbBFile->setDefaultAction(mbBExit);

    // One panel over the whole bar, showing the hint of the highlighted item.
    sbBStatus = new platform::StatusBar(client(), {0}, true);
    sbBStatus->setObjectName(QStringLiteral("sbBStatus"));
    sbBStatus->setHintPanel(0);

    connect(mbBBMPtoJPEG, &QAction::triggered, this, &TfoBConvertImage::mbBBMPtoJPEGClick);
    connect(mbBJPEGtoBMP, &QAction::triggered, this, &TfoBConvertImage::mbBJPEGtoBMPClick);
    connect(mbBExit, &QAction::triggered, this, &TfoBConvertImage::mbBExitClick);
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
    // Replacing an existing JPEG file is asked about in the dialog; odBOutBMP leaves that question
    // off.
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
    // Both conversions share busy_, so a second one cannot be started while either is reading or
    // writing.
    if (busy_.running())
        return;
    platform::Dialogs &dialogs = platform::dialogs();
    const QString input = dialogs.openFile(odBInBMP(), this);
    if (input.isEmpty())
        return;
    const QString output = dialogs.saveFile(odBOutJPEG(), this);
    // A cancelled dialog or a refused name ends here, before the input has been read.
    if (output.isEmpty() || !checkOutputName(output))
        return;
    // The quality is asked between reading and writing, with the window idle.
    BmpForJpeg bmp;
    // The work writes to bmp and reads input by reference, so both must stay alive until it has
    // finished. A false result means the work was not run, and the handler ends without a message.
    if (!convertAway([&bmp, &input] { bmp = readBmpForJpeg(input); }))
        return;
    // Tested before the quality is asked, so an unreadable BMP file is reported without a needless
    // dialog.
    if (!bmp) {
        reportFailure(bmp.error);
        return;
    }
    const int quality = AskJpegQuality(context_);
    formats::WriteResult written;
    // busy_ is free while the quality is asked, so this second part can be refused on its own;
    // nothing is written then.
    if (!convertAway([&] { written = writeBmpAsJpeg(bmp, output, quality); }))
        return;
    if (!written)
        reportFailure(written.error);
}

void TfoBConvertImage::mbBJPEGtoBMPClick()
{
    if (busy_.running())
        return;
    platform::Dialogs &dialogs = platform::dialogs();
    const QString input = dialogs.openFile(odBInJPEG(), this);
    if (input.isEmpty())
        return;
    const QString output = dialogs.saveFile(odBOutBMP(), this);
    if (output.isEmpty() || !checkOutputName(output))
        return;
    formats::WriteResult written;
    // Reading and writing are one piece of work here, because no question has to be asked between
    // them.
    if (!convertAway([&] { written = jpegToBmp(input, output); }))
        return;
    if (!written)
        reportFailure(written.error);
}

bool TfoBConvertImage::convertAway(const std::function<void()> &work)
{
    // Closing the window meanwhile does not stop it: the output is written
    // whole, or a failure is told, as when the window stays.
    return busy_.run(QStringLiteral("Converting image"), work);
}

void TfoBConvertImage::mbBExitClick()
{
    // The window is hidden, not destroyed, so the object and its busy_ remain for work still under
    // way.
    hide();
}

bool TfoBConvertImage::checkOutputName(const QString &path)
{
    // True lets the conversion go on. On false the user has already been told, with the refused
    // path as the text, so the callers just return.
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
