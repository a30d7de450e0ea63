/*
 * Stands in for Prompts by replaying a queue of expected steps. Each expect call appends a Step.
 * Each prompt goes through next(), which records it in seen_, pops the front step, checks its kind
 * and, for messages and questions, also checks text and caption. The popped step supplies the
 * result: a button for ask, a path for file and directory dialogs, a color for chooseColor. When
 * no step fits, dialogs return nullopt and ask falls back to Cancel or No, so the code under test
 * takes a refusing path while the test is marked failed.
 */
#pragma once
// The Prompts of a test: every message, question and dialog must have been expected, in order,
// with its text and caption; each answer must be a button the question offers. A test fails on
// an unexpected prompt, on a wrong text, and (at destruction or verify()) on an expected prompt
// that never came.

#include "gui/Prompts.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace zr90::test {

class ScriptedPrompts : public Prompts {
public:
    enum class Kind { Message, Ask, OpenFile, SaveFile, Directory, Color };

    struct Seen {
        Kind kind;
        std::string text;
        std::string caption;
    };

    // Destruction runs verify(), so leftover expectations fail the test even when it never calls
    // verify() itself.
    ~ScriptedPrompts() override { verify(); }

    // Expectations, in the order the prompts are to come.
    ScriptedPrompts& expectMessage(std::string text, std::string caption = {}) {
        script_.push_back({Kind::Message, std::move(text), std::move(caption)});
        return *this;
    }
    ScriptedPrompts& expectAsk(std::string text, std::string caption, Button answer) {
        // Text and caption are set by brace order from the first three members; the answer is set
        // afterwards because it is not among them.
        Step s{Kind::Ask, std::move(text), std::move(caption)};
        s.answer = answer;
        script_.push_back(std::move(s));
        return *this;
    }
    ScriptedPrompts& expectOpenFile(std::optional<std::string> chosen) {
        // Dialog steps keep empty text and caption: next() does not compare them for dialogs, and
        // verify() prints empty quotes for such a step.
        Step s{Kind::OpenFile, {}, {}};
        s.path = std::move(chosen);
        script_.push_back(std::move(s));
        return *this;
    }
    ScriptedPrompts& expectSaveFile(std::optional<std::string> chosen) {
        Step s{Kind::SaveFile, {}, {}};
        s.path = std::move(chosen);
        script_.push_back(std::move(s));
        return *this;
    }
    ScriptedPrompts& expectDirectory(std::optional<std::string> chosen) {
        Step s{Kind::Directory, {}, {}};
        s.path = std::move(chosen);
        script_.push_back(std::move(s));
        return *this;
    }
    ScriptedPrompts& expectColor(std::optional<std::uint32_t> chosen) {
        Step s{Kind::Color, {}, {}};
        s.color = chosen;
        script_.push_back(std::move(s));
        return *this;
    }

    // Fails for every expected prompt that did not come; clears them.
    void verify() {
        // Each step still waiting is reported as a separate non-fatal failure.
        for (const auto& s : script_)
            ADD_FAILURE() << "expected prompt never came: \"" << s.text << "\" (" << s.caption
                          << ")";
        // Clearing makes the destructor's own verify() silent after an explicit call.
        script_.clear();
    }

    // Every prompt is recorded here in arrival order, including unexpected and mismatched ones.
    const std::vector<Seen>& seen() const { return seen_; }

    void message(const std::string& text, const std::string& caption, Icon) override {
        next(Kind::Message, text, caption);
    }
    Button ask(const std::string& text, const std::string& caption, Buttons buttons,
               Icon) override {
        auto step = next(Kind::Ask, text, caption);
        // No usable step: Cancel when the question offers it, otherwise No.
        if (!step)
            return offers(buttons, Button::Cancel) ? Button::Cancel : Button::No;
        // An expected answer that the question does not offer fails the test and yields
        // Button::None.
        if (!offers(buttons, step->answer)) {
            ADD_FAILURE() << "answer is not a button of \"" << text << "\"";
            return Button::None;
        }
        return step->answer;
    }
    std::optional<std::string> openFile(const FileDialogRequest& r) override {
        // The request title serves as the text, so seen() and failure messages show which dialog
        // came; the caption stays empty.
        auto step = next(Kind::OpenFile, r.title, {});
        return step ? step->path : std::nullopt;
    }
    std::optional<std::string> saveFile(const FileDialogRequest& r) override {
        auto step = next(Kind::SaveFile, r.title, {});
        return step ? step->path : std::nullopt;
    }
    std::optional<std::string> chooseDirectory(const std::string& title,
                                               const std::string&) override {
        auto step = next(Kind::Directory, title, {});
        return step ? step->path : std::nullopt;
    }
    std::optional<std::uint32_t> chooseColor(std::uint32_t) override {
        auto step = next(Kind::Color, {}, {});
        return step ? step->color : std::nullopt;
    }

private:
    struct Step {
        Kind kind;
        std::string text;
        std::string caption;
        Button answer = Button::None;
        std::optional<std::string> path = std::nullopt;
        std::optional<std::uint32_t> color = std::nullopt;
    };

    std::optional<Step> next(Kind kind, const std::string& text, const std::string& caption) {
        seen_.push_back({kind, text, caption});
        if (script_.empty()) {
            ADD_FAILURE() << "unexpected prompt: \"" << text << "\" (" << caption << ")";
            return std::nullopt;
        }
        // The front step is consumed even when its kind is wrong, so one mismatch makes every
        // later prompt compare against the step after it.
        Step step = std::move(script_.front());
        script_.pop_front();
        if (step.kind != kind) {
            ADD_FAILURE() << "prompt of another kind than expected: \"" << text << "\"";
            return std::nullopt;
        }
        // Dialogs are matched by kind only; messages and questions by text and caption.
        if (kind == Kind::Message || kind == Kind::Ask) {
            // EXPECT rather than ASSERT, so a wrong text still returns the step and its answer.
            EXPECT_EQ(text, step.text);
            EXPECT_EQ(caption, step.caption);
        }
        return step;
    }

    std::deque<Step> script_;
    std::vector<Seen> seen_;
};

} // namespace zr90::test
