#pragma once

#include <functional>

#include "pathtext/RuntimeError.h"

namespace gtkplatform {

// The number of the run-time error that call raises, 0 when it raises none.
inline int ErrorNumberOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const pathtext::RuntimeError& error) {
        return error.number();
    }
    return 0;
}

} // namespace gtkplatform
