#include <cstdio>

#include <gtk/gtk.h>

#include "GtkPlatform.h"
#include "WindowIcon.h"
#include "installer/BuildInfo.h"
#include "installer/frmMain.h"

// The command line is ignored: GTK does not get to read it either.
int main() {
    g_set_prgname("applylic");
    g_set_application_name(buildinfo::kAppTitleUtf8);
    if (gtk_init_check(nullptr, nullptr) == FALSE) {
        std::fprintf(stderr, "applylic: cannot open the display\n");
        return static_cast<int>(installer::Outcome::StartupError);
    }
    gtkplatform::SetDefaultWindowIcon();
    gtkplatform::GtkPlatform platform;
    return installer::RunApplication(platform);
}
