// The chart, its filters and statistics, the recorded-file browser and the text exports.
#include "main/ui/TForm1.h"

#include "gui/ChartWidget.h"

#include <QCheckBox>

namespace zr90 {

void TForm1::CheckBox5Click() {
    options_->lowPassOn = checkBox5_->isChecked() ? 1 : 0;
}
void TForm1::FileListBox3DblClick() {}
void TForm1::FileListBox2Click() {}
void TForm1::FileListBox2Change() {}
void TForm1::FileListBox2DblClick() {}
void TForm1::ToolButton45Click() {}
void TForm1::Measureproperties1Click() {}
void TForm1::SaveAsTextExecute() {}
void TForm1::Update1Click() {}
void TForm1::Memo5Change() {}
void TForm1::Memo5Exit() {}
void TForm1::CheckBox7Click() {}
void TForm1::Timer4Timer() {}
void TForm1::Label25Click() {}
void TForm1::danfile1Click() {}
void TForm1::txtfile1Click() {}
void TForm1::dantxtfiles1Click() {}
void TForm1::file1Click() {}
void TForm1::Char1Click() {}
void TForm1::ChartClick() {}
void TForm1::Edit4Click() {}
void TForm1::Update2Click() {}
void TForm1::TrackBar1Change() {}
void TForm1::TrackBar2Change() {}
void TForm1::ToolButton20Click() {}
void TForm1::Timer1Timer() {}
void TForm1::ToolButton22Click() {}
void TForm1::Chart1ClickSeries(int, int, Qt::MouseButton) {}
void TForm1::Scaling1Click() {}
void TForm1::Setalimit1Click() {}
void TForm1::UpDown1Click() {}
void TForm1::UpDown3Click() {}
void TForm1::UpDown4Click() {}
void TForm1::UpDown5Click() {}
void TForm1::GroupBox2Click() {}
void TForm1::Rysuj41Execute() {}
void TForm1::Rysuj4Execute() {}
void TForm1::Rysuj6Execute() {}
void TForm1::New2chart1Execute() {}
void TForm1::ToolButton16Click() {}
void TForm1::Timer2Timer() {}
void TForm1::Panel4Resize() {}
void TForm1::ListBox1DblClick() {}
void TForm1::OdswierzOpisWykresuExecute() {}
void TForm1::calcSeriesStatistics() {}
void TForm1::LabeledEdit5Change() {}
void TForm1::UpDown7Changing() {}
void TForm1::UpDown7Click() {}
void TForm1::Button11Click() {}
void TForm1::CzestotliwoscExecute() {}
void TForm1::ToolButton37Click() {}
void TForm1::ToolButton5Click() {}
void TForm1::ZapiszJakoTekstExecute() {}

void TForm1::startLiveChart() {}
void TForm1::stopLiveChart() {}
void TForm1::applyFixedChartLimit() {}
void TForm1::refreshRecordedFiles() {}

} // namespace zr90
