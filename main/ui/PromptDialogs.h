#pragma once
// The project logic's questions and file dialogs answered through the window's prompts, and its
// messages shown there.

#include "gui/Prompts.h"
#include "main/project/ProjectMessage.h"

#include <vector>

namespace zr90 {

class PromptDialogs : public ProjectDialogs {
  public:
    explicit PromptDialogs(Prompts& prompts) : prompts_(prompts) {}

    ProjectAnswer ask(const ProjectQuestion& question) override;
    std::optional<std::string> saveFile(const ProjectFileDialog& dialog) override;
    std::optional<std::string> openFile(const ProjectFileDialog& dialog) override;

    void show(const ProjectMessage& message);
    void show(const std::vector<ProjectMessage>& messages);

  private:
    Prompts& prompts_;
};

FileDialogRequest fileDialogRequest(const ProjectFileDialog& dialog);

} // namespace zr90
