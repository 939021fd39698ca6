#include "DisplayLoss.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include <gdk/gdk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif
#ifdef GDK_WINDOWING_WAYLAND
#include <gdk/gdkwayland.h>
#endif

namespace gtkplatform {

namespace {

// Set once, before any window is shown.
int lostDisplayStatus = 1;

// Only write(2) and _exit(2): the loss is noticed deep inside Xlib or libwayland, where neither
// stdio nor exit handlers are safe (GDK's own handler ends the same way). The program touches
// the display only between file operations, so no copy is ever cut short here.
[[noreturn]] void EndForLostDisplay() {
    static constexpr char kNotice[] = "applylic: the connection to the display was lost\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kNotice, sizeof kNotice - 1);
    _exit(lostDisplayStatus);
}

#ifdef GDK_WINDOWING_X11
// Xlib calls this when the connection breaks. It must not return: Xlib would then exit(1).
int OnXConnectionLost(Display* /*display*/) {
    EndForLostDisplay();
}
#endif

#ifdef GDK_WINDOWING_WAYLAND
// GDK's Wayland event source ends the program with _exit(1) when the compositor is gone (when
// its flush, read or dispatch fails) and offers no hook. This source watches the same
// connection at a higher priority: GLib prepares and checks sources in order of priority and
// skips the check of lower ones once one is ready, so it sees the loss first.
struct CompositorWatch {
    GSource source;
    GPollFD connection;
    wl_display* display;
};

bool IsHungUp(const CompositorWatch& watch) {
    pollfd now{watch.connection.fd, 0, 0};
    return poll(&now, 1, 0) > 0 && (now.revents & (POLLHUP | POLLERR)) != 0;
}

gboolean PrepareWatch(GSource* source, gint* timeout) {
    const auto* watch = reinterpret_cast<const CompositorWatch*>(source);
    *timeout = -1;
    // Flushing here leaves GDK's flush, right after, nothing to send to a compositor that goes
    // away in between; EAGAIN only means the socket is full for now.
    if (wl_display_flush(watch->display) < 0 && errno != EAGAIN) {
        EndForLostDisplay();
    }
    if (IsHungUp(*watch)) {
        EndForLostDisplay();
    }
    return FALSE;
}

gboolean CheckWatch(GSource* source) {
    const auto* watch = reinterpret_cast<const CompositorWatch*>(source);
    if ((watch->connection.revents & (G_IO_HUP | G_IO_ERR)) != 0) {
        EndForLostDisplay();
    }
    return FALSE;
}

gboolean DispatchWatch(GSource* /*source*/, GSourceFunc /*callback*/, gpointer /*data*/) {
    return G_SOURCE_CONTINUE;
}

GSourceFuncs watchFunctions = {PrepareWatch, CheckWatch, DispatchWatch, nullptr, nullptr, nullptr};

void WatchCompositor(GdkDisplay* display) {
    wl_display* connection = gdk_wayland_display_get_wl_display(display);
    GSource* source = g_source_new(&watchFunctions, sizeof(CompositorWatch));
    auto* watch = reinterpret_cast<CompositorWatch*>(source);
    watch->display = connection;
    watch->connection.fd = wl_display_get_fd(connection);
    watch->connection.events = G_IO_HUP | G_IO_ERR;
    watch->connection.revents = 0;
    g_source_add_poll(source, &watch->connection);
    g_source_set_priority(source, G_PRIORITY_HIGH);
    // Dialogs run nested main loops: the watch must take part in them too.
    g_source_set_can_recurse(source, TRUE);
    g_source_set_name(source, "lost compositor watch");
    g_source_attach(source, nullptr);
    // The main context keeps it for the life of the program.
    g_source_unref(source);
}
#endif

} // namespace

void EndProgramOnLostDisplay(int status) {
    lostDisplayStatus = status;
    GdkDisplay* display = gdk_display_get_default();
#ifdef GDK_WINDOWING_X11
    if (GDK_IS_X11_DISPLAY(display)) {
        // Replaces GDK's handler, which ends with status 1 and is installed only once, when GDK
        // opens the display.
        XSetIOErrorHandler(OnXConnectionLost);
    }
#endif
#ifdef GDK_WINDOWING_WAYLAND
    if (GDK_IS_WAYLAND_DISPLAY(display)) {
        WatchCompositor(display);
    }
#endif
}

} // namespace gtkplatform
