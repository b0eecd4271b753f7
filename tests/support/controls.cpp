/*
 * Reports a control that a test could not get, with the place that asked for it, and ends the run.
 */
#include "support/controls.h"

#include <QByteArray>
#include <QTest>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace testing {

void missingControl(const QObject &window, const char *name, const char *problem, CallPlace where)
{
    const QByteArray message =
        QByteArray("control \"") + name + "\" of " + window.objectName().toUtf8() + ": " + problem;
    // qFail records the failure at the caller's line but returns, so qFatal has to follow to end
    // the run.
    QTest::qFail(message.constData(), where.file, where.line);
    qFatal("%s", message.constData());
}

void wrongControlType(const QObject &window, const QObject &found, const char *wanted,
                      CallPlace where)
{
    // The compiler's name of the type asked for, as the source spells it.
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence free as the deleter. When it fails,
    // the raw name is used.
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(wanted, nullptr, nullptr, &status), &std::free);
    const QByteArray problem = QByteArray("a ") + found.metaObject()->className() + ", not a " +
                               (status == 0 ? readable.get() : wanted);
    missingControl(window, found.objectName().toLatin1().constData(), problem.constData(), where);
}

} // namespace testing
