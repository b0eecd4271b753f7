/*
 * Runs the Qt event loop and returns its exit code.
 */
#include "shell/startup.h"

#include <QApplication>

namespace shell {

int runProgram(QApplication &app)
{
    return app.exec();
}

} // namespace shell
