// Test tool: prints what a window of the program shows, which X cannot read. Started under Wine
// beside the program, it finds the visible top-level window with the given title and writes, in
// UTF-8:
//   WindowText <title>               a message box:  "text: <the message text>", "icon: yes|no"
//   WindowText --file-name <title>   the Open dialog: "file name: <the File name box's text>"
// Exit status 0 when the window (and its box) was found, 1 when not, 2 on wrong use.

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// The control identifiers of a message box's text and icon.
constexpr int kMessageTextId = 0xFFFF;
constexpr int kMessageIconId = 0x0440;
// The File name box of the Open dialog: a combo box in the Explorer-style dialog, an edit box in
// older templates.
constexpr int kFileNameComboId = 0x047C;
constexpr int kFileNameEditId = 0x0480;
constexpr UINT kReplyTimeoutMs = 2000;

std::string Utf8(const std::wstring& text) {
    if (text.empty()) {
        return std::string();
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size,
                        nullptr, nullptr);
    return result;
}

std::wstring TextOf(HWND window) {
    DWORD_PTR length = 0;
    if (SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kReplyTimeoutMs,
                            &length) == 0) {
        return std::wstring();
    }
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                        reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, kReplyTimeoutMs,
                        &copied);
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

bool ShowsIcon(HWND box) {
    const HWND icon = GetDlgItem(box, kMessageIconId);
    if (icon == nullptr || IsWindowVisible(icon) == FALSE) {
        return false;
    }
    DWORD_PTR image = 0;
    SendMessageTimeoutW(icon, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, kReplyTimeoutMs, &image);
    return image != 0;
}

HWND VisibleWindow(const wchar_t* title) {
    const HWND window = FindWindowW(nullptr, title);
    return window != nullptr && IsWindowVisible(window) != FALSE ? window : nullptr;
}

int PrintFileName(const wchar_t* dialogTitle) {
    const HWND dialog = VisibleWindow(dialogTitle);
    if (dialog == nullptr) {
        return 1;
    }
    HWND box = GetDlgItem(dialog, kFileNameComboId);
    if (box == nullptr) {
        box = GetDlgItem(dialog, kFileNameEditId);
    }
    if (box == nullptr) {
        return 1;
    }
    std::printf("file name: %s\n", Utf8(TextOf(box)).c_str());
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 3 && std::wstring(argv[1]) == L"--file-name") {
        return PrintFileName(argv[2]);
    }
    if (argc != 2) {
        std::fputs("usage: WindowText [--file-name] <window title>\n", stderr);
        return 2;
    }
    const HWND box = VisibleWindow(argv[1]);
    if (box == nullptr) {
        return 1;
    }
    const HWND text = GetDlgItem(box, kMessageTextId);
    std::printf("text: %s\n", text == nullptr ? "" : Utf8(TextOf(text)).c_str());
    std::printf("icon: %s\n", ShowsIcon(box) ? "yes" : "no");
    return 0;
}
