// Each system's codes for the same failure raise the same fault, with the same number
// (SystemErrorCases.h), and any other code its number with the system's own words.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "Raised.h"
#include "SystemError.h"
#include "SystemErrorCases.h"
#include "SystemErrorCodes.h"
#include "installer/Errors.h"
#include "installer/FileFaults.h"

// The system's namespace (linuxplatform, windowsplatform), which its CMakeLists.txt names.
namespace system_errors = APPLYLIC_SYSTEM_NAMESPACE;

namespace {

using system_error_cases::Outcome;

// Whether raise raised the outcome: the fault type, or a SystemFailure in the system's words;
// either with the number and the legacy description that belongs to it.
testing::AssertionResult RaisesOutcome(const Outcome& expected,
                                       const std::function<void()>& raise) {
    const test_support::Raised raised = test_support::RaisedBy(raise);
    if (!raised.error) {
        return testing::AssertionFailure() << "raised nothing";
    }
    const std::optional<installer::Fault> fault = test_support::Examined<installer::FileFault>(
        raised, [](const installer::FileFault& raisedFault) {
            return std::optional<installer::Fault>(raisedFault.fault());
        });
    const std::optional<std::string> systemText = test_support::Examined<installer::SystemFailure>(
        raised, [](const installer::SystemFailure& failure) {
            return std::optional<std::string>(failure.systemText());
        });
    if (!fault && !systemText) {
        return testing::AssertionFailure() << "raised something else: " << raised.description;
    }
    if (fault != expected.fault) {
        return testing::AssertionFailure()
               << (fault ? "raised a fault: " : "raised a system failure: ") << raised.description
               << (systemText ? ": " + *systemText : std::string());
    }
    if (raised.number != expected.number ||
        raised.description != installer::ErrorDescription(expected.number) ||
        (systemText && systemText->empty())) {
        return testing::AssertionFailure()
               << "raised " << raised.number << ' ' << raised.description
               << (systemText ? ": " + *systemText : std::string());
    }
    return testing::AssertionSuccess();
}

TEST(SystemErrorTest, EachFailureRaisesItsFault) {
    for (const system_error_cases::Case& test : system_error_cases::Cases()) {
        const std::vector<system_error_codes::Code> codes =
            system_error_codes::CodesOf(test.failure);
        EXPECT_FALSE(codes.empty()) << test.what;
        for (const system_error_codes::Code code : codes) {
            SCOPED_TRACE(std::string(test.what) + ", code " + std::to_string(code));
            EXPECT_TRUE(RaisesOutcome(test.missingFile, [code] {
                system_errors::RaiseSystemError(code, system_errors::MissingName::File);
            }));
            EXPECT_TRUE(RaisesOutcome(test.missingPath, [code] {
                system_errors::RaiseSystemError(code, system_errors::MissingName::Path);
            }));
            EXPECT_TRUE(
                RaisesOutcome(test.write, [code] { system_errors::RaiseWriteError(code); }));
            if (!test.missingFile.fault) {
                EXPECT_EQ(system_errors::ErrorNumberFor(code), test.missingFile.number);
            }
        }
    }
}

} // namespace
