/*
 * Computes a colour pattern from pixel positions, converts logical to device pixels, and reruns
 * the test program as a child process with the scale variable set. The child finds that variable
 * through isScaledRun.
 */
#include "support/screentesting.h"

#include "support/windowtesting.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>

namespace testing {

namespace {

constexpr char ScaleVariable[] = "QT_SCALE_FACTOR";

} // namespace

QRgb screenPatternAt(int x, int y)
{
    // For x = 0x123 and y = 0x245 red is 0x23, green 0x45 and blue 0x12: the bits of x above its
    // low byte go four places up, over those of y.
    return qRgb(x & 0xFF, y & 0xFF, ((x >> 8) << 4 | (y >> 8)) & 0x7F);
}

QImage screenPatternOf(const QRect &rect)
{
    QImage image(rect.size(), QImage::Format_RGB32);
    for (int y = 0; y < rect.height(); ++y)
        for (int x = 0; x < rect.width(); ++x)
            image.setPixel(x, y, screenPatternAt(rect.x() + x, rect.y() + y));
    return image;
}

qreal screenRatio()
{
    return QGuiApplication::primaryScreen()->devicePixelRatio();
}

QPoint deviceOf(QPoint logical)
{
    return (QPointF(logical) * screenRatio()).toPoint();
}

bool isScaledRun()
{
    return qEnvironmentVariableIsSet(ScaleVariable);
}

ScaledRun runScaled(const QStringList &testFunctions)
{
    QProcess scaled;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(ScaleVariable), QStringLiteral("2"));
    scaled.setProcessEnvironment(env);
    // Merged, so that readAll returns error output along with standard output.
    scaled.setProcessChannelMode(QProcess::MergedChannels);
    scaled.start(QCoreApplication::applicationFilePath(), testFunctions);
    ScaledRun run;
    run.finished = scaled.waitForFinished(XServerWaitMs);
    run.output = scaled.readAll();
    run.passed = scaled.exitStatus() == QProcess::NormalExit && scaled.exitCode() == 0;
    return run;
}

} // namespace testing
