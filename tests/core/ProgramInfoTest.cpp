/*
 * Checks how help and version requests are found on a command line and how they are answered.
 * infoRequest matches only the exact option words. In firstArgument mode it looks at the first
 * argument alone, and it stops at "--". answerInfoRequest writes the usage text or versionLine to
 * the given stream and returns 0 only when it has answered.
 */
#include "core/ProgramInfo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace zr90 {
namespace {

struct InfoCase {
    std::vector<std::string_view> args;
    InfoScan scan;
    InfoRequest expected;
};

TEST(ProgramInfo, helpAndVersionAreFoundWhereTheProgramAllowsThem) {
    const std::vector<InfoCase> cases = {
        {{}, InfoScan::anyArgument, InfoRequest::none},
        {{"--help"}, InfoScan::anyArgument, InfoRequest::help},
        {{"-h"}, InfoScan::firstArgument, InfoRequest::help},
        {{"--version"}, InfoScan::firstArgument, InfoRequest::version},
        {{"-platform", "offscreen", "--version"}, InfoScan::anyArgument, InfoRequest::version},
        // Positional programs: a later position is a value, never an option.
        {{"0", "0", "16", "USB", "--help"}, InfoScan::firstArgument, InfoRequest::none},
        {{"--", "--help"}, InfoScan::anyArgument, InfoRequest::none},
        {{"--helpme", "-version", "help"}, InfoScan::anyArgument, InfoRequest::none},
    };
    for (const auto& c : cases) {
        std::string joined;
        for (auto a : c.args)
            joined += std::string(a) + " ";
        EXPECT_EQ(infoRequest(c.args, c.scan), c.expected) << joined;
    }
}

TEST(ProgramInfo, answerPrintsUsageOrVersionAndNothingOtherwise) {
    // Puts a program name in front as argv[0], captures the output in a temporary file, and
    // returns the code together with at most 255 bytes of what was written.
    auto run = [](std::vector<const char*> argv) {
        argv.insert(argv.begin(), "prog");
        std::FILE* out = std::tmpfile();
        const auto code = answerInfoRequest(static_cast<int>(argv.size()), argv.data(), "Prog",
                                            "usage: prog", InfoScan::anyArgument, out);
        std::rewind(out);
        char buf[256] = {};
        const std::size_t n = std::fread(buf, 1, sizeof buf - 1, out);
        std::fclose(out);
        return std::make_pair(code, std::string(buf, n));
    };
    EXPECT_EQ(run({"--help"}), std::make_pair(std::optional<int>(0), std::string("usage: prog\n")));
    const auto version = run({"--version"});
    EXPECT_EQ(version.first, 0);
    EXPECT_EQ(version.second, versionLine("Prog") + "\n");
    EXPECT_TRUE(version.second.starts_with("Prog ")) << version.second;
    // An argument that is neither option gives no code and writes nothing.
    EXPECT_EQ(run({"lan"}), std::make_pair(std::optional<int>(), std::string()));
}

} // namespace
} // namespace zr90
