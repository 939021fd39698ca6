// write-licence on Windows: the licence's bytes in Base64 in the command line.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "CommandLine.h"
#include "WriteLicenceCases.h"

namespace cli_test {

std::vector<UsageCase> WriteLicenceUsageErrors() {
    return {
        {{"write-licence", "TALVO.LIC"}, "--base64"},
        // No file is ever named to the helper: it would open it with raised rights.
        {{"write-licence", "TALVO.LIC", "--from", "Z:\\etc\\hostname"}, "--base64"},
        {{"write-licence", "TALVO.LIC", "--base64", "dGFsdm8=", "--from", "Z:\\etc\\hostname"},
         "--from"},
        {{"write-licence", "TALVO.LIC", "--base64", "dGFsdm8=", "Z:\\etc\\hostname"}, "hostname"},
    };
}

std::vector<std::vector<std::string>> RefusedWriteLicences() {
    return {
        {"write-licence", "../TALVO.LIC", "--base64", "dA=="},
        {"write-licence", "NOTES.LIC", "--base64", "dA=="},
        {"write-licence", "TALVO.LIC:x", "--base64", "dA=="},
        {"write-licence", "TALVO.LIC", "--base64", "not Base64"},
        // Zeros, one byte more than a licence written with raised rights may be.
        {"write-licence", "TALVO.LIC", "--base64",
         std::string((std::size_t{23552} + 1) / 3 * 4, 'A')},
    };
}

} // namespace cli_test

namespace {

using cli::Command;

TEST(WriteLicenceTest, WriteLicenceTakesANameAndItsInput) {
    const Command command = cli::ParseCommandLine(
        "applylic-cli", {"write-licence", "TALVO.LIC", "--base64", "dGFsdm8="});
    const auto* write = std::get_if<cli::WriteLicenceRequest>(&command);
    ASSERT_NE(write, nullptr);
    EXPECT_EQ(write->name, "TALVO.LIC");
    // The bytes that the Base64 stands for, as the write reads them.
    ASSERT_TRUE(write->input);
    EXPECT_EQ(write->size, 5U);
    std::string bytes(8, '\0');
    bytes.resize(write->input(bytes.data(), bytes.size()));
    EXPECT_EQ(bytes, "talvo");
    // write-licence has no licence folder of its own choosing.
    EXPECT_TRUE(std::holds_alternative<cli::UsageError>(cli::ParseCommandLine(
        "applylic-cli", {"write-licence", "TALVO.LIC", "--licence-folder", "/tmp"})));
}

} // namespace
