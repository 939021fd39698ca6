#include "WaitForIdle.h"

#include <gtk/gtk.h>

namespace gtkplatform {

namespace {

// Enough for a dialog's unmap and destroy; the bound keeps a busy queue from holding us here.
constexpr int kMostEvents = 1000;

} // namespace

void WaitForIdle() {
    for (int handled = 0; handled < kMostEvents && gtk_events_pending() != FALSE; ++handled) {
        gtk_main_iteration_do(FALSE);
    }
    gdk_display_flush(gdk_display_get_default());
}

} // namespace gtkplatform
