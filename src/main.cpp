#include "app/commandline.h"
#include "app/commands.h"
#include "app/startup.h"
#include "version.h"

#include <QApplication>

#include <cstdio>
#include <thread>

int main(int argc, char **argv)
{
    // Read before QApplication, which needs a display: --help, --version and
    // the commands answer on any terminal.
    const app::CommandLine line = app::readCommandLine(app::argumentList(argc, argv));
    if (line.action == app::CommandLine::Action::RunCommand)
        return app::runCommand(argc, argv);
    if (line.action != app::CommandLine::Action::Run) {
        const QByteArray text = line.text.toLocal8Bit();
        std::FILE *stream = line.action == app::CommandLine::Action::Refuse ? stderr : stdout;
        std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stream);
        return line.status;
    }

    // A -platform option given on the command line still wins.
    const QByteArray platform = app::preferredPlatform(
        qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY"));
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);

    std::thread fonts = app::loadFontConfiguration();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(TOLVARO_VERSION));
    // The desktop entry and the icon are installed under this id; start-up
    // gives the windows the icon once the main window shows.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tolvaro.Tolvaro"));
    if (fonts.joinable())
        fonts.join();
    return app::runProgram(app);
}
