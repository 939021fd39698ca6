#include "SystemLog.h"

#include <windows.h>
#include <wtsapi32.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "ApplyLicEvents.h"
#include "CommandLineSystem.h"
#include "NativePath.h"
#include "UniqueHandle.h"
#include "installer/RecordText.h"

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

// An event's insert: the safe UTF-8 text as UTF-16, "-" for what is not known.
std::wstring Insert(const std::string& utf8) {
    if (utf8.empty()) {
        return L"-";
    }
    // Text that CoreText cannot convert is logged as "?", which keeps it apart from the "-" of an
    // unknown value.
    return ToWide(CoreText(utf8).value_or(u"?"));
}

std::string AskingUserOf(const installer::ChangeRecord& record, std::string_view field) {
    const auto found = std::find_if(
        record.askedBy.begin(), record.askedBy.end(),
        [field](const installer::AskingUser& asking) { return asking.field == field; });
    return found == record.askedBy.end() ? std::string() : found->user;
}

// The account of the token's user, "DOMAIN\name".
std::optional<std::string> TokenAccount() {
    HANDLE token = nullptr;
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token) == FALSE) {
        return std::nullopt;
    }
    const UniqueHandle owner(token);
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> buffer(size);
    if (size == 0 || GetTokenInformation(token, TokenUser, buffer.data(), size, &size) == FALSE) {
        return std::nullopt;
    }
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
    return Utf8(FromWide(std::wstring(domain.data(), domainLength) + L"\\" +
                         std::wstring(name.data(), nameLength)));
}

// wtsapi32.dll, loaded from System32 by its full name: it is no known DLL, so an import of it
// would be looked for first beside the program, where a planted copy would run elevated
// (packaging/known-dlls.txt).
class TerminalServicesLibrary {
public:
    TerminalServicesLibrary()
        : module_(LoadLibraryExW(L"wtsapi32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {}
    TerminalServicesLibrary(const TerminalServicesLibrary&) = delete;
    TerminalServicesLibrary& operator=(const TerminalServicesLibrary&) = delete;
    ~TerminalServicesLibrary() {
        if (module_ != nullptr) {
            FreeLibrary(module_);
        }
    }

    // A text of the session's (WTSQuerySessionInformationW); empty when it cannot be had.
    std::wstring sessionText(DWORD session, WTS_INFO_CLASS what) const {
        using Query = BOOL(WINAPI*)(HANDLE, DWORD, WTS_INFO_CLASS, LPWSTR*, DWORD*);
        using Free = void(WINAPI*)(PVOID);
        if (module_ == nullptr) {
            return {};
        }
        const auto query = reinterpret_cast<Query>(
            reinterpret_cast<void*>(GetProcAddress(module_, "WTSQuerySessionInformationW")));
        const auto release = reinterpret_cast<Free>(
            reinterpret_cast<void*>(GetProcAddress(module_, "WTSFreeMemory")));
        LPWSTR text = nullptr;
        DWORD bytes = 0;
        if (query == nullptr || release == nullptr ||
            query(WTS_CURRENT_SERVER_HANDLE, session, what, &text, &bytes) == FALSE ||
            text == nullptr) {
            return {};
        }
        std::wstring result(text);
        release(text);
        return result;
    }

private:
    HMODULE module_;
};

// The user logged on to the session this process runs in, "DOMAIN\name".
std::optional<std::string> SessionUser() {
    DWORD session = 0;
    if (ProcessIdToSessionId(GetCurrentProcessId(), &session) == FALSE) {
        return std::nullopt;
    }
    const TerminalServicesLibrary library;
    const std::wstring name = library.sessionText(session, WTSUserName);
    if (name.empty()) {
        return std::nullopt;
    }
    const std::wstring domain = library.sessionText(session, WTSDomainName);
    return Utf8(FromWide(domain.empty() ? name : domain + L"\\" + name));
}

} // namespace

std::array<std::wstring, 8> EventInserts(const std::string& program,
                                         const installer::ChangeRecord& record) {
    // The event log's reader expands "%n" and "%%n" wherever they stand, in an insert too, and
    // has no escape for them (MS-EVEN 3.2.4.1.5): a "%" of the caller's is written as an escape.
    const installer::ChangeRecord safe = installer::SafeRecord(record, "%");
    return {
        Insert(safe.licence),
        Insert(safe.folder),
        Insert(safe.size ? std::to_string(*safe.size) : std::string()),
        Insert(safe.sha256.value_or(std::string())),
        Insert(AskingUserOf(safe, "ELEVATED_ACCOUNT")),
        Insert(safe.reason),
        Insert(installer::SafeRecordText(program, "%")),
        Insert(AskingUserOf(safe, "SESSION_USER")),
    };
}

void RecordChange(const std::string& program, const installer::ChangeRecord& record) noexcept {
    try {
        const EventSource source;
        if (source.get() == nullptr) {
            return;
        }
        const std::array<std::wstring, 8> inserts = EventInserts(program, record);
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

std::vector<installer::AskingUser> AskingUsers() {
    std::vector<installer::AskingUser> users;
    if (const std::optional<std::string> account = TokenAccount()) {
        users.push_back({"elevated account", "ELEVATED_ACCOUNT", *account});
    }
    if (const std::optional<std::string> user = SessionUser()) {
        users.push_back({"session user", "SESSION_USER", *user});
    }
    return users;
}

} // namespace windowsplatform
