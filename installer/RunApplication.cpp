#include <exception>
#include <new>
#include <string>

#include "installer/Errors.h"
#include "installer/frmMain.h"

namespace installer {

namespace {

constexpr int kOutOfMemory = 7;
constexpr int kInternalError = 51;

// Error descriptions are the program's own ASCII texts.
std::u16string Widen(const std::string& text) {
    std::u16string wide;
    for (const char c : text) {
        wide += static_cast<unsigned char>(c) < 0x80 ? static_cast<char16_t>(c) : u'?';
    }
    return wide;
}

// The top-level error report: the error's number and description, then the program ends.
void ReportError(Platform& platform, const std::u16string& title, int number,
                 const std::string& description) {
    const std::u16string text =
        u"Run-time error '" + Widen(std::to_string(number)) + u"':\n\n" + Widen(description);
    try {
        platform.messageBox(text, MessageStyle::Critical, title);
    } catch (...) {
        // Nothing is left to tell the user with; the exit status still says it.
    }
}

} // namespace

int RunApplication(Platform& platform, const AppInfo& appInfo) {
    frmMain form(platform, appInfo);
    try {
        form.Form_Load();
        return static_cast<int>(form.outcome());
    } catch (const RuntimeError& error) {
        ReportError(platform, appInfo.title, error.number(), error.what());
    } catch (const std::bad_alloc&) {
        ReportError(platform, appInfo.title, kOutOfMemory, "Out of memory");
    } catch (const std::exception& error) {
        ReportError(platform, appInfo.title, kInternalError, error.what());
    }
    return static_cast<int>(Outcome::StartupError);
}

} // namespace installer
