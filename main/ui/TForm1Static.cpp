// The "Static test" page (means over the data table, periodic logging into a .dan file) and
// the taring window's entry.
#include "main/ui/TForm1.h"

#include <QLineEdit>

namespace zr90 {

void TForm1::LabeledEdit2Change() {
    options_->setStaticFileName(labeledEdit2_->text().toStdString());
}

void TForm1::LabeledEdit3Change() {
    options_->setStaticSampleTime(labeledEdit3_->text().toStdString());
}

void TForm1::ToolButton56Click() {}

void TForm1::SpeedButton6Click() {}

void TForm1::ToolButton66Click() {}

void TForm1::ToolButton63Click() {}

void TForm1::ToolButton68Click() {}

void TForm1::ToolButton70Click() {}

void TForm1::ToolButton74Click() {}

void TForm1::ToolButton72Click() {}

void TForm1::SpeedButton8Click() {}

void TForm1::TabSheet10Show() {}

void TForm1::SpeedButton9Click() {}

void TForm1::Button12Click() {}

void TForm1::Button13Click() {}

void TForm1::CheckBox6Click() {}

void TForm1::Timer3Timer() {}

void TForm1::ToolButton82Click() {}

} // namespace zr90
