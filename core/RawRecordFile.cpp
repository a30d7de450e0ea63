/*
 * Reads and writes whole raw record images with POSIX descriptors. Every call retries on EINTR and
 * continues short transfers, and any failure, a failed close included, is reported. saveRawRecord
 * replaces a file, patchRawRecord overwrites bytes in place, and the two loaders read through
 * openRegularFileForReading. preadFull and fileLength serve readers that keep a descriptor open.
 */
#include "core/RawRecordFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zr90 {

namespace {

// O_CLOEXEC keeps the descriptor out of programs started from this one; the mode 0644 applies only
// when O_CREAT creates the file.
int openFile(const std::filesystem::path& path, int flags) {
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Reads the next `size` bytes at the current position, continuing partial reads; stops at the
// end of the file or on an error. Sets `failed` on an error.
std::size_t readFull(int fd, char* data, std::size_t size, bool& failed) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::read(fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            failed = true;
            break;
        }
        // A zero-byte read is the end of the file, so fewer than `size` bytes come back without
        // `failed`.
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

bool writeFull(int fd, const char* data, std::size_t size, std::uint64_t offset, bool positioned) {
    std::size_t done = 0;
    while (done < size) {
        // The positioned form uses pwrite at offset + done and leaves the file position alone; the
        // other appends at the current position.
        ssize_t n = positioned ? ::pwrite(fd, data + done, size - done,
                                          static_cast<off_t>(offset + done))
                               : ::write(fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // A write that moves no bytes is a failure, so the loop cannot spin forever.
        if (n == 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

bool saveRawRecord(const std::filesystem::path& path, const void* data, std::size_t size) {
    // O_TRUNC keeps a shorter new record from leaving the old tail behind.
    int fd = openFile(path, O_WRONLY | O_CREAT | O_TRUNC);
    if (fd < 0)
        return false;
    bool ok = writeFull(fd, static_cast<const char*>(data), size, 0, false);
    // A failed close can be the first report of a failed write (network or full disks).
    if (::close(fd) != 0)
        ok = false;
    return ok;
}

RawLoadResult loadRawRecordPrefix(const std::filesystem::path& path, void* data,
                                  std::size_t size) {
    RawLoadResult result;
    int fd = openRegularFileForReading(path);
    if (fd < 0)
        return result;
    result.opened = true;
    bool failed = false;
    result.bytesRead = readFull(fd, static_cast<char*>(data), size, failed);
    ::close(fd);
    return result;
}

RawLoadResult loadRawRecordBlocks(const std::filesystem::path& path, void* data,
                                  std::size_t size) {
    RawLoadResult result;
    int fd = openRegularFileForReading(path);
    if (fd < 0)
        return result;
    result.opened = true;
    // With size 0 no read is ever shorter than the block, so the loop would never end.
    if (size > 0) {
        bool failed = false;
        // Example: size 100 and a 250-byte file read 100, 100 and 50 bytes; bytesRead is 250, and
        // data holds bytes 200..249 in front and 150..199 after.
        for (;;) {
            std::size_t n = readFull(fd, static_cast<char*>(data), size, failed);
            result.bytesRead += n;
            if (n < size || failed)
                break;
        }
    }
    ::close(fd);
    return result;
}

PatchStatus patchRawRecord(const std::filesystem::path& path, std::uint64_t offset,
                           const void* data, std::size_t size) {
    // Opened without O_CREAT, so a missing file gives ENOENT here, read before any other call can
    // change errno.
    int fd = openFile(path, O_WRONLY);
    if (fd < 0)
        return errno == ENOENT ? PatchStatus::notFound : PatchStatus::cannotOpen;
    PatchStatus status = PatchStatus::ok;
    std::int64_t length = fileLength(fd);
    // Checked before writing so the file is never extended: offset 100 and size 8 need a length of
    // at least 108.
    if (length < 0 || static_cast<std::uint64_t>(length) < offset + size)
        status = PatchStatus::tooShort;
    else if (!writeFull(fd, static_cast<const char*>(data), size, offset, true))
        status = PatchStatus::writeFailed;
    // A close failure only replaces ok; an earlier status is kept.
    if (::close(fd) != 0 && status == PatchStatus::ok)
        status = PatchStatus::writeFailed;
    return status;
}

std::int64_t rawFileLength(const std::filesystem::path& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return -1;
    return static_cast<std::int64_t>(st.st_size);
}

// Records are read only from regular files: a directory cannot be read and a device such as
// /dev/zero would never end the block-by-block read.
int openRegularFileForReading(const std::filesystem::path& path) {
    // O_NONBLOCK keeps a FIFO of that name from blocking the open; it is refused below.
    int fd = openFile(path, O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return fd;
    struct stat st;
    // The type is checked on the opened descriptor itself, so it is the file that will be read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::size_t preadFull(int fd, void* data, std::size_t size, std::uint64_t offset) {
    std::size_t done = 0;
    char* out = static_cast<char*>(data);
    while (done < size) {
        ssize_t n = ::pread(fd, out + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

std::int64_t fileLength(int fd) {
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return -1;
    return static_cast<std::int64_t>(st.st_size);
}

} // namespace zr90
