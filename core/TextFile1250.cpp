#include "core/TextFile1250.h"

#include <cerrno>
#include <fcntl.h>
#include <iconv.h>
#include <system_error>
#include <unistd.h>

namespace zr90 {

namespace {

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD"; // U+FFFD

// One conversion direction; iconv descriptors are not shared between threads, so each call makes
// its own.
class Iconv {
  public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Iconv() {
        if (valid())
            iconv_close(cd_);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts `in`; at an input sequence the target cannot take, appends `replacement` and
    // skips the sequence, whose length `skip` tells from the remaining input.
    template <typename Skip>
    std::string convert(std::string_view in, std::string_view replacement, Skip skip) {
        std::string out;
        out.reserve(in.size() * 2);
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char chunk[4096];
        while (srcLeft > 0) {
            char* dst = chunk;
            std::size_t dstLeft = sizeof chunk;
            std::size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            out.append(chunk, static_cast<std::size_t>(dst - chunk));
            if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
                // EILSEQ, or EINVAL for a sequence cut short by the end of the input.
                std::size_t n = skip(std::string_view(src, srcLeft));
                out.append(replacement);
                src += n;
                srcLeft -= n;
            }
        }
        return out;
    }

  private:
    iconv_t cd_;
};

std::size_t oneByte(std::string_view) {
    return 1;
}

// The length of the UTF-8 sequence at the front: a whole character when it is well formed, the
// lead byte and the continuation bytes that follow it otherwise, at least one byte.
std::size_t utf8Sequence(std::string_view s) {
    unsigned char lead = static_cast<unsigned char>(s[0]);
    std::size_t want = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    std::size_t n = 1;
    while (n < want && n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
        ++n;
    return n;
}

// Without the converter every byte outside ASCII is replaced, so the loss shows.
std::string asciiOnly(std::string_view text, std::string_view replacement) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            out += text[i++];
        } else {
            out.append(replacement);
            ++i;
        }
    }
    return out;
}

FileStatus failure(const std::filesystem::path& file, int err) {
    return {false, file.string() + ": " + std::generic_category().message(err)};
}

FileStatus unavailable(const std::filesystem::path& file) {
    return {false, file.string() + ": code page 1250 conversion is not available"};
}

bool encode(std::string_view utf8, std::string& out) {
    Iconv cd("CP1250", "UTF-8");
    if (!cd.valid())
        return false;
    out = cd.convert(utf8, "?", utf8Sequence);
    return true;
}

FileStatus writeBytes(const std::filesystem::path& file, int flags, std::string_view bytes) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0666);
    if (fd < 0)
        return failure(file, errno);
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            int err = n < 0 ? errno : EIO;
            ::close(fd);
            return failure(file, err);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    if (::close(fd) != 0)
        return failure(file, errno);
    return {};
}

} // namespace

std::string cp1250ToUtf8(std::string_view text) {
    Iconv cd("UTF-8", "CP1250");
    if (!cd.valid())
        return asciiOnly(text, kReplacementUtf8);
    return cd.convert(text, kReplacementUtf8, oneByte);
}

std::string utf8ToCp1250(std::string_view text) {
    std::string out;
    if (!encode(text, out))
        return asciiOnly(text, "?");
    return out;
}

FileLines readLines1250(const std::filesystem::path& file) {
    FileLines result;
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.status = failure(file, errno);
        return result;
    }
    std::string raw;
    char chunk[65536];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            result.status = failure(file, errno);
            ::close(fd);
            return result;
        }
        if (n == 0)
            break;
        raw.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);

    Iconv cd("UTF-8", "CP1250");
    if (!cd.valid()) {
        result.status = unavailable(file);
        return result;
    }
    // CR and LF are the same single bytes in both encodings, so the lines are cut after the
    // conversion.
    std::string text = cd.convert(raw, kReplacementUtf8, oneByte);
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        result.lines.emplace_back(text, start, i - start);
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        result.lines.emplace_back(text, start, std::string::npos);
    return result;
}

FileStatus writeLines1250(const std::filesystem::path& file,
                          const std::vector<std::string>& lines) {
    std::string utf8;
    for (const std::string& line : lines) {
        utf8 += line;
        utf8 += "\r\n";
    }
    std::string bytes;
    if (!encode(utf8, bytes))
        return unavailable(file); // before the file is truncated
    return writeBytes(file, O_TRUNC, bytes);
}

FileStatus appendLine1250(const std::filesystem::path& file, std::string_view line) {
    std::string utf8(line);
    utf8 += "\r\n";
    std::string bytes;
    if (!encode(utf8, bytes))
        return unavailable(file);
    return writeBytes(file, O_APPEND, bytes);
}

} // namespace zr90
