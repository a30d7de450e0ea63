#pragma once
// The lines of a memo, as they are written to a file: one entry per line of its text, none for
// an empty memo.

#include <QPlainTextEdit>

#include <string>
#include <vector>

namespace zr90 {

inline std::vector<std::string> memoLines(const QPlainTextEdit& memo) {
    std::vector<std::string> lines;
    const QString text = memo.toPlainText();
    if (text.isEmpty())
        return lines;
    for (const QString& line : text.split('\n'))
        lines.push_back(line.toStdString());
    return lines;
}

} // namespace zr90
