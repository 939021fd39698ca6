#pragma once

namespace gtkplatform {

// Makes the padlock, compiled into the program, the icon of every window it opens.
void SetDefaultWindowIcon();

} // namespace gtkplatform
