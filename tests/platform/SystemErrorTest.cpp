// Each system's codes for the same failure raise the same fault, with the same number
// (SystemErrorCases.h), and any other code its number with the system's own words.

#include <gtest/gtest.h>

#include <functional>
#include <string>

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
    try {
        raise();
    } catch (const installer::FileFault& fault) {
        if (!expected.fault || fault.fault() != *expected.fault) {
            return testing::AssertionFailure() << "raised the fault \"" << fault.message() << '"';
        }
        if (fault.number() != expected.number ||
            std::string(fault.what()) != installer::ErrorDescription(expected.number)) {
            return testing::AssertionFailure()
                   << "raised " << fault.number() << ' ' << fault.what();
        }
        return testing::AssertionSuccess();
    } catch (const installer::SystemFailure& failure) {
        if (expected.fault) {
            return testing::AssertionFailure()
                   << "raised a system failure: " << failure.systemText();
        }
        if (failure.number() != expected.number ||
            std::string(failure.what()) != installer::ErrorDescription(expected.number) ||
            failure.systemText().empty()) {
            return testing::AssertionFailure() << "raised " << failure.number() << ' '
                                               << failure.what() << ": " << failure.systemText();
        }
        return testing::AssertionSuccess();
    } catch (...) {
        return testing::AssertionFailure() << "raised something else";
    }
    return testing::AssertionFailure() << "raised nothing";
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
