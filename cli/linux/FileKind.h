#pragma once

#include <sys/stat.h>

namespace cli {

// What a file that is no regular file is, in words: "a FIFO", "a device", "a socket" or
// "something else".
const char* KindOf(mode_t mode);

} // namespace cli
