/*
 * Replaces a file's content so that it is never left half written. replaceFile follows a symbolic
 * link to its target and writes the bytes to a temporary file in the same directory, either a
 * mkstemp name or the given `tempName`. It then flushes the data, copies the old permission bits,
 * closes the file and renames it over the target. Any failure removes the temporary file and
 * returns a status built by `failure`. replaceLines1250 turns lines into CR LF text in code page
 * 1250 and passes it to replaceFile.
 */
#include "main/project/ReplaceFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zr90 {

namespace fs = std::filesystem;

namespace {

// The status is false with the text "path: message", the message being the strerror text for
// `err`.
FileStatus failure(const fs::path& file, int err) {
    return {false, file.string() + ": " + std::strerror(err)};
}

// write may accept fewer bytes than asked, so the loop goes on until the view is empty; for
// example, 10 bytes with a first write of 4 leave 6. EINTR is retried, and a return of 0 counts as
// EIO so the loop cannot spin forever.
bool writeAll(int fd, std::string_view bytes, int& err) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            err = n < 0 ? errno : EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The directory entry of the rename reaches the disk too; a failure here changes nothing for
// the caller, the file itself is complete.
void syncDirectory(const fs::path& dir) {
    // An empty parent path means the target was a bare file name, which lies in the current
    // directory.
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

FileStatus replaceFile(const fs::path& target, std::string_view bytes, std::string_view tempName) {
    fs::path file = target;
    std::error_code ec;
    // If canonical fails, `file` stays the link's own path, and the rename then replaces the link
    // itself.
    if (fs::is_symlink(file, ec)) {
        fs::path real = fs::canonical(file, ec);
        if (!ec)
            file = real;
    }
    // The temporary file sits beside the target because rename replaces a file in one step only
    // within one file system.
    const fs::path dir = file.parent_path();

    struct stat old {};
    // stat follows links. When the file is new, `existed` is false and the temporary file keeps
    // the mode it was created with.
    const bool existed = ::stat(file.c_str(), &old) == 0;

    fs::path temp;
    int fd = -1;
    if (tempName.empty()) {
        // mkstemp replaces the six X characters in place, so `pattern` holds the real name
        // afterwards.
        std::string pattern = (dir / ".zr90-XXXXXX").string();
        fd = ::mkstemp(pattern.data());
        temp = pattern;
        // mkstemp takes no open flags, so close-on-exec is set afterwards.
        if (fd >= 0)
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    } else {
        temp = dir / std::string(tempName);
        // O_TRUNC overwrites any leftover file of this name from the start.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    }
    if (fd < 0)
        return failure(temp, errno);

    int err = 0;
    bool ok = writeAll(fd, bytes, err);
    // The data must be on disk before the rename points the name at it; otherwise a crash could
    // leave the new name on an empty or partial file.
    if (ok && ::fsync(fd) != 0) {
        err = errno;
        ok = false;
    }
    if (ok && existed)
        ::fchmod(fd, old.st_mode & 07777);
    // close can report a delayed write error. Only the first error is kept, so an earlier write or
    // fsync error is not overwritten.
    if (::close(fd) != 0 && ok) {
        err = errno;
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
        err = errno;
        ok = false;
    }
    // The target has not been touched at this point, so removing the temporary file restores the
    // state before the call.
    if (!ok) {
        ::unlink(temp.c_str());
        return failure(file, err);
    }
    syncDirectory(dir);
    return {};
}

// Every line, the last included, gets CR LF, and an empty vector writes an empty file. The text is
// converted to code page 1250 once, after joining.
FileStatus replaceLines1250(const fs::path& target, const std::vector<std::string>& lines,
                            std::string_view tempName) {
    std::string utf8;
    for (const std::string& line : lines) {
        utf8 += line;
        utf8 += "\r\n";
    }
    return replaceFile(target, utf8ToCp1250(utf8), tempName);
}

} // namespace zr90
