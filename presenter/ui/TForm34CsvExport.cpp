// The viewer's "Save as CSV...": the chosen logged file as CSV with a header row, for
// spreadsheets and analysis tools that want named columns.
#include "presenter/ui/TForm34.h"

#include "export/LoggedFileCsv.h"

#include <QLineEdit>

namespace zr90 {

void TForm34::SaveAsCsv1Click() {
    const std::filesystem::path file = selectedFile();
    FileDialogRequest request;
    request.title = SaveAsCsv1_->text().toStdString();
    request.directory = browseDirectory_.string();
    request.fileName = file.stem().string() + ".csv";
    request.filter = "CSV file|*.csv|All file *.*|*.*";
    request.defaultSuffix = "csv";
    const auto chosen = prompts_.saveFile(request);
    if (!chosen)
        return;
    const LoggedCsvResult result = exportLoggedFileCsv(file, *chosen);
    if (!result.ok)
        prompts_.message(result.error, windowTitle().toStdString());
    Update1Click();
}

} // namespace zr90
