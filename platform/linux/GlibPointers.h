#pragma once

// Owning pointers for memory and objects that GLib hands out.

#include <memory>

#include <glib-object.h>

namespace linuxplatform {

struct GFreeDeleter {
    void operator()(void* memory) const noexcept { g_free(memory); }
};

struct GObjectDeleter {
    void operator()(gpointer object) const noexcept { g_object_unref(object); }
};

template <typename T> using GMemory = std::unique_ptr<T, GFreeDeleter>;
template <typename T> using GObjectPointer = std::unique_ptr<T, GObjectDeleter>;

} // namespace linuxplatform
