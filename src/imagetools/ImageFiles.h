#pragma once
// The main window's two image actions that have no window of their own: the
// image size dialog and the page that shows picked images in the browser.

#include "platform/services.h"
#include "shell/appcontext.h"

class QWidget;

namespace imagetools {

// "Image size": a size dialog made for this use and discarded when it closes.
void bu1ImageSizeClick(shell::AppContext &context, QWidget *parent);

// "View Images": deletes the previous page, asks for image files and writes
// and opens a page showing them with their sizes. The page belongs to the
// main window (context.tempPage), which deletes it at the end.
void bu1DisplayJPEGClick(shell::AppContext &context, QWidget *parent);

platform::OpenOptions od1InFiles();

} // namespace imagetools
