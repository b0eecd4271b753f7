/*
 * Writes the Motif window-manager hints for a dialog onto its X11 window. dialogFrameHints works
 * out the words and requestDialogFrame sends them as a window property, through libxcb functions
 * found at run time. The function table and the atom are statics, filled by the first call that
 * gets that far and reused afterwards. A build without the xcb headers gets an empty
 * requestDialogFrame instead.
 */
#include "platform/windowframe.h"

#include <QGuiApplication>
#include <QWidget>

#include <cstdlib>
#include <cstring>

#if QT_CONFIG(xcb) && __has_include(<xcb/xcb.h>)
#include <dlfcn.h>
#include <xcb/xcb.h>
#endif

namespace platform {

MotifHints dialogFrameHints(bool resizable)
{
    MotifHints hints;
    hints.flags = MwmHintsFunctions | MwmHintsDecorations;
    // A fixed-size dialog gets functions 4 and decorations 2 + 8 = 10; a resizable one gets 6 and
    // 14.
    hints.functions = MwmFuncMove | (resizable ? MwmFuncResize : 0u);
    hints.decorations = MwmDecorBorder | MwmDecorTitle | (resizable ? MwmDecorResizeHandle : 0u);
    return hints;
}

#if QT_CONFIG(xcb) && __has_include(<xcb/xcb.h>)

namespace {

// libxcb comes with Qt's X11 support; its functions are looked up at run time
// so that the program links without it and runs on other platforms.
struct XcbProperties {
    decltype(&xcb_intern_atom) internAtom = nullptr;
    decltype(&xcb_intern_atom_reply) internAtomReply = nullptr;
    decltype(&xcb_change_property) changeProperty = nullptr;
    decltype(&xcb_flush) flush = nullptr;

    XcbProperties()
    {
        // RTLD_DEFAULT searches what the process has already loaded and loads nothing itself; a
        // symbol not found there stays null and makes usable() false.
        internAtom = reinterpret_cast<decltype(internAtom)>(dlsym(RTLD_DEFAULT, "xcb_intern_atom"));
        internAtomReply = reinterpret_cast<decltype(internAtomReply)>(
            dlsym(RTLD_DEFAULT, "xcb_intern_atom_reply"));
        changeProperty =
            reinterpret_cast<decltype(changeProperty)>(dlsym(RTLD_DEFAULT, "xcb_change_property"));
        flush = reinterpret_cast<decltype(flush)>(dlsym(RTLD_DEFAULT, "xcb_flush"));
    }
    bool usable() const { return internAtom && internAtomReply && changeProperty && flush; }

    xcb_atom_t atom(xcb_connection_t *connection, const char *name) const
    {
        // The 0 has the X server create the atom if no client has named it yet. Waiting for the
        // reply costs a round trip.
        xcb_intern_atom_reply_t *reply = internAtomReply(
            connection, internAtom(connection, 0, static_cast<quint16>(std::strlen(name)), name),
            nullptr);
        if (!reply)
            return XCB_ATOM_NONE;
        const xcb_atom_t atom = reply->atom;
        // libxcb allocates the reply with malloc and leaves the caller to free it.
        std::free(reply);
        return atom;
    }
};

} // namespace

void requestDialogFrame(QWidget *window, bool resizable)
{
    const auto *x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // internalWinId is 0 until the native window exists and, unlike winId, does not create it.
    if (!x11 || !x11->connection() || !window || !window->internalWinId())
        return;
    static const XcbProperties xcb;
    if (!xcb.usable())
        return;
    xcb_connection_t *connection = x11->connection();
    // One connection serves the whole run, so its atom is asked for once.
    static const xcb_atom_t motifHints = xcb.atom(connection, "_MOTIF_WM_HINTS");
    if (motifHints == XCB_ATOM_NONE)
        return;
    const MotifHints hints = dialogFrameHints(resizable);
    const quint32 words[5] = {hints.flags, hints.functions, hints.decorations, hints.inputMode,
                              hints.status};
    xcb.changeProperty(connection, XCB_PROP_MODE_REPLACE,
                       static_cast<xcb_window_t>(window->internalWinId()), motifHints, motifHints,
                       32, 5, words);
    // The request may sit in libxcb's output buffer until it is flushed.
    xcb.flush(connection);
}

#else

void requestDialogFrame(QWidget *, bool)
{
}

#endif

} // namespace platform
