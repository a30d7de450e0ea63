#include "core/Bufor.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace zr90 {

namespace {

int openForAppend(const std::string& name) {
    int fd;
    do {
        fd = ::open(name.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

Bufor::Bufor(int size) : nodes_(static_cast<std::size_t>(std::max(size, 2))) {
    // The ring starts on node (size + 11) mod size, as the original construction walked the
    // closed ring size + 11 steps; the first push then writes the node after it.
    const int n = this->size();
    current_ = (n + 11) % n;
}

bool Bufor::push(std::span<const Tabela> table, int index, int count) {
    if (index < 0 || static_cast<std::size_t>(index) >= table.size())
        return false;
    current_ = (current_ + 1) % size();
    Tabela& node = nodes_[current_];
    const Tabela& source = table[static_cast<std::size_t>(index)];
    node.time = source.time;
    const int n = std::clamp(count, 0, kChannelsPerRecord);
    std::copy_n(source.values, n, node.values);
    return true;
}

bool Bufor::openFile(const std::string& name) {
    fileName_ = name;
    int fd = openForAppend(fileName_);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool Bufor::appendCurrent() {
    int fd = openForAppend(fileName_);
    if (fd < 0)
        return false;
    ssize_t written;
    do {
        written = ::write(fd, &nodes_[current_], sizeof(Tabela));
    } while (written < 0 && errno == EINTR);
    ::close(fd);
    return written == static_cast<ssize_t>(sizeof(Tabela));
}

} // namespace zr90
