/*
 * Names a recording's ".buf" file and its two temporary parts, and moves a part's contents onto
 * the end of the ".buf" file. The ".buf" file is only ever appended to, and a part is removed only
 * after its whole content has been copied and both files closed.
 */
#include "main/measurement/RecordingFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace zr90 {

namespace fs = std::filesystem;

RecordingFiles::RecordingFiles(const fs::path& dir, const std::string& baseName)
    : base(baseName), buf(dir / (baseName + ".buf")), single(dir / (baseName + "._")),
      twin(dir / (baseName + ".__")) {}

bool RecordingFiles::anyExists() const {
    std::error_code ec;
    // With an error code, a failed existence check counts as absent instead of throwing.
    return fs::exists(buf, ec) || fs::exists(single, ec) || fs::exists(twin, ec);
}

std::string overwriteQuestion(const std::string& base) {
    return base + " -file exists, overwrite? ";
}

namespace {

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // A short write advances the pointer and writes the rest; EINTR retries, and any other
        // error stops.
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

bool appendAndRemove(const fs::path& target, const fs::path& part) {
    const int in = ::open(part.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    const int out = ::open(target.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (out < 0) {
        ::close(in);
        return false;
    }
    // The part is copied in 1 MiB blocks, so its size never has to fit in memory.
    std::vector<char> block(1 << 20);
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(in, block.data(), block.size());
        if (n < 0 && errno == EINTR)
            continue;
        // End of file ends the copy successfully; a read error makes it fail.
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        if (!writeAll(out, block.data(), static_cast<std::size_t>(n))) {
            ok = false;
            break;
        }
    }
    ::close(in);
    // A failed close of the target counts as a failed append, since buffered data may not have
    // been written.
    if (::close(out) != 0)
        ok = false;
    if (!ok)
        return false;
    std::error_code ec;
    // The part goes only after a complete append; the result of the removal is not passed on.
    fs::remove(part, ec);
    return true;
}

std::optional<fs::path> serviceRecordingPart(const RecordingFiles& files) {
    std::error_code ec;
    // "._" is taken before ".__" when both exist.
    if (fs::exists(files.single, ec))
        return files.single;
    if (fs::exists(files.twin, ec))
        return files.twin;
    return std::nullopt;
}

std::optional<RecordingSwitch> planRecordingSwitch(const RecordingFiles& files) {
    std::error_code ec;
    if (fs::exists(files.single, ec))
        return RecordingSwitch{files.single, files.base + ".__"};
    if (fs::exists(files.twin, ec))
        return RecordingSwitch{files.twin, files.base + "._"};
    return std::nullopt;
}

} // namespace zr90
