#pragma once
// What the project logic tests share: text files written the way the program's files are (code
// page 1250, CR LF), and scripted answers for the operations that ask the user.

#include "core/TextFile1250.h"
#include "main/project/ProjectMessage.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace zr90::test {

inline void writeText(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    ASSERT_TRUE(writeLines1250(file, lines)) << file;
}

inline std::vector<std::string> readText(const std::filesystem::path& file) {
    FileLines read = readLines1250(file);
    EXPECT_TRUE(read.status) << read.status.error;
    return read.lines;
}

inline std::string rawText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Answers questions and file dialogs from a script, in order. A step that was not scripted, or a
// question that differs from the scripted one, fails the test; so does a scripted step that
// never came.
class ScriptedDialogs : public ProjectDialogs {
public:
    ScriptedDialogs& question(ProjectQuestion expected, ProjectAnswer answer) {
        steps_.push_back({Kind::Ask, std::move(expected), answer, {}, {}});
        return *this;
    }
    // A save or open dialog; `chosen` nullopt is Cancel.
    ScriptedDialogs& save(std::optional<std::string> chosen) {
        steps_.push_back({Kind::Save, {}, {}, std::move(chosen), {}});
        return *this;
    }
    ScriptedDialogs& open(std::optional<std::string> chosen) {
        steps_.push_back({Kind::Open, {}, {}, std::move(chosen), {}});
        return *this;
    }

    ~ScriptedDialogs() override {
        for (const Step& s : steps_)
            ADD_FAILURE() << "scripted step never came: " << s.question.text;
    }

    ProjectAnswer ask(const ProjectQuestion& q) override {
        Step s = next(Kind::Ask, q.text);
        EXPECT_EQ(q, s.question);
        return s.answer;
    }
    std::optional<std::string> saveFile(const ProjectFileDialog& d) override {
        dialogs.push_back(d);
        return next(Kind::Save, d.title).chosen;
    }
    std::optional<std::string> openFile(const ProjectFileDialog& d) override {
        dialogs.push_back(d);
        return next(Kind::Open, d.title).chosen;
    }

    std::vector<ProjectFileDialog> dialogs; // every dialog opened, in order

private:
    enum class Kind { Ask, Save, Open };
    struct Step {
        Kind kind;
        ProjectQuestion question;
        ProjectAnswer answer;
        std::optional<std::string> chosen;
        std::string unused;
    };
    Step next(Kind kind, const std::string& what) {
        if (steps_.empty() || steps_.front().kind != kind) {
            ADD_FAILURE() << "unexpected prompt: " << what;
            return {kind, {}, ProjectAnswer::Cancel, std::nullopt, {}};
        }
        Step s = steps_.front();
        steps_.pop_front();
        return s;
    }
    std::deque<Step> steps_;
};

} // namespace zr90::test

namespace zr90 {

inline void PrintTo(const ProjectMessage& m, std::ostream* os) {
    *os << "{\"" << m.text << "\", \"" << m.caption << "\"}";
}
inline void PrintTo(const ProjectQuestion& q, std::ostream* os) {
    *os << "{\"" << q.text << "\", \"" << q.caption << "\", " << static_cast<int>(q.buttons) << "}";
}
inline void PrintTo(const ProjectFileDialog& d, std::ostream* os) {
    *os << "{\"" << d.title << "\", \"" << d.directory << "\", \"" << d.fileName << "\", \""
        << d.filter << "\", \"" << d.defaultSuffix << "\"}";
}

} // namespace zr90
