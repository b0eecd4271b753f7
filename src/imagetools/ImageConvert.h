#pragma once
// The BMP and JPEG converter: BMP files to JPEG at a quality the JPEG
// compression dialog gives, and JPEG files to BMP.

#include "platform/busywork.h"
#include "platform/services.h"
#include "platform/statusbar.h"
#include "platform/toolwindow.h"
#include "shell/appcontext.h"

class QAction;
class QMenu;

namespace imagetools {

class TfoBConvertImage : public platform::ToolWindow {
    Q_OBJECT
public:
    explicit TfoBConvertImage(shell::AppContext &context);

    // The four file dialogs.
    static platform::OpenOptions odBInBMP();
    static platform::SaveOptions odBOutJPEG();
    static platform::OpenOptions odBInJPEG();
    static platform::SaveOptions odBOutBMP();

    void mbBBMPtoJPEGClick();
    void mbBJPEGtoBMPClick();
    void mbBExitClick();

    // Whether a conversion is reading or writing.
    bool busy() const { return busy_.running(); }

private:
    bool checkOutputName(const QString &path);
    void reportFailure(const QString &error);
    // Runs a part of a conversion off the painting thread; false when
    // another is running.
    bool convertAway(const std::function<void()> &work);

    // The controls, each named after its member; tests find them by name.
    QMenu *mbBFile = nullptr;
    QAction *mbBBMPtoJPEG = nullptr, *mbBJPEGtoBMP = nullptr, *mbBLine1 = nullptr,
            *mbBExit = nullptr;
    platform::StatusBar *sbBStatus = nullptr;

    shell::AppContext &context_;
    platform::BusyWork busy_;
};

} // namespace imagetools
