/*
 * Carries out the liveness scheme with flock: each mapper holds LOCK_SH, and a non-blocking
 * LOCK_EX that succeeds means no one holds the object, so it is stale. Creation makes up to five
 * attempts, each either creating the name exclusively, removing a stale object, or joining a live
 * one. Because a name can be removed and recreated between calls, every removal or join first
 * compares device and inode of the name with the held descriptor. The destructor unmaps, and when
 * its own probe finds no other holder it removes the name before closing.
 */
#include "core/SharedBlock.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace zr90 {

namespace {

// Read and write for the owning user only.
constexpr mode_t kMode = 0600;

// Retries only on EINTR; on other failures errno is left for lockWithRetry to inspect.
bool tryLock(int fd, int operation) {
    int rc;
    do {
        rc = ::flock(fd, operation | LOCK_NB);
    } while (rc < 0 && errno == EINTR);
    return rc == 0;
}

// Others hold LOCK_EX only for a moment (a creator sizing a new block, a prober checking for a
// stale one); wait for them a bounded time.
bool lockWithRetry(int fd, int operation) {
    // Polls every millisecond for at most two seconds; any error other than EWOULDBLOCK returns at
    // once.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!tryLock(fd, operation)) {
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// True when nobody holds the object open through this module; the caller then holds LOCK_EX.
bool isStale(int fd) { return tryLock(fd, LOCK_EX); }

// The name still refers to the object behind fd (it was not removed and recreated meanwhile).
bool nameStillRefersTo(const std::string& name, int fd) {
    // A fresh open of the name fails if it is gone, and a different device or inode means it now
    // names another object.
    int again = ::shm_open(name.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (again < 0)
        return false;
    struct stat a {}, b {};
    bool same = ::fstat(again, &a) == 0 && ::fstat(fd, &b) == 0 && a.st_ino == b.st_ino &&
                a.st_dev == b.st_dev;
    ::close(again);
    return same;
}

void* mapFd(int fd, std::size_t size, bool readOnly) {
    // A zero size returns null without calling mmap, which rejects a zero length.
    if (size == 0)
        return nullptr;
    void* p = ::mmap(nullptr, size, readOnly ? PROT_READ : PROT_READ | PROT_WRITE, MAP_SHARED, fd,
                     0);
    return p == MAP_FAILED ? nullptr : p;
}

// Reserves the pages now, so that a full /dev/shm fails here and not later with SIGBUS.
bool reserve(int fd, std::size_t size) {
    int rc;
    do {
        // posix_fallocate returns its error number instead of setting errno, hence the comparison
        // of rc itself.
        rc = ::posix_fallocate(fd, 0, static_cast<off_t>(size));
    } while (rc == EINTR);
    return rc == 0;
}

} // namespace

std::string SharedBlock::shmNamespace() {
    if (const char* ns = std::getenv("ZR90_SHM_NAMESPACE"))
        return ns;
    // E.g. uid 1000 gives "zr90-1000-".
    return "zr90-" + std::to_string(::getuid()) + "-";
}

std::string SharedBlock::objectName(std::string_view logicalName) {
    // Every slash after the leading one becomes '_', so logical "a/b" under namespace "zr90-1000-"
    // gives "/zr90-1000-a_b".
    std::string name = "/" + shmNamespace() + std::string(logicalName);
    for (std::size_t i = 1; i < name.size(); ++i)
        if (name[i] == '/')
            name[i] = '_';
    return name;
}

SharedBlock::SharedBlock(std::string name, int fd, void* data, std::size_t size, bool readOnly)
    : name_(std::move(name)), fd_(fd), data_(data), size_(size), readOnly_(readOnly) {}

SharedBlock::~SharedBlock() {
    if (data_)
        ::munmap(data_, size_);
    // Our LOCK_SH converts to LOCK_EX only when no other process holds the object; the name check
    // keeps a newer object under the same name from being removed. Closing releases the lock.
    if (fd_ >= 0) {
        // The last holder removes the name: nobody else holds a lock once ours converts.
        if (isStale(fd_) && nameStillRefersTo(name_, fd_))
            ::shm_unlink(name_.c_str());
        ::close(fd_);
    }
}

std::unique_ptr<SharedBlock> SharedBlock::createExclusive(std::string_view logicalName,
                                                          std::size_t size, BlockError& error) {
    return create(logicalName, size, false, error);
}

std::unique_ptr<SharedBlock> SharedBlock::createOrReuse(std::string_view logicalName,
                                                        std::size_t size, BlockError& error) {
    return create(logicalName, size, true, error);
}

std::unique_ptr<SharedBlock> SharedBlock::create(std::string_view logicalName, std::size_t size,
                                                 bool reuseLive, BlockError& error) {
    const std::string name = objectName(logicalName);
    // Preset so that each early return below without its own code reports CreateFailed, including
    // running out of attempts.
    error = BlockError::CreateFailed;
    if (size == 0)
        return nullptr;
    // A retry follows a vanished name, a removed stale object or a failed join; after five, null
    // is returned.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // O_EXCL lets only one process create the name; the others see EEXIST.
        int fd = ::shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, kMode);
        if (fd >= 0) {
            // Nobody can know the new object yet; hold it exclusively while it is sized.
            if (!lockWithRetry(fd, LOCK_EX) || !reserve(fd, size)) {
                ::shm_unlink(name.c_str());
                ::close(fd);
                // The name is removed so that no unsized object stays behind for others to find.
                return nullptr;
            }
            void* data = mapFd(fd, size, false);
            if (!data) {
                ::shm_unlink(name.c_str());
                ::close(fd);
                error = BlockError::MapFailed;
                return nullptr;
            }
            // Converts to a shared lock, so other probes see a live holder from now on.
            lockWithRetry(fd, LOCK_SH);
            error = BlockError::None;
            return std::unique_ptr<SharedBlock>(new SharedBlock(name, fd, data, size, false));
        }
        if (errno != EEXIST)
            return nullptr;

        fd = ::shm_open(name.c_str(), O_RDWR | O_CLOEXEC, 0);
        if (fd < 0) {
            if (errno == ENOENT)
                continue; // removed meanwhile: try to create it again
            return nullptr;
        }
        // A successful probe leaves us holding LOCK_EX while the stale name is removed; closing
        // releases it.
        if (isStale(fd)) {
            // Left by a process that ended without releasing it: start afresh.
            if (nameStillRefersTo(name, fd))
                ::shm_unlink(name.c_str());
            ::close(fd);
            continue;
        }
        // createExclusive ends here: a live holder means AlreadyExists.
        if (!reuseLive) {
            ::close(fd);
            error = BlockError::AlreadyExists;
            return nullptr;
        }
        // The holder may have left between probe and lock, or the name may now refer to another
        // object; either way start over.
        if (!lockWithRetry(fd, LOCK_SH) || !nameStillRefersTo(name, fd)) {
            ::close(fd);
            continue;
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0) {
            ::close(fd);
            return nullptr;
        }
        // Only a smaller object is grown; a larger one keeps its size and only `size` bytes are
        // mapped.
        if (static_cast<std::size_t>(st.st_size) < size && !reserve(fd, size)) {
            ::close(fd);
            return nullptr;
        }
        void* data = mapFd(fd, size, false);
        if (!data) {
            ::close(fd);
            error = BlockError::MapFailed;
            return nullptr;
        }
        error = BlockError::None;
        return std::unique_ptr<SharedBlock>(new SharedBlock(name, fd, data, size, false));
    }
    return nullptr;
}

// Unlike create, a stale or unlockable object is reported as NotFound.
std::unique_ptr<SharedBlock> SharedBlock::open(std::string_view logicalName, Access access,
                                               BlockError& error) {
    const std::string name = objectName(logicalName);
    const bool readOnly = access == Access::ReadOnly;
    int fd = ::shm_open(name.c_str(), (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC, 0);
    if (fd < 0) {
        error = errno == ENOENT ? BlockError::NotFound : BlockError::OpenFailed;
        return nullptr;
    }
    if (isStale(fd)) {
        ::close(fd);
        error = BlockError::NotFound;
        return nullptr;
    }
    if (!lockWithRetry(fd, LOCK_SH) || !nameStillRefersTo(name, fd)) {
        ::close(fd);
        error = BlockError::NotFound;
        return nullptr;
    }
    struct stat st {};
    // An object of size 0 cannot be mapped, so it is refused here.
    if (::fstat(fd, &st) != 0 || st.st_size <= 0) {
        ::close(fd);
        error = BlockError::MapFailed;
        return nullptr;
    }
    const auto size = static_cast<std::size_t>(st.st_size);
    void* data = mapFd(fd, size, readOnly);
    if (!data) {
        ::close(fd);
        error = BlockError::MapFailed;
        return nullptr;
    }
    error = BlockError::None;
    return std::unique_ptr<SharedBlock>(new SharedBlock(name, fd, data, size, readOnly));
}

} // namespace zr90
