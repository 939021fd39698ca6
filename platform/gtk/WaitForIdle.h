#pragma once

namespace gtkplatform {

// Handles the events that are already queued, so that a closed dialog is gone from the screen
// before the next one opens or the program ends.
void WaitForIdle();

} // namespace gtkplatform
