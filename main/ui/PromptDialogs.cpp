/*
 * Adapts the project logic's dialog interface to the window's Prompts. A question's button set is
 * mapped to prompt buttons, and the pressed button is mapped back to an answer. File dialogs pass
 * through a request copied field by field. Each message picks its icon from its caption.
 */
#include "main/ui/PromptDialogs.h"

namespace zr90 {

namespace {

Buttons buttonsOf(ProjectButtons buttons) {
    switch (buttons) {
    case ProjectButtons::YesNo:
        return Button::Yes | Button::No;
    case ProjectButtons::YesNoCancel:
        return Button::Yes | Button::No | Button::Cancel;
    case ProjectButtons::OkCancel:
        // OkCancel leaves the switch and takes the default set below, which also covers any value
        // not listed.
        break;
    }
    return Button::Ok | Button::Cancel;
}

ProjectAnswer answerOf(Button button) {
    switch (button) {
    case Button::Ok:
        return ProjectAnswer::Ok;
    case Button::Yes:
        return ProjectAnswer::Yes;
    case Button::No:
        return ProjectAnswer::No;
    default:
        return ProjectAnswer::Cancel; // a closed box is a refusal
    }
}

} // namespace

FileDialogRequest fileDialogRequest(const ProjectFileDialog& dialog) {
    return {dialog.title, dialog.directory, dialog.fileName, dialog.filter, dialog.defaultSuffix};
}

ProjectAnswer PromptDialogs::ask(const ProjectQuestion& question) {
    // Ok/Cancel questions get a warning icon; yes/no questions get a question icon.
    return answerOf(prompts_.ask(question.text, question.caption, buttonsOf(question.buttons),
                                 question.buttons == ProjectButtons::OkCancel ? Icon::Warning
                                                                              : Icon::Question));
}

std::optional<std::string> PromptDialogs::saveFile(const ProjectFileDialog& dialog) {
    return prompts_.saveFile(fileDialogRequest(dialog));
}

std::optional<std::string> PromptDialogs::openFile(const ProjectFileDialog& dialog) {
    return prompts_.openFile(fileDialogRequest(dialog));
}

void PromptDialogs::show(const ProjectMessage& message) {
    // Only the exact caption "Error" gives an error icon; every other caption shows a warning.
    prompts_.message(message.text, message.caption,
                     message.caption == "Error" ? Icon::Error : Icon::Warning);
}

void PromptDialogs::show(const std::vector<ProjectMessage>& messages) {
    for (const auto& m : messages)
        show(m);
}

} // namespace zr90
