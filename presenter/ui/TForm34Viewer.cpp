// The parts of the main window that work on files rather than on the running measurement: the
// configuration files, the file browser with the viewer of logged files, the chart tools and
// the export to spreadsheet programs. Their controls and handlers are in place; what they do
// is added here.

#include "presenter/ui/TForm34.h"

#include "presenter/ChartScaling.h"
#include "presenter/ui/ChartWidgetSource.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace zr90 {

// Configuration files.
void TForm34::Button5Click() {}
void TForm34::Button4Click() {}

// File browser and viewer.
void TForm34::showBrowseDirectory(const QString&) {}
void TForm34::FileListBox1DblClick() {}
void TForm34::Openaccordingwithsets1Click() {}
void TForm34::Pokaplikidanychdan1Click() {}
void TForm34::Pokaplikitxtxls1Click() {}
void TForm34::Pokawszystkiepliki1Click() {}
void TForm34::Update1Click() {}
void TForm34::Open1Click() {}
void TForm34::Saveas1Click() {}
void TForm34::Printchart1Click() {}
void TForm34::wczytajWykresExecute() {}
void TForm34::wczytajWykresDoMemoExecute() {}

// Chart tools.
void TForm34::ToolButton8Click() {}
void TForm34::zapiszJakoPlikTekstowy2Execute() {}
void TForm34::ToolButton10Click() {}
void TForm34::ToolButton14Click() {}
void TForm34::Scalingofdiagram1Click() {
    const ChartWidgetSource source(*Chart1_);
    const auto limits = scaledLimits(source, *options_, loop_.monitoring(),
                                     RadioButton4_->isChecked());
    if (limits) // no point on the chart: the axes keep their limits
        Chart1_->setValueRange(limits->minimum, limits->maximum);
}

void TForm34::Setlimitofdiagram1Click() {
    const FixedLimits fixed =
        fixedLimits(Edit10_->text().toStdString(), Edit11_->text().toStdString());
    if (fixed.refusal) {
        prompts_.message(fixed.refusal->text, fixed.refusal->caption);
        return;
    }
    Chart1_->setValueRange(fixed.limits->minimum, fixed.limits->maximum);
}
void TForm34::ToolButton24Click() {}
void TForm34::ToolButton26Click() {}
void TForm34::ToolButton29Click() {}
void TForm34::YValue1Click() {}
void TForm34::Visible1Click() {}
void TForm34::Thickline1Click() {}
void TForm34::Deleteseries1Click() {}
void TForm34::Marked1Click() {}
void TForm34::Chart1ClickSeries(int, int, Qt::MouseButton) {}
void TForm34::Edit10Change() { options_->setLowerLimitText(Edit10_->text().toStdString()); }
void TForm34::Edit11Change() { options_->setUpperLimitText(Edit11_->text().toStdString()); }
void TForm34::CheckBox5Click() { options_->autoLimits = CheckBox5_->isChecked() ? 1 : 0; }
void TForm34::UpDown14Click() {}
void TForm34::LabeledEdit11Change() {}
void TForm34::LabeledEdit13Change() {}
void TForm34::LabeledEdit14Change() {}
void TForm34::RadioButton3Click() {}
void TForm34::RadioButton4Click() {}
void TForm34::TrackBar1Change() {}

// Export.
void TForm34::WstawdoMSExcel1Click() {}
void TForm34::WstawdoOpenOffice1Click() {}
void TForm34::MSExplorer1Click() {}

} // namespace zr90
