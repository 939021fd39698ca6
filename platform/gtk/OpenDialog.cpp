#include "OpenDialog.h"

#include <gtk/gtk.h>

#include "FileFilter.h"
#include "GlibPointers.h"
#include "MessageBox.h"
#include "NativePath.h"
#include "WaitForIdle.h"
#include "installer/FileFaults.h"

namespace gtkplatform {

namespace {

using GText = linuxplatform::GMemory<gchar>;

void AddFilters(GtkFileChooser* chooser, const std::u16string& filterText) {
    for (const FilterEntry& entry : ParseFilter(filterText)) {
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, entry.name.c_str());
        for (const std::string& pattern : entry.patterns) {
            gtk_file_filter_add_pattern(filter, pattern.c_str());
        }
        gtk_file_chooser_add_filter(chooser, filter);
    }
}

void SetInitialFolder(GtkFileChooser* chooser, const std::u16string& folder) {
    if (IsDriveOnly(folder)) {
        const GText current(g_get_current_dir());
        gtk_file_chooser_set_current_folder(chooser, current.get());
    } else if (!folder.empty()) {
        gtk_file_chooser_set_current_folder(chooser, linuxplatform::ToNativePath(folder).c_str());
    }
}

// The Windows dialog's own words for a name that is not there.
void TellFileNotFound(const gchar* path, const std::string& title) {
    const GText name(g_filename_display_basename(path));
    ShowWarning(std::string(name.get()) + "\nFile not found.\nCheck the file name and try again.",
                title);
}

// A chosen name the path rules cannot carry: refused here, where the user can still choose
// again, rather than failing silently once the dialog has closed.
void TellInexpressible(const gchar* path, linuxplatform::Inexpressible reason,
                       const std::string& title) {
    const GText shown(g_filename_display_name(path));
    const char* why =
        reason == linuxplatform::Inexpressible::Backslash
            ? "A file or folder name in this path holds a \"\\\", which would be read as a "
              "folder separator."
            : "A file or folder name in this path is not UTF-8 text.";
    ShowWarning(std::string(shown.get()) + "\n" + why + "\nRename it or choose another file.",
                title);
}

// Shown again, GTK's dialog would start on its "Recent" list, where Open ignores a typed name.
// It goes back to the refused file's folder instead, as the Windows dialog stays in its folder.
void ReturnToFolderOf(GtkFileChooser* chooser, const gchar* path,
                      const std::u16string& initialFolder) {
    const GText folder(g_path_get_dirname(path));
    if (g_file_test(folder.get(), G_FILE_TEST_IS_DIR) != FALSE) {
        gtk_file_chooser_set_current_folder(chooser, folder.get());
    } else {
        SetInitialFolder(chooser, initialFolder);
    }
}

} // namespace

bool IsDriveOnly(const std::u16string& folder) noexcept {
    const auto isLetter = [](char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    };
    return folder.size() == 2 && isLetter(folder[0]) && folder[1] == u':';
}

std::optional<std::u16string> ShowOpenDialog(const installer::OpenDialogSettings& settings) {
    const std::string title = linuxplatform::ToUtf8(settings.dialogTitle);
    const linuxplatform::GObjectPointer<GtkFileChooserNative> dialog(gtk_file_chooser_native_new(
        title.c_str(), nullptr, GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr));
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog.get());
    gtk_file_chooser_set_local_only(chooser, TRUE);
    AddFilters(chooser, settings.filter);
    SetInitialFolder(chooser, settings.initialFolder);

    for (;;) {
        const gint response = gtk_native_dialog_run(GTK_NATIVE_DIALOG(dialog.get()));
        WaitForIdle();
        // Escape and closing the window answer GTK_RESPONSE_DELETE_EVENT, not CANCEL.
        if (response != GTK_RESPONSE_ACCEPT) {
            return std::nullopt;
        }
        const GText path(gtk_file_chooser_get_filename(chooser));
        if (!path) {
            throw installer::BadFileName();
        }
        const std::optional<linuxplatform::Inexpressible> reason =
            linuxplatform::WhyInexpressible(path.get());
        if (!reason && g_file_test(path.get(), G_FILE_TEST_EXISTS) != FALSE) {
            return linuxplatform::FromNativePath(path.get());
        }
        if (reason) {
            TellInexpressible(path.get(), *reason, title);
        } else {
            TellFileNotFound(path.get(), title);
        }
        ReturnToFolderOf(chooser, path.get(), settings.initialFolder);
    }
}

} // namespace gtkplatform
