/*
 * Shows modal GTK message boxes and blocks until they are answered. ShowMessage converts its
 * UTF-16 texts and maps the style to an icon, ShowWarning takes UTF-8 and a fixed warning icon,
 * and both end in Show, which builds, runs and destroys one dialog per call.
 */
#include "MessageBox.h"

#include <gtk/gtk.h>

#include "NativePath.h"
#include "WaitForIdle.h"

namespace gtkplatform {

namespace {

// A null result means no icon, and Show then adds no image.
const char* IconName(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Error:
        return "dialog-error";
    case MessageIcon::Warning:
        return "dialog-warning";
    case MessageIcon::None:
        break;
    }
    return nullptr;
}

GtkMessageType MessageType(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Error:
        return GTK_MESSAGE_ERROR;
    case MessageIcon::Warning:
        return GTK_MESSAGE_WARNING;
    case MessageIcon::None:
        break;
    }
    return GTK_MESSAGE_OTHER;
}

void Show(const std::string& text, const std::string& title, MessageIcon icon) {
    // The text goes in as an argument of "%s", so a percent sign in it, as in "100%", is shown and
    // not read as a format.
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, MessageType(icon),
                                               GTK_BUTTONS_OK, "%s", text.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), title.c_str());
    gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
    if (const char* iconName = IconName(icon)) {
        // GTK 3 draws no icon for a message type by itself; the image is the only way left to
        // show one, deprecated or not.
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        GtkWidget* image = gtk_image_new_from_icon_name(iconName, GTK_ICON_SIZE_DIALOG);
        gtk_message_dialog_set_image(GTK_MESSAGE_DIALOG(dialog), image);
        G_GNUC_END_IGNORE_DEPRECATIONS
        gtk_widget_show(image);
    }
    // Returns on OK, Escape or closing alike; the response is ignored because there is nothing to
    // choose. The dialog still exists afterwards and has to be destroyed here.
    gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    WaitForIdle();
}

} // namespace

MessageIcon IconForStyle(installer::MessageStyle style) noexcept {
    switch (style) {
    case installer::MessageStyle::Critical:
        return MessageIcon::Error;
    case installer::MessageStyle::OkOnly:
        break;
    }
    return MessageIcon::None;
}

void ShowMessage(const std::u16string& text, installer::MessageStyle style,
                 const std::u16string& caption) {
    // Both conversions finish before Show creates a widget, so a text that ToUtf8 refuses raises
    // its error with no dialog left open.
    Show(linuxplatform::ToUtf8(text), linuxplatform::ToUtf8(caption), IconForStyle(style));
}

void ShowWarning(const std::string& text, const std::string& title) {
    Show(text, title, MessageIcon::Warning);
}

} // namespace gtkplatform
