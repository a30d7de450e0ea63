#pragma once
// Gives a test its own shared-memory namespace, so tests run in parallel with each other and
// with a running suite without meeting each other's blocks.

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace zr90::test {

class ShmNamespace {
public:
    explicit ShmNamespace(const std::string& tag) {
        static int counter = 0;
        value_ = "zr90test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) +
                 "-" + tag + "-";
        ::setenv("ZR90_SHM_NAMESPACE", value_.c_str(), 1);
    }
    ~ShmNamespace() { ::unsetenv("ZR90_SHM_NAMESPACE"); }
    const std::string& value() const { return value_; }

private:
    std::string value_;
};

} // namespace zr90::test
