/*
 * Lists files and directories for the viewer's browser and collects its places. A mask is split at
 * ';' and each pattern is tested with a case-insensitive glob. listFiles and listDirectories share
 * one directory walk that drops dot-names, filters the entries through a predicate and sorts the
 * names case-insensitively. browserPlaces takes the home directory and a mount table text,
 * unescapes each mount point and keeps those below a media root; the overload without parameters
 * supplies this system's inputs.
 */
#include "presenter/FileBrowser.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <pwd.h>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace zr90 {

namespace {

char lower(char c) {
    // Only ASCII capitals are folded; the bytes of other letters, such as UTF-8 or code page
    // letters, compare unchanged.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Glob match with "*" and "?", ASCII letters without regard to case.
bool globMatch(std::string_view name, std::string_view pattern) {
    // Greedy matching with one backtrack point: starP is the last '*' seen and starN is the name
    // position it was tried at. On a mismatch the star swallows one more character and matching
    // resumes after it. For "a.dan" against "*.dan", the star first matches nothing and fails at
    // 'a', then takes 'a', and ".dan" matches.
    std::size_t n = 0, p = 0;
    std::size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left at the end match the empty rest, so "abc" matches "abc*".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool lessWithoutCase(const std::string& a, const std::string& b) {
    const bool less =
        std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return static_cast<unsigned char>(lower(x)) < static_cast<unsigned char>(lower(y));
        });
    const bool greater =
        std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), [](char x, char y) {
            return static_cast<unsigned char>(lower(x)) < static_cast<unsigned char>(lower(y));
        });
    // Names that are equal without regard to case are ordered by plain bytes, so "A" comes before
    // "a" and the order stays strict for sort.
    return less || (!greater && a < b);
}

// A mount point of the table: octal escapes of blanks and backslashes undone.
std::string unescapeMountPoint(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // The test i + 3 < size requires three characters after the backslash; "\040" becomes 0*64
        // + 4*8 + 0 = 32, a blank. A backslash without three octal digits is copied as it is.
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string_view digits = field.substr(i + 1, 3);
            if (std::all_of(digits.begin(), digits.end(),
                            [](char c) { return c >= '0' && c <= '7'; })) {
                out += static_cast<char>((digits[0] - '0') * 64 + (digits[1] - '0') * 8 +
                                         (digits[2] - '0'));
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

bool below(const std::filesystem::path& path, const std::filesystem::path& root) {
    auto r = root.begin();
    auto p = path.begin();
    // Compares component by component. A root ending in '/' yields an empty last component, which
    // is skipped. The path needs at least one more component than the root, so "/media/usb" is
    // below "/media" but "/media" itself is not.
    for (; r != root.end(); ++r, ++p) {
        if (r->empty())
            continue; // a trailing separator of the root
        if (p == path.end() || *p != *r)
            return false;
    }
    return p != path.end();
}

} // namespace

std::vector<std::string> maskPatterns(std::string_view mask) {
    std::vector<std::string> patterns;
    std::size_t start = 0;
    // The <= also takes the piece after the last ';'. Empty pieces, such as the one after the
    // trailing ';' of "*.dan;", are dropped.
    while (start <= mask.size()) {
        std::size_t end = mask.find(';', start);
        if (end == std::string_view::npos)
            end = mask.size();
        if (end > start)
            patterns.emplace_back(mask.substr(start, end - start));
        start = end + 1;
    }
    return patterns;
}

bool matchesMask(std::string_view fileName, std::string_view mask) {
    for (const std::string& pattern : maskPatterns(mask))
        if (pattern == "*.*" || globMatch(fileName, pattern))
            return true;
    return false;
}

namespace {

// The visible entries of `dir` that `keep` accepts, sorted without regard to case.
template <typename Keep>
std::vector<std::string> listEntries(const std::filesystem::path& dir, Keep keep) {
    std::vector<std::string> names;
    std::error_code ec;
    std::filesystem::directory_iterator it(dir, ec);
    if (ec)
        return names;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        // An error while advancing ends the listing with the names read so far instead of
        // throwing.
        if (ec)
            break;
        std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.' || !keep(*it, name))
            continue;
        names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), lessWithoutCase);
    return names;
}

} // namespace

std::vector<std::string> listFiles(const std::filesystem::path& dir, std::string_view mask) {
    return listEntries(dir,
                       [mask](const std::filesystem::directory_entry& e, const std::string& name) {
                           std::error_code ec;
                           // The error_code overload reports false on failure instead of throwing.
                           return e.is_regular_file(ec) && matchesMask(name, mask);
                       });
}

std::vector<std::string> listDirectories(const std::filesystem::path& dir) {
    return listEntries(dir, [](const std::filesystem::directory_entry& e, const std::string&) {
        std::error_code ec;
        return e.is_directory(ec);
    });
}

std::vector<BrowserPlace> browserPlaces(const std::filesystem::path& home,
                                        std::string_view mountTable,
                                        const std::vector<std::filesystem::path>& mediaRoots) {
    std::vector<BrowserPlace> places;
    std::error_code ec;
    // Home is offered only when it exists as a directory, and it is shown under its full path.
    if (!home.empty() && std::filesystem::is_directory(home, ec))
        places.push_back({home.string(), home});

    std::size_t start = 0;
    // One mount per line. The first two whitespace-separated fields are the device and the mount
    // point, and a line with fewer fields is skipped.
    while (start < mountTable.size()) {
        std::size_t end = mountTable.find('\n', start);
        if (end == std::string_view::npos)
            end = mountTable.size();
        std::istringstream fields{std::string(mountTable.substr(start, end - start))};
        start = end + 1;
        std::string device, mountPoint;
        if (!(fields >> device >> mountPoint))
            continue;
        const std::filesystem::path point = unescapeMountPoint(mountPoint);
        const bool onMedia = std::any_of(mediaRoots.begin(), mediaRoots.end(),
                                         [&](const auto& root) { return below(point, root); });
        if (!onMedia || !std::filesystem::is_directory(point, ec))
            continue;
        // A mount point that is already listed, for example one mounted twice or equal to home, is
        // kept once, at its first position.
        const bool known = std::any_of(places.begin(), places.end(),
                                       [&](const BrowserPlace& p) { return p.path == point; });
        if (!known)
            places.push_back({point.filename().string(), point});
    }
    return places;
}

std::vector<BrowserPlace> browserPlaces() {
    std::filesystem::path home;
    // HOME wins when it is set and not empty; otherwise the password entry of the real user id is
    // used.
    if (const char* env = std::getenv("HOME"); env && *env) {
        home = env;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
        home = pw->pw_dir;
    }
    // If the file cannot be opened, the table text is empty and only home can appear.
    std::ifstream mounts("/proc/self/mounts");
    std::string table((std::istreambuf_iterator<char>(mounts)), std::istreambuf_iterator<char>());
    return browserPlaces(home, table, {"/media", "/run/media", "/mnt"});
}

} // namespace zr90
