/*
 * Creates a hidden temporary file with a unique name beside the target and keeps only its name, so
 * callers write to path(). commit() renames it onto the target. The destructor deletes it unless a
 * commit succeeded. If creation failed, ok() is false and commit() returns false.
 */
#include "export/PartialFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace zr90 {

PartialFile::PartialFile(std::filesystem::path target) : target_(std::move(target)) {
    // A target with no directory part gets "." so the temporary lands in the directory the rename
    // in commit() moves it within.
    const std::filesystem::path dir =
        target_.has_parent_path() ? target_.parent_path() : std::filesystem::path(".");
    // For "out/data.csv" the pattern is "out/.data.csv.part-XXXXXX". mkstemp overwrites the X's in
    // place, which is why this is a mutable string.
    std::string pattern = (dir / ("." + target_.filename().string() + ".part-XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        error_ = target_.string() + ": cannot be written (" + std::strerror(errno) + ")";
        return;
    }
    // mkstemp makes the file private; the finished export gets the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    ::close(fd);
    // Set only on success, so ok() and the destructor both tell a failed creation by the empty
    // name.
    temporary_ = pattern;
}

PartialFile::~PartialFile() {
    if (!committed_ && !temporary_.empty())
        ::unlink(temporary_.c_str());
}

bool PartialFile::commit() {
    if (temporary_.empty())
        return false;
    // On failure committed_ stays false, so the destructor still removes the temporary.
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        error_ = target_.string() + ": cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    committed_ = true;
    return true;
}

} // namespace zr90
