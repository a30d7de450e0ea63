#pragma once
// Fixed-size records (the recording header, the options records) are kept on disk as raw
// images of their memory layout. Every read and write of such an image goes through here, so
// that short reads, short writes and interrupted calls are handled in one place and a failure
// is never reported as success.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace zr90 {

// What the program shows when a save failed; both texts are empty on success.
struct SaveResult {
    bool ok = false;
    std::string_view text;
    std::string_view caption;

    explicit operator bool() const { return ok; }
};

struct RawLoadResult {
    bool opened = false;       // false: missing, unreadable or not a regular file
    std::size_t bytesRead = 0; // bytes taken from the file in total
};

// Creates or truncates `path` and writes the `size` bytes of `data`. True only when every
// byte was written and the file was closed without error.
bool saveRawRecord(const std::filesystem::path& path, const void* data, std::size_t size);

// Reads at most `size` bytes from the start of `path` into the front of `data`. A shorter file
// fills only as many leading bytes as it holds; the rest of `data` keeps its contents.
RawLoadResult loadRawRecordPrefix(const std::filesystem::path& path, void* data,
                                  std::size_t size);

// Reads the whole file in blocks of `size` bytes, each block again from the first byte of
// `data`, for as long as full blocks come; a shorter last block overwrites only its leading
// bytes. A file of exactly one record fills it once. This is how the options record has always
// been read back, so that files of every length give the same record as before.
RawLoadResult loadRawRecordBlocks(const std::filesystem::path& path, void* data,
                                  std::size_t size);

enum class PatchStatus {
    ok,
    notFound,    // the file does not exist; nothing was created
    cannotOpen,  // the file exists but cannot be opened for writing
    tooShort,    // the file ends before offset + size; nothing was written
    writeFailed, // the write itself failed or was short
};

// Overwrites `size` bytes at `offset` of an existing file and no other byte. The file is never
// created, truncated or extended.
PatchStatus patchRawRecord(const std::filesystem::path& path, std::uint64_t offset,
                           const void* data, std::size_t size);

// Length of the file in bytes, or -1 when it cannot be examined.
std::int64_t rawFileLength(const std::filesystem::path& path);

// Descriptor-level pieces for readers that keep a file open (the recording reader).
// Opens a regular file read-only (close-on-exec); -1 for anything else.
int openRegularFileForReading(const std::filesystem::path& path);
// preadFull reads until `size` bytes, the end of the file or an error, whichever comes first,
// and returns the bytes read; interrupted and partial reads are continued.
std::size_t preadFull(int fd, void* data, std::size_t size, std::uint64_t offset);
// Length of an open file, or -1.
std::int64_t fileLength(int fd);

} // namespace zr90
