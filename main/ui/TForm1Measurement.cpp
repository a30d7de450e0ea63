// The "  New measurement:  " group and the service page: connecting the acquisition processes,
// START/STOP of a recording and the service recording through temporary files.
#include "main/ui/TForm1.h"

#include "core/SharedAccess.h"
#include "gui/Prompts.h"
#include "main/project/ProgramStart.h"
#include "main/ui/FormTimer.h"
#include "main/ui/TForm2.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace zr90 {

std::string TForm1::buildServiceRecord(SetupRecordForm form) {
    SetupRecordParams params;
    params.form = form;
    params.frequency = staticViewFlag_ ? options_->staticFrequency : options_->dynamicFrequency;
    params.samples = staticViewFlag_ ? options_->staticCounter : options_->dynamicCounter;
    params.conversionDelay = options_->conversionDelay;
    params.cutOffFrequency = options_->lowPassFrequency;
    std::vector<std::string> inputs;
    for (const ChannelRow& row : channelRows())
        inputs.push_back(row.input);
    const SetupRecordResult built = buildSetupRecord(params, inputs);
    for (const auto& m : built.messages)
        context_.prompts->message(m.text, m.caption, Icon::Error);
    if (findChild<QCheckBox*>("CheckBox1")->isChecked()) {
        const std::string typed = labeledEdit1_->text().toStdString();
        if (!setupRecordFits(typed)) {
            const SetupRecordMessage m = setupRecordTooLongMessage(typed.size());
            context_.prompts->message(m.text, m.caption, Icon::Error);
            return {};
        }
        return typed;
    }
    if (built.refused)
        return {};
    // The edit's change handler stores the record as the service record.
    labeledEdit1_->setText(QString::fromStdString(built.record));
    return built.record;
}

void TForm1::releaseDataTable() {
    dataTable_.reset();
}

void TForm1::Button5Click() {
    if (!instance_.measurementOffered())
        return;
    sharedStore(settings().measureOn, std::uint8_t{0});
    sharedStore(settings().quitRequest, std::uint8_t{0});
    acquisitionProcess_.reset();
    makeStartDirCurrent();
    // The project's systems are not read yet: every start is the default acquisition.
    context_.prompts->message(std::string(kNoSystemMessage), kApplicationTitle);
    const auto& line = kDefaultAcquisitionCommandLine;
    const bool started =
        startProgram(kAcquisitionProgram, line.front(), {line.begin() + 1, line.end()}, true);
    if (optionsWindow_)
        optionsWindow_->setMeasurePageEnabled(!started);
    bitBtn1_->setEnabled(started);
    button5_->setEnabled(!started);
    button3_->setEnabled(started);
    timer2_->setEnabled(started && options_->parametersVisible != 0);
    button12_->setEnabled(button5_->isEnabled());
    button13_->setEnabled(button3_->isEnabled());
    toolButton74_->setEnabled(true);
    toolButton72_->setEnabled(true);
}

void TForm1::Button3Click() {
    if (optionsWindow_)
        optionsWindow_->setMeasurePageEnabled(true);
    timer1_->setEnabled(false);
    button5_->setEnabled(instance_.measurementOffered());
    button3_->setEnabled(false);
    bitBtn1_->setEnabled(false);
    sharedStore(settings().quitRequest, std::uint8_t{1});
    sharedStore(settings().measureOn, std::uint8_t{0});
    button12_->setEnabled(button5_->isEnabled());
    button13_->setEnabled(button3_->isEnabled());
    timer3_->setEnabled(false);
    toolButton74_->setEnabled(false);
    toolButton72_->setEnabled(false);
    if (acquisitionProcess_)
        context_.launcher->terminate(*acquisitionProcess_);
}

void TForm1::Edit1Change() {
    options_->setMeasureFileName(edit1_->text().toStdString());
}

void TForm1::LabeledEdit1Change() {
    options_->setServiceRecord(labeledEdit1_->text().toStdString());
}

void TForm1::BitBtn1Click() {}

void TForm1::BitBtn2Click() {}

void TForm1::Button2Click() {}

void TForm1::Button14Click() {}

void TForm1::ToolButton31Click() {}

void TForm1::Button10Click() {}

} // namespace zr90
