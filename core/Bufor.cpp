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

Bufor::~Bufor() { flush(); }

bool Bufor::openFile(const std::string& name) {
    flush();
    fileName_ = name;
    int fd = openForAppend(fileName_);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool Bufor::appendCurrent() {
    queueCurrent();
    return flush();
}

void Bufor::queueCurrent() {
    if (queue_.capacity() == 0)
        queue_.reserve(static_cast<std::size_t>(size()));
    queue_.push_back(nodes_[current_]);
    if (queue_.size() >= static_cast<std::size_t>(size()))
        flush();
}

bool Bufor::flush() {
    if (queue_.empty())
        return true;
    const char* data = reinterpret_cast<const char*>(queue_.data());
    const std::size_t total = queue_.size() * sizeof(Tabela);
    queue_.clear();
    int fd = openForAppend(fileName_);
    if (fd < 0)
        return false;
    // O_APPEND keeps every write at the end; a short write is continued, never repeated, so the
    // file stays record-aligned unless the disk is full.
    std::size_t done = 0;
    while (done < total) {
        ssize_t n = ::write(fd, data + done, total - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    written_ += static_cast<long long>(done / sizeof(Tabela));
    return done == total;
}

} // namespace zr90
