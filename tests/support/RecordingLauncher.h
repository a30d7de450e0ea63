#pragma once
// A ProcessLauncher that starts nothing: it records every start and termination. A start
// succeeds when the program file exists and may be executed, as a real start would, unless
// refuseAll is set.

#include "core/ProcessLauncher.h"

#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace zr90::test {

class RecordingLauncher : public ProcessLauncher {
  public:
    struct Start {
        std::string program;
        std::string argv0;
        std::vector<std::string> arguments;
        bool started;
        std::vector<std::string> argv() const { // argv[0] first
            std::vector<std::string> all{argv0};
            all.insert(all.end(), arguments.begin(), arguments.end());
            return all;
        }
    };

    std::optional<pid_t> start(const std::string& program, const std::string& argv0,
                               const std::vector<std::string>& arguments) override {
        const bool ok = !refuseAll && ::access(program.c_str(), X_OK) == 0;
        starts.push_back({program, argv0, arguments, ok});
        if (!ok)
            return std::nullopt;
        return nextPid++;
    }

    void terminate(pid_t pid) override { terminated.push_back(pid); }

    // A started process runs until the test ends it here.
    std::optional<Ended> ended(pid_t pid) override {
        const auto it = endings.find(pid);
        if (it == endings.end())
            return std::nullopt;
        return it->second;
    }
    void end(pid_t pid, int exitCode) { endings[pid] = Ended{exitCode, std::nullopt}; }

    bool refuseAll = false; // every start fails, as for a program that cannot run
    std::vector<Start> starts;
    std::vector<pid_t> terminated;
    pid_t nextPid = 40001;
    std::map<pid_t, Ended> endings;
};

} // namespace zr90::test
