#include "ui/wayland_seat.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstdint>
#include <cstring>
#include <memory>
#include <wayland-client.h>

namespace haw {

namespace {

// Qt's own choice: the platform named, else Wayland in a Wayland session.
bool QtWillTalkWayland() {
    const QByteArray Platform = qgetenv("QT_QPA_PLATFORM");
    if (!Platform.isEmpty())
        return Platform.startsWith("wayland");
    return qgetenv("XDG_SESSION_TYPE") == "wayland";
}

void NoteGlobal(void* Data, wl_registry* /*Registry*/, std::uint32_t /*Name*/,
                const char* Interface, std::uint32_t /*Version*/) {
    if (std::strcmp(Interface, wl_seat_interface.name) == 0)
        *static_cast<bool*>(Data) = true;
}

void IgnoreRemoval(void* /*Data*/, wl_registry* /*Registry*/, std::uint32_t /*Name*/) {}

const wl_registry_listener SeatListener{NoteGlobal, IgnoreRemoval};

struct TDisplayClose {
    void operator()(wl_display* Display) const { wl_display_disconnect(Display); }
};
struct TRegistryDestroy {
    void operator()(wl_registry* Registry) const { wl_registry_destroy(Registry); }
};

// False also when no compositor answers: Qt then fails to start on its own terms.
bool CompositorLacksASeat() {
    const std::unique_ptr<wl_display, TDisplayClose> Display(wl_display_connect(nullptr));
    if (!Display)
        return false;
    const std::unique_ptr<wl_registry, TRegistryDestroy> Registry(
        wl_display_get_registry(Display.get()));
    if (!Registry)
        return false;
    bool Seat = false;
    wl_registry_add_listener(Registry.get(), &SeatListener, &Seat);
    // One round trip brings every global the compositor has at this moment.
    if (wl_display_roundtrip(Display.get()) < 0)
        return false;
    return !Seat;
}

} // namespace

void KeepInputMethodOffWithoutASeat() {
    // A socket handed down in WAYLAND_SOCKET serves one connection, which is Qt's.
    if (!QtWillTalkWayland() || qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return;
    // A module of the user's choice other than Wayland's own does not touch the seat.
    const QByteArray Module = qgetenv("QT_IM_MODULE");
    if (!Module.isEmpty() && !Module.contains("wayland"))
        return;
    if (CompositorLacksASeat())
        qputenv("QT_IM_MODULE", "none");
}

} // namespace haw
