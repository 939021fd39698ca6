#include "ReadGate.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/fanotify.h>
#include <unistd.h>

namespace faults {

namespace {

int OpenNotificationGroup() {
    // O_NONBLOCK for the descriptors that each event brings: opening never waits.
    return ::fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC,
                           O_RDONLY | O_NONBLOCK | O_LARGEFILE | O_CLOEXEC);
}

} // namespace

bool ReadGate::Available() {
    const int group = OpenNotificationGroup();
    if (group < 0) {
        return false;
    }
    ::close(group);
    return true;
}

ReadGate::ReadGate(const std::filesystem::path& file, Action action)
    : action_(std::move(action)), notification_(OpenNotificationGroup()),
      stop_(::eventfd(0, EFD_CLOEXEC)) {
    if (notification_ < 0 || stop_ < 0 ||
        ::fanotify_mark(notification_, FAN_MARK_ADD, FAN_ACCESS_PERM, AT_FDCWD, file.c_str()) !=
            0) {
        if (notification_ >= 0) {
            ::close(notification_);
        }
        if (stop_ >= 0) {
            ::close(stop_);
        }
        throw std::runtime_error("cannot watch the reads of " + file.string());
    }
    thread_ = std::thread([this] { answerReads(); });
}

ReadGate::~ReadGate() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(stop_, &one, sizeof one);
    thread_.join();
    ::close(notification_); // lets any read still waiting go on
    ::close(stop_);
}

void ReadGate::answerReads() {
    alignas(fanotify_event_metadata) std::array<char, 4096> buffer{};
    for (;;) {
        std::array<pollfd, 2> waits{{{notification_, POLLIN, 0}, {stop_, POLLIN, 0}}};
        if (::poll(waits.data(), waits.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        if ((waits[1].revents & POLLIN) != 0) {
            return;
        }
        ssize_t length = ::read(notification_, buffer.data(), buffer.size());
        if (length <= 0) {
            continue;
        }
        auto* event = reinterpret_cast<fanotify_event_metadata*>(buffer.data());
        for (; FAN_EVENT_OK(event, length); event = FAN_EVENT_NEXT(event, length)) {
            if ((event->mask & FAN_ACCESS_PERM) != 0) {
                action_(++reads_, event->pid);
            }
            const fanotify_response allow{event->fd, FAN_ALLOW};
            [[maybe_unused]] const ssize_t written = ::write(notification_, &allow, sizeof allow);
            if (event->fd >= 0) {
                ::close(event->fd);
            }
        }
    }
}

} // namespace faults
