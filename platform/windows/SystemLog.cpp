/*
 * Writes a licence change to the Windows event log and reads two facts from the process token:
 * whether it is elevated and which account it belongs to. RecordChange opens the event source,
 * turns the record into text inserts and takes the event ID and severity from the outcome. A
 * system call that fails ends in a skipped event, false or nothing, not in an exception.
 */
#include "SystemLog.h"

#include <windows.h>

#include <array>
#include <vector>

#include "ApplyLicEvents.h"
#include "CommandLineSystem.h"
#include "NativePath.h"
#include "UniqueHandle.h"

namespace windowsplatform {

namespace {

// Keeps the log registration for the length of one RecordChange call. It is not a UniqueHandle
// because this handle is closed by DeregisterEventSource, not CloseHandle. A failed registration
// leaves null, which the destructor skips.
class EventSource {
public:
    EventSource() : source_(RegisterEventSourceW(nullptr, kEventSource)) {}
    EventSource(const EventSource&) = delete;
    EventSource& operator=(const EventSource&) = delete;
    ~EventSource() {
        if (source_ != nullptr) {
            DeregisterEventSource(source_);
        }
    }

    HANDLE get() const noexcept { return source_; }

private:
    HANDLE source_;
};

DWORD EventIdOf(installer::ChangeOutcome outcome) noexcept {
    switch (outcome) {
    case installer::ChangeOutcome::Written:
        return MSG_LICENCE_WRITTEN;
    case installer::ChangeOutcome::Replaced:
        return MSG_LICENCE_REPLACED;
    case installer::ChangeOutcome::Removed:
        return MSG_LICENCE_REMOVED;
    case installer::ChangeOutcome::Refused:
        break;
    }
    // Refused breaks out of the switch to this return, and a value outside the enum would end here
    // too.
    return MSG_LICENCE_REFUSED;
}

// An event's insert: the UTF-8 text as UTF-16, "-" for what is not known.
std::wstring Insert(const std::string& utf8) {
    if (utf8.empty()) {
        return L"-";
    }
    // Text that CoreText cannot convert is logged as "?", which keeps it apart from the "-" of an
    // unknown value.
    return ToWide(CoreText(utf8).value_or(u"?"));
}

} // namespace

void RecordChange(const std::string& program, const installer::ChangeRecord& record) noexcept {
    try {
        const EventSource source;
        if (source.get() == nullptr) {
            return;
        }
        // The order is fixed by the message texts, which pick inserts by number: %1 is the
        // licence, %7 the program. A size of 0 is logged as "0"; a missing size gives "-".
        const std::array<std::wstring, 7> inserts = {
            Insert(record.licence),
            Insert(record.folder),
            Insert(record.size ? std::to_string(*record.size) : std::string()),
            Insert(record.sha256.value_or(std::string())),
            Insert(record.askingUser.value_or(std::string())),
            Insert(record.reason),
            Insert(program),
        };
        // These are bare pointers into inserts, which must stay alive and unchanged until
        // ReportEventW returns.
        std::array<const wchar_t*, inserts.size()> strings{};
        for (std::size_t index = 0; index < inserts.size(); ++index) {
            strings[index] = inserts[index].c_str();
        }
        const bool refused = record.outcome == installer::ChangeOutcome::Refused;
        ReportEventW(source.get(), refused ? EVENTLOG_WARNING_TYPE : EVENTLOG_INFORMATION_TYPE, 0,
                     EventIdOf(record.outcome), nullptr, static_cast<WORD>(strings.size()), 0,
                     strings.data(), nullptr);
    } catch (...) {
        // Out of memory for the record: the write stands as it is.
    }
}

bool RunningWithRaisedRights() noexcept {
    HANDLE token = nullptr;
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token) == FALSE) {
        return false;
    }
    const UniqueHandle owner(token);
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    return GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size) !=
               FALSE &&
           elevation.TokenIsElevated != 0;
}

std::optional<std::string> AskingUser() {
    HANDLE token = nullptr;
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token) == FALSE) {
        return std::nullopt;
    }
    const UniqueHandle owner(token);
    DWORD size = 0;
    // Without a buffer this call is expected to fail; it is made for the size it reports. A size
    // still 0 afterwards means that there is nothing to read.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> buffer(size);
    if (size == 0 || GetTokenInformation(token, TokenUser, buffer.data(), size, &size) == FALSE) {
        return std::nullopt;
    }
    // The SID that TokenUser points to lies in the same buffer, so buffer must outlive the lookup
    // below.
    const auto* user = reinterpret_cast<const TOKEN_USER*>(buffer.data());
    std::array<wchar_t, 256> name{};
    std::array<wchar_t, 256> domain{};
    DWORD nameLength = static_cast<DWORD>(name.size());
    DWORD domainLength = static_cast<DWORD>(domain.size());
    SID_NAME_USE use{};
    if (LookupAccountSidW(nullptr, user->User.Sid, name.data(), &nameLength, domain.data(),
                          &domainLength, &use) == FALSE) {
        return std::nullopt;
    }
    // After a successful lookup both lengths leave out the terminating null, so neither part
    // carries one into the joined name.
    return Utf8(FromWide(std::wstring(domain.data(), domainLength) + L"\\" +
                         std::wstring(name.data(), nameLength)));
}

} // namespace windowsplatform
