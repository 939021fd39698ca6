#include "MessageBox.h"

#include <gtk/gtk.h>

#include "WaitForIdle.h"

namespace gtkplatform {

namespace {

const char* IconName(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Error:
        return "dialog-error";
    case MessageIcon::Warning:
        return "dialog-warning";
    case MessageIcon::Question:
        return "dialog-question";
    case MessageIcon::Information:
        return "dialog-information";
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
    case MessageIcon::Question:
        return GTK_MESSAGE_QUESTION;
    case MessageIcon::Information:
        return GTK_MESSAGE_INFO;
    case MessageIcon::None:
        break;
    }
    return GTK_MESSAGE_OTHER;
}

} // namespace

MessageIcon IconForStyle(int style) noexcept {
    switch (style & 0x70) {
    case 16:
        return MessageIcon::Error;
    case 32:
        return MessageIcon::Question;
    case 48:
        return MessageIcon::Warning;
    case 64:
        return MessageIcon::Information;
    default:
        return MessageIcon::None;
    }
}

void ShowMessage(const std::string& text, const std::string& title, MessageIcon icon) {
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
    gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    WaitForIdle();
}

} // namespace gtkplatform
