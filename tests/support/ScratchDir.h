/*
 * Gives each test fixture a fresh directory, made by mkdtemp under the system temporary directory
 * in SetUp and removed with all its contents in TearDown, and file() names paths inside it. The
 * free helpers write, append and read whole files as byte vectors. They patch little-endian
 * integers, floats and text into a vector at given offsets, and find where two images first
 * differ.
 */
#pragma once
// A private temporary directory per test, and byte-level helpers to build and inspect files
// by hand from offset tables (little-endian, as the file formats are).

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace zr90::test {

using Bytes = std::vector<unsigned char>;

class ScratchDir : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the trailing six X characters in place, so the pattern must be a
        // writable buffer; afterwards it holds the name of the created directory.
        std::string pattern = (std::filesystem::temp_directory_path() / "zr90-XXXXXX").string();
        // On failure the ASSERT ends SetUp for this test and dir_ stays empty.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::filesystem::remove_all(dir_, ec);
    }
    std::filesystem::path file(std::string_view name) const { return dir_ / name; }

    std::filesystem::path dir_;
};

inline void writeBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // An ASSERT in a void helper returns only from the helper, so the calling test marks the
    // failure but keeps running.
    ASSERT_TRUE(out.good());
}

inline void appendBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good());
}

inline Bytes readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void putU32(Bytes& b, std::size_t offset, std::uint32_t v) {
    // Byte i gets bits 8i to 8i+7, so the least significant byte comes first on any host:
    // 0x01020304 is written as 04 03 02 01. at() throws std::out_of_range past the end instead of
    // growing the vector.
    for (int i = 0; i < 4; ++i)
        b.at(offset + i) = static_cast<unsigned char>(v >> (8 * i));
}
inline void putI32(Bytes& b, std::size_t offset, std::int32_t v) {
    putU32(b, offset, static_cast<std::uint32_t>(v));
}
inline void putF32(Bytes& b, std::size_t offset, float v) {
    // bit_cast keeps the exact IEEE bits of the float, so the image gets its stored representation
    // and not a converted value.
    putU32(b, offset, std::bit_cast<std::uint32_t>(v));
}
inline void putF64(Bytes& b, std::size_t offset, double v) {
    auto bits = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i)
        b.at(offset + i) = static_cast<unsigned char>(bits >> (8 * i));
}
inline void putText(Bytes& b, std::size_t offset, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        b.at(offset + i) = static_cast<unsigned char>(text[i]);
}

// The raw bytes of an object, for comparing a record in memory with a file image.
template <typename T>
Bytes bytesOf(const T& object) {
    // The copy is in host byte order and includes any padding bytes of T.
    Bytes b(sizeof(T));
    std::memcpy(b.data(), &object, sizeof(T));
    return b;
}

// First offset at which two images differ, or -1; makes a failed comparison readable.
inline long firstDifference(const Bytes& a, const Bytes& b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return static_cast<long>(i);
    // When one image is a prefix of the other, the result is the shorter length: "abc" against
    // "abcd" gives 3.
    return a.size() == b.size() ? -1 : static_cast<long>(n);
}

} // namespace zr90::test
