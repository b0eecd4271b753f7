#pragma once

class QApplication;

namespace shell {

// Creates every window in its fixed order, shows the main window and runs the
// event loop until Finish ends it.
int runProgram(QApplication &app);

} // namespace shell
