// The reference for the start-up benchmark: a bare Qt Widgets program that
// shows one empty window of the main window's size and runs its event loop.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.resize(514, 398);
    window.show();
    return app.exec();
}
