#pragma once
// Everything a window asks the user goes through this interface: messages, questions and the
// file, folder and colour dialogs. The program installs the Qt implementation (QtPrompts); tests
// install a scripted one that records every text and returns prepared answers.

#include <cstdint>
#include <optional>
#include <string>

namespace zr90 {

enum class Button : unsigned {
    None = 0,
    Ok = 1,
    Cancel = 2,
    Yes = 4,
    No = 8,
    Abort = 16,
    Retry = 32,
    Ignore = 64,
};
using Buttons = unsigned;
constexpr Buttons operator|(Button a, Button b) {
    return static_cast<unsigned>(a) | static_cast<unsigned>(b);
}
constexpr Buttons operator|(Buttons a, Button b) { return a | static_cast<unsigned>(b); }
constexpr bool offers(Buttons set, Button b) { return (set & static_cast<unsigned>(b)) != 0; }

enum class Icon { None, Information, Warning, Error, Question };

struct FileDialogRequest {
    std::string title;
    std::string directory;
    std::string fileName;
    std::string filter;        // "*.buf file|*.buf|All file *.*|*.*" style: pairs of text|pattern
    std::string defaultSuffix; // without the dot
};

class Prompts {
public:
    virtual ~Prompts() = default;

    // A message box with an OK button.
    virtual void message(const std::string& text, const std::string& caption = {},
                         Icon icon = Icon::None) = 0;

    // A question; returns the button pressed (one of `buttons`).
    virtual Button ask(const std::string& text, const std::string& caption, Buttons buttons,
                       Icon icon = Icon::Question) = 0;

    // File dialogs; nullopt when cancelled.
    virtual std::optional<std::string> openFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> saveFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> chooseDirectory(const std::string& title,
                                                       const std::string& start) = 0;

    // A colour as 0x00BBGGRR; nullopt when cancelled.
    virtual std::optional<std::uint32_t> chooseColor(std::uint32_t initial) = 0;
};

} // namespace zr90
