#pragma once

// When a write that the licence folder refused this user is handed to the privileged helper, the
// same on both systems: only what the helper would write is ever put to an administrator, so
// nobody is asked for a consent that comes to nothing.

#include <cstdint>
#include <optional>
#include <string>

namespace installer {

// A write that the licence folder refused this user (WriteRefused).
struct RefusedWrite {
    bool inHelpersFolder = false;       // the destination lies in the helper's own folder
    std::optional<std::u16string> name; // the destination's name; nothing when it is no text
    std::uint64_t size = 0;             // the licence's size when it was opened
};

// True when the helper would take the write: the destination in its own folder, a licence's
// name (ProblemWithElevatedName), and at most largestWithConsent bytes, which is what the
// helper of each system takes.
bool MayAskForConsent(const RefusedWrite& write, std::uint64_t largestWithConsent);

} // namespace installer
