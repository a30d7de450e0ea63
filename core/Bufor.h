#pragma once
// The acquisition ring: every record the master acquisition process stores passes through it on
// its way to the recording file. The ring keeps its order by index; the link field of the records
// stays 0, so the bytes appended to a file are the record layout with zeros after the values.

#include "core/Tabela.h"

#include <span>
#include <string>
#include <vector>

namespace zr90 {

class Bufor {
public:
    explicit Bufor(int size);
    ~Bufor();
    Bufor(const Bufor&) = delete;
    Bufor& operator=(const Bufor&) = delete;

    int size() const { return static_cast<int>(nodes_.size()); }
    int currentIndex() const { return current_; }
    const Tabela& current() const { return nodes_[current_]; }
    const std::string& fileName() const { return fileName_; }

    // Advances to the next node and copies into it the time and the first `count` values of
    // table[index]; the node's other values keep what they held. An index outside the table
    // copies nothing and returns false.
    bool push(std::span<const Tabela> table, int index, int count);

    // Takes `name` as it is as the append file, creates the file when missing (never truncates).
    // Returns false when the file cannot be opened; the name is taken all the same.
    bool openFile(const std::string& name);

    // Appends the 144 bytes of the current node to the append file in one write.
    // Returns false when the file cannot be opened or the write is short.
    bool appendCurrent();

    // The same append, held back until flush() so that the records of one device read reach the
    // file in one open-write-close. The file is still reopened for every batch, so a recording
    // that another program removed or renamed meanwhile is created afresh, never written into
    // the removed file. openFile flushes first; so does the destructor.
    void queueCurrent();
    bool flush();
    std::size_t queued() const { return queue_.size(); }
    // Records written to append files so far, by every append of this ring.
    long long recordsWritten() const { return written_; }

private:
    std::vector<Tabela> nodes_;
    int current_ = 0;
    std::string fileName_ = "historia.buf";
    std::vector<Tabela> queue_;
    long long written_ = 0;
};

} // namespace zr90
