#pragma once
// Every control carries its own member name as its object name, so tests and
// assistive technology find it by the name the code gives it.

#include <initializer_list>

class QObject;
class QWidget;

namespace platform {

struct NamedControl {
    QObject *control;
    const char *name;
};

void nameControls(std::initializer_list<NamedControl> controls);

// What a screen reader says for each control: for fields and lists, which
// have no caption of their own.
struct SpokenName {
    QWidget *control;
    const char *name;
};

void setSpokenNames(std::initializer_list<SpokenName> controls);

} // namespace platform

// The control with its own name: the name is written once, by the compiler.
#define TOLVARO_NAMED(control)                                                                     \
    ::platform::NamedControl                                                                       \
    {                                                                                              \
        control, #control                                                                          \
    }
