// "Save config." and "Open config.": the whole configuration under a name of the user's choice,
// and back into the window.

#include "presenter/PresenterConfigFile.h"
#include "presenter/ui/DialogRequest.h"
#include "presenter/ui/TForm34.h"

#include <QPushButton>

namespace zr90 {

void TForm34::Button5Click() {
    // Kept before the dialog, so a cancelled dialog keeps it too.
    storeGeometry();
    const auto chosen = prompts_.saveFile(
        dialogRequest(saveConfigDialog(*options_, context_.startDir), Button5_->toolTip()));
    if (!chosen)
        return;
    const ConfigSaveResult saved = saveConfigurationAs(*options_, *chosen);
    if (saved.failure)
        prompts_.message(saved.failure->text, saved.failure->caption);
}

void TForm34::Button4Click() {
    const auto chosen = prompts_.openFile(
        dialogRequest(openConfigDialog(*options_, context_.startDir), Button4_->toolTip()));
    if (!chosen)
        return;
    const ConfigOpenResult opened =
        openConfiguration(*options_, loop_, std::filesystem::path(*chosen), context_.startDir);
    if (opened.failure) {
        prompts_.message(opened.failure->text, opened.failure->caption);
        return;
    }
    applyStoredGeometry();
    applyPanelSizes();
    showConfiguration(*opened.view);
}

} // namespace zr90
