// write-licence on Linux: the licence's size in the command line, its bytes on standard input.

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "CommandLine.h"
#include "WriteLicenceCases.h"

namespace cli_test {

std::vector<UsageCase> WriteLicenceUsageErrors() {
    return {
        {{"write-licence", "TALVO.LIC"}, "--size"},
        {{"write-licence", "TALVO.LIC", "--size", "-1"}, "whole number"},
        {{"write-licence", "TALVO.LIC", "--size", "12x"}, "whole number"},
        {{"write-licence", "TALVO.LIC", "--size", "99999999999999999999999"}, "--size"},
        // No system has --from: the helper is never named a file to read.
        {{"write-licence", "TALVO.LIC", "--from", "x"}, "--size"},
    };
}

std::vector<std::vector<std::string>> RefusedWriteLicences() {
    return {
        {"write-licence", "../TALVO.LIC", "--size", "1"},
        {"write-licence", "NOTES.LIC", "--size", "1"},
        {"write-licence", "TALVO.LIC", "--size", "16777217"},
    };
}

} // namespace cli_test

namespace {

using cli::Command;

TEST(WriteLicenceTest, WriteLicenceTakesANameAndItsInput) {
    const Command command =
        cli::ParseCommandLine("applylic-cli", {"write-licence", "TALVO.LIC", "--size", "1234"});
    const auto* write = std::get_if<cli::WriteLicenceRequest>(&command);
    ASSERT_NE(write, nullptr);
    EXPECT_EQ(write->name, "TALVO.LIC");
    EXPECT_EQ(write->size, 1234U);
    // write-licence has no licence folder of its own choosing.
    EXPECT_TRUE(std::holds_alternative<cli::UsageError>(cli::ParseCommandLine(
        "applylic-cli", {"write-licence", "TALVO.LIC", "--licence-folder", "/tmp"})));
}

} // namespace
