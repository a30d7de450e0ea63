// The "Channel settings." page: every control acts on the channel of the selector UpDown1.

#include "core/NumberFormat.h"
#include "core/SharedAccess.h"
#include "gui/ChartWidget.h"
#include "presenter/ChannelFunction.h"
#include "presenter/DefaultChannelSettings.h"
#include "gui/LabeledEdit.h"
#include "presenter/ui/TForm34.h"
#include "gui/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zr90 {


// The selector position is the 1-based channel number. Handlers pass it to channelEntry, while
// showChannel subtracts 1 itself (channel 3 reads entry 2).
int TForm34::pageChannel() const {
    return UpDown1_->position();
}

// ch must be 1 or more, since ch - 1 is converted to an unsigned index. loadingPage_ is raised
// while the controls are filled, so the change handlers that test it do not write the values being
// shown back into the options, or reparse them.
void TForm34::showChannel(int ch) {
    const MojPresenterOptions& o = *options_;
    const std::size_t s = static_cast<std::size_t>(ch - 1);
    loadingPage_ = true;
    CheckBox1_->setChecked(o.channelActive[s] != 0);
    CheckBox3_->setChecked(o.channelOnChart[s] != 0);
    UpDown2_->setPosition(o.inputNumber[s]);
    UpDown3_->setPosition(o.bufferLength[s]);
    LabeledEdit1_->edit()->setText(QString::fromStdString(o.getChannelLabel(ch)));
    LabeledEdit2_->edit()->setText(QString::fromStdString(o.getChannelNote(ch)));
    // A stored index that isChannelFunction rejects leaves the combo with no item selected,
    // instead of showing the wrong function.
    ComboBox1_->setCurrentIndex(isChannelFunction(o.functionIndex[s]) ? o.functionIndex[s] : -1);
    UpDown4_->setPosition(o.decimalPlaces[s]);
    LabeledEdit6_->edit()->setText(QString::number(o.calibration[s]));
    UpDown13_->setPosition(o.operand1[s]);
    UpDown21_->setPosition(o.operand2[s]);
    UpDown22_->setPosition(o.operand3[s]);
    loadingPage_ = false;
    // This runs after the combo index and the input position are set, because the operand
    // visibility and the input description are read from those controls.
    showOperandControls();
}

void TForm34::showOperandControls() {
    // The currentIndex is passed as it is, including -1 when no function is selected, so
    // operandControlsFor decides what an empty combo shows.
    const OperandControls c = operandControlsFor(ComboBox1_->currentIndex());
    for (QWidget* w : {static_cast<QWidget*>(LabeledEdit3_), static_cast<QWidget*>(UpDown13_),
                       static_cast<QWidget*>(Edit35_), static_cast<QWidget*>(UpDown21_),
                       static_cast<QWidget*>(Label12_), static_cast<QWidget*>(Label34_)})
        w->setVisible(c.operandsVisible);
    if (c.operandsVisible)
        Label34_->setText(QString::fromStdString(c.secondSign));
    for (QWidget* w : {static_cast<QWidget*>(Label36_), static_cast<QWidget*>(Edit36_),
                       static_cast<QWidget*>(UpDown22_)})
        w->setVisible(c.thirdOperandVisible);
    // While monitoring runs the input stays as the running measurement uses it.
    const bool inputEnabled = c.inputAndBufferEnabled && !loop_.monitoring();
    Edit3_->setEnabled(inputEnabled);
    UpDown2_->setEnabled(inputEnabled);
    // Only the input is locked while monitoring runs; the buffer length stays editable whenever
    // the function allows it.
    Edit4_->setEnabled(c.inputAndBufferEnabled);
    UpDown3_->setEnabled(c.inputAndBufferEnabled);
    refreshInputDescription();
}

void TForm34::refreshInputDescription() {
    // Input 0 (a fresh channel) is no input: it reads 0 and has no description. A stored input
    // above 64 is shown as 64.
    const int input = UpDown2_->position();
    static const std::string none;
    Label5_->setText(QString::fromStdString(inputDescriptionText(
        ComboBox1_->currentIndex(), input, input > 0 ? inputList_.inputDescription(input) : none)));
}

// The colour is stored per channel as a signed 32-bit value and handed to the chart as unsigned.
// The series index is ch - 1.
void TForm34::setChannelSeriesColour(int ch) {
    Chart1_->setSeriesColour(ch - 1, static_cast<std::uint32_t>(*MojPresenterOptions::channelEntry(
                                         options_->seriesColor, ch)));
}

// Switching channel records it as the current one and writes its own number into its channelNumber
// entry. It then reloads the page and the series colour from the options.
void TForm34::UpDown1Click() {
    const int ch = pageChannel();
    options_->currentChannel = ch;
    *MojPresenterOptions::channelEntry(options_->channelNumber, ch) = ch;
    showChannel(ch);
    setChannelSeriesColour(ch);
}

void TForm34::CheckBox1Click() {
    if (loadingPage_)
        return;
    *MojPresenterOptions::channelEntry(options_->channelActive, pageChannel()) =
        CheckBox1_->isChecked() ? 1 : 0;
}

void TForm34::Button3Click() {
    // Without a settings block there is no channel count: every channel gets the defaults and
    // none is switched on.
    const int channels = settingsBlock_ ? sharedLoad(settingsBlock_->settings().iloscKanalow) : 0;
    applyDefaultChannelSettings(*options_, channels);
    // The page is shown again so it reflects the defaults just written for the selected channel.
    showChannel(pageChannel());
}

void TForm34::UpDown2Click() {
    if (loadingPage_)
        return;
    *MojPresenterOptions::channelEntry(options_->inputNumber, pageChannel()) = UpDown2_->position();
    refreshInputDescription();
}

// While the arrows are still moving, only the description follows the position; the input is
// stored when the click arrives.
void TForm34::UpDown2Changing() {
    if (!loadingPage_)
        refreshInputDescription();
}

void TForm34::Edit3Change() {
    if (loadingPage_)
        return;
    // Only a typed input from 1 to 64 is stored. Other text, such as "70", leaves the stored input
    // unchanged, but the description is still refreshed from the UpDown2 position.
    if (const auto k = parseInt(Edit3_->text().toStdString()); k && *k >= 1 && *k <= 64)
        *MojPresenterOptions::channelEntry(options_->inputNumber, pageChannel()) = *k;
    refreshInputDescription();
}

void TForm34::ComboBox1Change() {
    if (loadingPage_)
        return;
    const int index = ComboBox1_->currentIndex();
    // An index that isChannelFunction rejects is not stored, but the operand controls still follow
    // the combo.
    if (isChannelFunction(index))
        *MojPresenterOptions::channelEntry(options_->functionIndex, pageChannel()) = index;
    showOperandControls();
}

void TForm34::UpDown13Click() {
    *MojPresenterOptions::channelEntry(options_->operand1, pageChannel()) = UpDown13_->position();
}

void TForm34::UpDown21Click() {
    *MojPresenterOptions::channelEntry(options_->operand2, pageChannel()) = UpDown21_->position();
}

void TForm34::UpDown22Click() {
    *MojPresenterOptions::channelEntry(options_->operand3, pageChannel()) = UpDown22_->position();
}

void TForm34::UpDown3Click() {
    *MojPresenterOptions::channelEntry(options_->bufferLength, pageChannel()) =
        UpDown3_->position();
}

// A length typed into the edit counts as well as one set with the arrows.
void TForm34::Edit4Change() {
    if (loadingPage_)
        return;
    // A typed length from 0 to kMaxBufferLength is stored; per the Edit4 hint, 0 means the whole
    // buffer. Text out of range or not a number keeps the previous length.
    if (const auto n = parseInt(Edit4_->text().toStdString());
        n && *n >= 0 && *n <= kMaxBufferLength)
        *MojPresenterOptions::channelEntry(options_->bufferLength, pageChannel()) = *n;
}

void TForm34::UpDown4Click() {
    *MojPresenterOptions::channelEntry(options_->decimalPlaces, pageChannel()) =
        UpDown4_->position();
}

void TForm34::Edit5Change() {
    if (loadingPage_)
        return;
    // Only 0 to 3 decimal places are accepted from typing; any other text keeps the stored value.
    if (const auto n = parseInt(Edit5_->text().toStdString()); n && *n >= 0 && *n <= 3)
        *MojPresenterOptions::channelEntry(options_->decimalPlaces, pageChannel()) = *n;
}

void TForm34::LabeledEdit1Change() {
    if (loadingPage_)
        return;
    const int ch = pageChannel();
    const QString text = LabeledEdit1_->edit()->text();
    options_->setChannelLabel(ch, text.toStdString());
    // An empty label still titles the series after the channel: channel 5 with no label shows
    // "k5". The series index is ch - 1.
    Chart1_->setSeriesTitle(ch - 1, text.isEmpty() ? QString("k%1").arg(ch) : text);
}

void TForm34::LabeledEdit2Change() {
    if (loadingPage_)
        return;
    options_->setChannelNote(pageChannel(), LabeledEdit2_->edit()->text().toStdString());
}

void TForm34::CheckBox3Click() {
    *MojPresenterOptions::channelEntry(options_->channelOnChart, pageChannel()) =
        CheckBox3_->isChecked() ? 1 : 0;
}

void TForm34::Button1Click() {
    const int ch = pageChannel();
    std::int32_t& colour = *MojPresenterOptions::channelEntry(options_->seriesColor, ch);
    // A cancelled dialog leaves the colour as it was.
    if (const auto chosen = prompts_.chooseColor(static_cast<std::uint32_t>(colour))) {
        // Only the low 24 bits of the chosen colour are kept, so the stored value is never
        // negative.
        colour = static_cast<std::int32_t>(*chosen & 0x00FFFFFF);
        setChannelSeriesColour(ch);
    }
}

void TForm34::LabeledEdit6Change() {
    if (loadingPage_)
        return;
    const std::string text = LabeledEdit6_->edit()->text().toStdString();
    // Text that parseInt rejects leaves the stored factor unchanged and shows the
    // invalidIntegerText message, and this happens on each such change of the edit.
    if (const auto factor = parseInt(text))
        *MojPresenterOptions::channelEntry(options_->calibration, pageChannel()) = *factor;
    else
        prompts_.message(invalidIntegerText(text));
}

} // namespace zr90
