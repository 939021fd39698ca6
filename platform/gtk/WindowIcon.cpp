#include "WindowIcon.h"

#include <gtk/gtk.h>

namespace gtkplatform {

namespace {

constexpr const char* kIconResources[] = {
    "/org/zav/applylic/padlock-16.png",
    "/org/zav/applylic/padlock-32.png",
};

} // namespace

void SetDefaultWindowIcon() {
    GList* icons = nullptr;
    for (const char* resource : kIconResources) {
        // A missing image only costs the icon, never the installation.
        if (GdkPixbuf* image = gdk_pixbuf_new_from_resource(resource, nullptr)) {
            icons = g_list_append(icons, image);
        }
    }
    if (icons != nullptr) {
        gtk_window_set_default_icon_list(icons);
    }
    g_list_free_full(icons, g_object_unref);
}

} // namespace gtkplatform
