#pragma once
// An output written under a temporary name beside its target and renamed onto it only when it
// is complete: a failed or cancelled export leaves no file behind, and an older file of the
// same name stays as it was until the new one is whole.

#include <filesystem>
#include <string>

namespace zr90 {

class PartialFile {
public:
    explicit PartialFile(std::filesystem::path target);
    ~PartialFile(); // removes the temporary file unless it was committed
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    bool ok() const { return !temporary_.empty(); }
    const std::string& error() const { return error_; }
    // The name to write to.
    const std::filesystem::path& path() const { return temporary_; }
    // Moves the finished file onto the target; false (with error()) when that fails.
    bool commit();

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::string error_;
    bool committed_ = false;
};

} // namespace zr90
