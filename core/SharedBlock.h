#pragma once
// A named block of memory shared between the programs of the suite (POSIX shared memory).
//
// Liveness: every process that maps a block holds a shared flock on it. A block whose name
// exists but that nobody holds was left by a crashed process; it is stale and is recreated, not
// taken for a running instance. The last process to release a block removes its name, so a
// block lives exactly as long as some process maps it.
//
// Object names are "/" + namespace + logical name. The namespace is ZR90_SHM_NAMESPACE when
// that variable is set (tests use it to run isolated), otherwise "zr90-<uid>-".

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace zr90 {

enum class BlockError {
    None,
    AlreadyExists, // a live process holds a block of that name
    CreateFailed,  // the object could not be created or sized (no space, no rights)
    NotFound,      // no block of that name, or only a stale one
    OpenFailed,    // it exists but cannot be opened or locked
    MapFailed,     // it could not be mapped
};

class SharedBlock {
public:
    enum class Access { ReadWrite, ReadOnly };

    ~SharedBlock();
    SharedBlock(const SharedBlock&) = delete;
    SharedBlock& operator=(const SharedBlock&) = delete;

    static std::string shmNamespace();
    static std::string objectName(std::string_view logicalName);

    // Creates the block, zero-filled. A live block of that name: AlreadyExists. A stale one is
    // removed and created anew.
    static std::unique_ptr<SharedBlock> createExclusive(std::string_view logicalName,
                                                        std::size_t size, BlockError& error);

    // Creates the block or, when a live process still holds one of that name, takes that one
    // with its contents; a block smaller than `size` is grown (the holders' views stay valid),
    // a larger one is mapped over `size` bytes only.
    static std::unique_ptr<SharedBlock> createOrReuse(std::string_view logicalName,
                                                      std::size_t size, BlockError& error);

    // Opens an existing live block and maps all of it. The size mapped is the block's own, not
    // what the caller expects: readers take their bounds from size().
    static std::unique_ptr<SharedBlock> open(std::string_view logicalName, Access access,
                                             BlockError& error);

    void* data() const { return data_; }
    std::size_t size() const { return size_; }
    const std::string& name() const { return name_; }
    bool readOnly() const { return readOnly_; }

private:
    SharedBlock(std::string name, int fd, void* data, std::size_t size, bool readOnly);
    static std::unique_ptr<SharedBlock> create(std::string_view logicalName, std::size_t size,
                                               bool reuseLive, BlockError& error);

    std::string name_;
    int fd_ = -1;
    void* data_ = nullptr;
    std::size_t size_ = 0;
    bool readOnly_ = false;
};

} // namespace zr90
