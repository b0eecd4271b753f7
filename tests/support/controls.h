#pragma once
// Tests reach a window's controls by the object names the window gives them
// (platform::nameControls), so the controls can stay the window's own.

#include <QObject>

#include <typeinfo>

namespace testing {

// Where a test asked for a control. (std::source_location would do, but
// clang 14, which builds the fuzzers, has no support for it in libstdc++ 12;
// both compilers fill these built-ins in at the call site.)
struct CallPlace {
    const char *file;
    int line;
};

// Ends the test run with the control's name and the place that asked for it:
// a missing control is a fault in the test or the window, not a result.
[[noreturn]] void missingControl(const QObject &window, const char *name, const char *problem,
                                 CallPlace where);
[[noreturn]] void wrongControlType(const QObject &window, const QObject &found, const char *wanted,
                                   CallPlace where);

// The one child of window (at any depth) named name, as a T. The run fails
// with the name when there is none, more than one, or one of another type.
template <class T>
T *control(const QObject &window, const char *name,
           CallPlace where = {__builtin_FILE(), __builtin_LINE()})
{
    const QList<QObject *> found = window.findChildren<QObject *>(QString::fromLatin1(name));
    if (found.isEmpty())
        missingControl(window, name, "no control of that name", where);
    if (found.size() > 1)
        missingControl(window, name, "more than one control of that name", where);
    T *typed = dynamic_cast<T *>(found.front());
    if (typed == nullptr)
        wrongControlType(window, *found.front(), typeid(T).name(), where);
    return typed;
}

} // namespace testing
