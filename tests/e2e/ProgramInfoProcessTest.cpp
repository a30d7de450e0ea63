// Every program of the suite answers --help and --version at once: exit 0, the text on standard
// output, and nothing else happens (no window, no shared block, no options file).
#include "support/ChildProcess.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace zr90::test {
namespace {

using namespace std::chrono_literals;

struct Program {
    std::string name;
    std::string path;
};

std::vector<Program> programs() {
    return {
        {"Sondex", ZR90_SONDEX}, {"VastelMP", ZR90_VASTELMP},   {"TarsilVizor", ZR90_TARSILVIZOR},
        {"zr90-sim", ZR90_SIM},  {"zr90", ZR90_CLI},
    };
}

std::string lowered(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string readAll(ChildProcess& p) {
    std::string text;
    while (auto line = p.readLine(5s))
        text += *line + "\n";
    return text;
}

class ProgramInfoProcess : public ScratchDir {};

TEST_F(ProgramInfoProcess, everyProgramAnswersHelpAndVersionAndTouchesNothing) {
    // A presenter copy is the same program under another name, and says so.
    auto all = programs();
    std::filesystem::create_symlink(ZR90_TARSILVIZOR, file("TarsilVizor2"));
    all.push_back({"TarsilVizor2", file("TarsilVizor2").string()});
    for (const auto& program : all) {
        for (const std::string option : {"--help", "--version"}) {
            const auto work = file(program.name + option);
            std::filesystem::create_directory(work);
            // No display and a namespace of its own: a program that went on would fail or
            // create its shared blocks there.
            ChildProcess p(program.path, {option},
                           {{"DISPLAY", std::nullopt},
                            {"WAYLAND_DISPLAY", std::nullopt},
                            {"QT_QPA_PLATFORM", std::nullopt},
                            {"ZR90_SHM_NAMESPACE", "zr90-info-" + std::to_string(::getpid()) + "-"}},
                           work.string());
            ASSERT_TRUE(p.started()) << program.path;
            const std::string out = readAll(p);
            EXPECT_EQ(p.waitForExit(10s), 0) << program.name << " " << option << "\n"
                                             << p.errorText();
            if (option == "--version")
                EXPECT_TRUE(out.starts_with(program.name + " ")) << out;
            else
                EXPECT_NE(lowered(out).find(lowered("usage: " + program.name)), std::string::npos)
                    << out;
            EXPECT_TRUE(std::filesystem::is_empty(work)) << program.name << " " << option;
            for (const char* block : {"Ustawienia", "Tablica_Danych"})
                EXPECT_FALSE(std::filesystem::exists("/dev/shm/zr90-info-" +
                                                     std::to_string(::getpid()) + "-" + block))
                    << program.name << " created " << block;
        }
    }
}

TEST_F(ProgramInfoProcess, acquisitionProgramTakesALaterHelpAsAPositionalValue) {
    ChildProcess p(ZR90_SONDEX, {"0", "0", "16", "RS", "--help"},
                   {{"DISPLAY", std::nullopt},
                    {"WAYLAND_DISPLAY", std::nullopt},
                    {"ZR90_SHM_NAMESPACE", "zr90-info-none-" + std::to_string(::getpid()) + "-"}},
                   dir_.string());
    ASSERT_TRUE(p.started());
    // No settings block in this namespace: the program goes on past its arguments and reports
    // that, rather than printing its usage.
    EXPECT_NE(p.waitForExit(10s).value_or(-1), 0);
    EXPECT_EQ(readAll(p).find("usage:"), std::string::npos);
}

} // namespace
} // namespace zr90::test
