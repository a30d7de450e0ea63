#pragma once
// The acquisition program shows its messages as message boxes when a display is there and on
// standard error otherwise, so that it never waits for a click nobody can give.

#include "acquisition/MessageSink.h"

#include <functional>
#include <memory>

class QApplication;

namespace zr90 {

bool displayAvailable();

class StderrMessageSink : public MessageSink {
public:
    void show(const std::string& text, const std::string& caption) override;
};

// A box that closes by itself when `abandon` turns true (quitRequest), so a process asked to
// end never waits for a click.
class BoxMessageSink : public MessageSink {
public:
    BoxMessageSink(int& argc, char** argv, std::function<bool()> abandon);
    ~BoxMessageSink() override;
    void show(const std::string& text, const std::string& caption) override;

private:
    int& argc_;
    char** argv_;
    std::function<bool()> abandon_;
    std::unique_ptr<QApplication> app_;
};

} // namespace zr90
