/*
 * Asks the X server whether a compositing manager is running, and answers yes where that question
 * cannot be put.
 */
#include "DesktopCompositing.h"

#include <QGuiApplication>
#include <cstdlib>
#include <xcb/xcb.h>

bool DesktopComposites()
{
    // Other platforms (Wayland, the offscreen one) always draw translucency.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    // Null off X11; the null then carries through to the connection test below.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return true;
    // A compositing manager owns the selection _NET_WM_CM_S<screen>.
    static const char name[] = "_NET_WM_CM_S0";
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
    // The name is interned on demand, so null here means the request itself failed.
    if (!atom)
        return false;
    xcb_get_selection_owner_reply_t *owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
    // A missing reply counts as no owner.
    const bool owned = owner && owner->owner != XCB_NONE;
    std::free(owner);
    std::free(atom);
    return owned;
}
