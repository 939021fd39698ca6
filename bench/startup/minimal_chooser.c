/* The floor for start-up time: a GTK 3 program that does nothing but show a file chooser, on the
 * working folder as applylic does (GTK would otherwise open on the recent files). */
#include <gtk/gtk.h>

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    GtkFileChooserNative* chooser = gtk_file_chooser_native_new(
        argc > 1 ? argv[1] : "Open", NULL, GTK_FILE_CHOOSER_ACTION_OPEN, NULL, NULL);
    gchar* folder = g_get_current_dir();
    gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(chooser), folder);
    g_free(folder);
    gtk_native_dialog_run(GTK_NATIVE_DIALOG(chooser));
    g_object_unref(chooser);
    return 0;
}
