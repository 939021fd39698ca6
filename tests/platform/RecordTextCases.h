#pragma once

// What the record of a change in the system's log makes of a caller's text: the journal's form on
// Linux and the event log's on Windows (where "%" is escaped as well), for each system's backend.

#include <cstddef>
#include <string>
#include <vector>

namespace record_text_cases {

struct Case {
    const char* what;
    std::string given;
    std::string journal;  // installer::SafeRecordText(given)
    std::string eventLog; // installer::SafeRecordText(given, "%")
};

inline std::string Repeated(const std::string& text, std::size_t count) {
    std::string repeated;
    for (std::size_t index = 0; index < count; ++index) {
        repeated += text;
    }
    return repeated;
}

inline std::vector<Case> Cases() {
    const std::string forgedLine = "lg\nlicence TALVO.LIC in x written, asked by 0";
    const std::string forgedLineSafe = "lg\\u{A}licence TALVO.LIC in x written, asked by 0";
    return {
        {"a licence's name", "TALVO.LIC", "TALVO.LIC", "TALVO.LIC"},
        {"letters of another script", "SOLAN2VIRK.\xC3\x84RGER.LIC", "SOLAN2VIRK.\xC3\x84RGER.LIC",
         "SOLAN2VIRK.\xC3\x84RGER.LIC"},
        {"nothing", "", "", ""},
        {"a folder whose name holds a line feed and a forged record", forgedLine, forgedLineSafe,
         forgedLineSafe},
        {"a carriage return, a tab, NUL, DEL",
         std::string("a\r\t\0\x7F"
                     "b",
                     6),
         "a\\u{D}\\u{9}\\u{0}\\u{7F}b", "a\\u{D}\\u{9}\\u{0}\\u{7F}b"},
        {"C1 controls (NEL, CSI)",
         "a\xC2\x85\xC2\x9B"
         "b",
         "a\\u{85}\\u{9B}b", "a\\u{85}\\u{9B}b"},
        {"bytes that are not UTF-8", "\xFF\xFE", "\\xFF\\xFE", "\\xFF\\xFE"},
        {"an overlong form, a surrogate, a sequence cut short", "\xC0\xAF\xED\xA0\x80\xE2\x80",
         "\\xC0\\xAF\\xED\\xA0\\x80\\xE2\\x80", "\\xC0\\xAF\\xED\\xA0\\x80\\xE2\\x80"},
        {"the line and paragraph separators",
         "a\xE2\x80\xA8"
         "b\xE2\x80\xA9",
         "a\\u{2028}b\\u{2029}", "a\\u{2028}b\\u{2029}"},
        {"a right-to-left override",
         "TALVO.\xE2\x80\xAE"
         "CIL.LIC",
         "TALVO.\\u{202E}CIL.LIC", "TALVO.\\u{202E}CIL.LIC"},
        {"the other bidirectional controls",
         "\xD8\x9C\xE2\x80\x8E\xE2\x80\x8F\xE2\x80\xAA\xE2\x81\xA6\xE2\x81\xA9",
         "\\u{61C}\\u{200E}\\u{200F}\\u{202A}\\u{2066}\\u{2069}",
         "\\u{61C}\\u{200E}\\u{200F}\\u{202A}\\u{2066}\\u{2069}"},
        {"a name that holds the text of an escape", "a\\x0Ab\\u{A}", "a\\\\x0Ab\\\\u{A}",
         "a\\\\x0Ab\\\\u{A}"},
        {"the event log's insertion codes", "%1%%1%n", "%1%%1%n",
         "\\u{25}1\\u{25}\\u{25}1\\u{25}n"},
        {"exactly 1024 bytes", std::string(1024, 'T'), std::string(1024, 'T'),
         std::string(1024, 'T')},
        {"one byte more", std::string(1025, 'T'), std::string(1012, 'T') + "\\[+13 bytes]",
         std::string(1012, 'T') + "\\[+13 bytes]"},
        {"2,000 bytes of 0x80", std::string(2000, '\x80'),
         Repeated("\\x80", 252) + "\\[+1748 bytes]", Repeated("\\x80", 252) + "\\[+1748 bytes]"},
        {"a cut that falls inside a character", std::string(1023, 'T') + "\xC3\x84",
         std::string(1012, 'T') + "\\[+13 bytes]", std::string(1012, 'T') + "\\[+13 bytes]"},
        {"a cut that falls inside an escape", std::string(1010, 'T') + "\n" + std::string(100, 'T'),
         std::string(1010, 'T') + "\\[+101 bytes]", std::string(1010, 'T') + "\\[+101 bytes]"},
        {"2,000 percent signs", std::string(2000, '%'), std::string(1011, '%') + "\\[+989 bytes]",
         Repeated("\\u{25}", 168) + "\\[+1832 bytes]"},
    };
}

} // namespace record_text_cases
