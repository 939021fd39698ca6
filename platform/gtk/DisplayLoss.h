#pragma once

namespace gtkplatform {

// From now on, a lost connection to the default display (X server or Wayland compositor gone)
// ends the program at once with status. GDK itself would end it with status 1, which reads as a
// result of the installation. Call once, after GTK has opened the display.
void EndProgramOnLostDisplay(int status);

} // namespace gtkplatform
