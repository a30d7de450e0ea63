#pragma once
// Where the acquisition program's messages go: a message box when a display is there, standard
// error otherwise. The logic only says what to show.

#include <string>

namespace zr90 {

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void show(const std::string& text, const std::string& caption) = 0;
};

} // namespace zr90
