#pragma once
// The frame a dialog asks the window manager for: a border and a caption, to
// be moved (and resized when it is resizable) but neither minimised,
// maximised nor closed from its title bar. Qt's own request for a window
// with a caption and no buttons allows resizing even for a fixed-size window
// and leaves the decorations to the manager's defaults, so the program
// writes the Motif hints itself on X11; elsewhere the window flags are all
// there is.

#include <QtGlobal>

class QWidget;

namespace platform {

// The five words of the _MOTIF_WM_HINTS property, in their order.
struct MotifHints {
    quint32 flags = 0;
    quint32 functions = 0;
    quint32 decorations = 0;
    quint32 inputMode = 0;
    quint32 status = 0;
};

// The words' bits, as the Motif window manager defined them.
inline constexpr quint32 MwmHintsFunctions = 1u << 0;
inline constexpr quint32 MwmHintsDecorations = 1u << 1;
inline constexpr quint32 MwmFuncResize = 1u << 1;
inline constexpr quint32 MwmFuncMove = 1u << 2;
inline constexpr quint32 MwmDecorBorder = 1u << 1;
inline constexpr quint32 MwmDecorResizeHandle = 1u << 2;
inline constexpr quint32 MwmDecorTitle = 1u << 3;

MotifHints dialogFrameHints(bool resizable);

// Writes the dialog's hints onto the window's X11 window, which must exist;
// call it before each map (a show), as a manager reads them when it takes the
// window on. Does nothing off X11.
void requestDialogFrame(QWidget *window, bool resizable);

} // namespace platform
