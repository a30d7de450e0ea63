#pragma once
// A ProcessLauncher that starts nothing: it records every command line and answers as told.

#include "core/ProcessLauncher.h"

#include <string>
#include <vector>

namespace zr90::test {

class RecordingLauncher : public ProcessLauncher {
  public:
    struct Call {
        std::string program;
        std::vector<std::string> argv; // argv[0] first
    };

    std::optional<pid_t> start(const std::string& program, const std::string& argv0,
                               const std::vector<std::string>& arguments) override {
        Call call{program, {argv0}};
        call.argv.insert(call.argv.end(), arguments.begin(), arguments.end());
        calls.push_back(std::move(call));
        if (!starts)
            return std::nullopt;
        return static_cast<pid_t>(1000 + calls.size());
    }

    void terminate(pid_t pid) override { terminated.push_back(pid); }

    bool starts = true;
    std::vector<Call> calls;
    std::vector<pid_t> terminated;
};

} // namespace zr90::test
