/*
 * Builds the options window in code as three tabs of named edits, up-downs, check boxes and
 * buttons, then wires each widget to a handler looked up by its object name, so build must run
 * before connectHandlers. FormCreate loads the values from the shared MojOptions into the widgets.
 * The handlers write edited values back into that same options object, reporting invalid numbers
 * through prompts_, and emit signals for changes other windows act on. The start-up tab stays
 * hidden until offerPresenter. Programme copies 2 and 3 are created or deleted through
 * PresenterCopies, and each copy's button toggles between "Create" and "Delete".
 */
#include "main/ui/TForm2.h"

#include "main/project/OptionsWindowView.h"
#include "gui/FinishedEdit.h"
#include "gui/LabeledEdit.h"
#include "gui/UpDown.h"
#include "main/ui/VastelContext.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zr90 {

namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// These helpers set the object name on every widget they create, because connectHandlers and
// FormCreate find widgets only by name.
QGroupBox* group(const char* name, const QString& title, QWidget* parent) {
    auto* g = new QGroupBox(title, parent);
    g->setObjectName(name);
    return g;
}

QCheckBox* checkBox(const char* name, const QString& caption, QWidget* parent) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}

QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// A labelled number edit with its up-down beside it.
UpDown* numberWithUpDown(QGridLayout* grid, int row, const char* editName, const QString& caption,
                         const QString& text, const char* upDownName, const UpDownRange& range,
                         int maxLength, QWidget* parent) {
    // The edit goes in column 0 and its up-down in column 1, and the up-down steps the associated
    // edit. A maxLength of 0 leaves the edit's default limit unchanged. The up-down is returned so
    // that the caller can set its start position.
    auto* edit = new LabeledEdit(editName, caption, text, parent);
    if (maxLength > 0)
        edit->edit()->setMaxLength(maxLength);
    grid->addWidget(edit, row, 0);
    auto* u = new UpDown(parent);
    u->setObjectName(upDownName);
    u->setRange(range.min, range.max);
    u->setIncrement(range.step);
    u->setAssociate(edit->edit());
    grid->addWidget(u, row, 1, Qt::AlignBottom);
    return u;
}

} // namespace

// The constructor only builds and wires the widgets; option values are loaded into them later, by
// FormCreate.
TForm2::TForm2(MojOptions& options, PresenterCopies copies, Prompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window), options_(options), copies_(std::move(copies)),
      prompts_(prompts) {
    setObjectName("Form2");
    build();
    connectHandlers();
}

void TForm2::build() {
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName("PageControl1");
    layout->addWidget(pages_);

    // "Chart:"
    auto* chart = new QWidget(pages_);
    chart->setObjectName("TabSheet1");
    {
        auto* grid = new QGridLayout(chart);
        QGroupBox* buffer = group("GroupBox1", " Chart buffer ", chart);
        auto* bg = new QGridLayout(buffer);
        bg->addWidget(new QLabel("Bufor size:", buffer), 0, 0, 1, 2);
        // Edit8 and its up-down both start at 5000; FormCreate later sets the stored buffer size.
        auto* size = new QLineEdit("5000", buffer);
        size->setObjectName("Edit8");
        bg->addWidget(size, 1, 0);
        upDown6_ = new UpDown(buffer);
        upDown6_->setObjectName("UpDown6");
        upDown6_->setRange(kChartBufferRange.min, kChartBufferRange.max);
        upDown6_->setIncrement(kChartBufferRange.step);
        upDown6_->setAssociate(size);
        upDown6_->setPosition(5000);
        bg->addWidget(upDown6_, 1, 1);
        bg->addWidget(new LabeledEdit("LabeledEdit2", "Minimum size.", "200", buffer), 2, 0);
        bg->addWidget(new LabeledEdit("LabeledEdit1", "Maximum size.", "", buffer), 3, 0);
        grid->addWidget(buffer, 0, 0, 2, 1);

        auto* refresh = new QGridLayout;
        numberWithUpDown(refresh, 0, "LabeledEdit6", "Freq. refresh [ms]:", "200", "UpDown9",
                         kRefreshRange, 0, chart)
            ->setPosition(200);
        grid->addLayout(refresh, 0, 1);
        grid->addWidget(checkBox("CheckBox3", "Series legend", chart), 1, 1);

        QGroupBox* limit = group("GroupBox2", " Limit of diagram ", chart);
        auto* lg = new QVBoxLayout(limit);
        lg->addWidget(checkBox("CheckBox8", "Active.", limit));
        auto* upper = new LabeledEdit("LabeledEdit11", "Upper.", "30", limit);
        // The lower limit allows one more character than the upper one, which leaves room for a
        // leading minus sign as in "-30".
        upper->edit()->setMaxLength(6);
        lg->addWidget(upper);
        auto* lower = new LabeledEdit("LabeledEdit12", "Lower.", "-30", limit);
        lower->edit()->setMaxLength(7);
        lg->addWidget(lower);
        grid->addWidget(limit, 2, 0, 1, 2);

        auto* fileLabel = new QLabel("File name *.buf", chart);
        fileLabel->setObjectName("Label2");
        fileLabel->setVisible(false);
        auto* history = new QLineEdit("historia.buf", chart);
        history->setObjectName("Edit7");
        history->setVisible(false);
        // An empty stretching row keeps the groups at the top of the tab.
        grid->setRowStretch(3, 1);
    }
    pages_->addTab(chart, "Chart:");

    // "Measure:"
    measurePage_ = new QWidget(pages_);
    measurePage_->setObjectName("TabSheet2");
    {
        auto* grid = new QGridLayout(measurePage_);
        QGroupBox* dynamic = group("GroupBox3", " Dynamic ", measurePage_);
        auto* dg = new QGridLayout(dynamic);
        // Only the dynamic group limits its edits' lengths (20 and 12 characters); the static
        // group passes 0, so its limits stay at the default.
        numberWithUpDown(dg, 0, "LabeledEdit4", "counter:", "200", "UpDown5", kCounterRange, 20,
                         dynamic)
            ->setPosition(200);
        dg->addWidget(new QLabel("0 - infinite.", dynamic), 0, 2, Qt::AlignBottom);
        numberWithUpDown(dg, 1, "LabeledEdit3", " frequency [Hz]:", "200", "UpDown7",
                         kFrequencyRange, 12, dynamic)
            ->setPosition(200);
        dg->addWidget(new LabeledEdit("LabeledEdit5", "Bufor size:", "20000", dynamic), 2, 0);
        grid->addWidget(dynamic, 0, 0);

        QGroupBox* fixed = group("GroupBox4", " Static ", measurePage_);
        auto* sg = new QGridLayout(fixed);
        numberWithUpDown(sg, 0, "LabeledEdit7", "counter:", "200", "UpDown1", kCounterRange, 0,
                         fixed)
            ->setPosition(200);
        sg->addWidget(new QLabel("0 - infinite.", fixed), 0, 2, Qt::AlignBottom);
        numberWithUpDown(sg, 1, "LabeledEdit8", " frequency [Hz]:", "200", "UpDown2",
                         kFrequencyRange, 0, fixed)
            ->setPosition(200);
        sg->addWidget(new LabeledEdit("LabeledEdit9", "Bufor size:", "20000", fixed), 2, 0);
        grid->addWidget(fixed, 0, 1);

        auto* delay = new QGridLayout;
        numberWithUpDown(delay, 0, "LabeledEdit10", "Delay of conversion time:", "0", "UpDown3",
                         kConversionDelayRange, 0, measurePage_)
            ->setPosition(0);
        grid->addLayout(delay, 1, 0);
        grid->addWidget(button("Button1", "Service.", measurePage_), 1, 1, Qt::AlignLeft);
        QGroupBox* setting = group("GroupBox5", " Setting ", measurePage_);
        auto* stg = new QVBoxLayout(setting);
        // Checked by default; allSystemsStarted returns this box's state.
        QCheckBox* all = checkBox("ifCheckBox1", "Do not check if active system.", setting);
        all->setChecked(true);
        stg->addWidget(all);
        grid->addWidget(setting, 2, 0, 1, 2);
        auto* holder = new QLineEdit("bufor1.buf", measurePage_);
        holder->setObjectName("Edit1");
        holder->setVisible(false);
        grid->setRowStretch(3, 1);
    }
    pages_->addTab(measurePage_, "Measure:");

    // "Start up:"
    startUpPage_ = new QWidget(pages_);
    startUpPage_->setObjectName("TabSheet3");
    {
        auto* l = new QVBoxLayout(startUpPage_);
        l->addWidget(checkBox("SettingMeasureCheckBox1",
                              "Before execution, show window:  measurement/programming...",
                              startUpPage_));
        QGroupBox* programs = group("GroupBox6", " Execute programmes:  ", startUpPage_);
        auto* pg = new QGridLayout(programs);
        const char* checks[3] = {"CheckBox1", "CheckBox2", "CheckBox4"};
        const char* notes[3] = {"Edit2", "Edit3", "Edit4"};
        const char* executes[3] = {"Button5", "Button6", "Button7"};
        // There are three programme rows. Only rows 1 and 2 (copies 2 and 3) get a Create button,
        // stored at copyButtons_[i - 1]. All presence checks start disabled, and only the first
        // Execute is enabled.
        for (int i = 0; i < 3; ++i) {
            presenterChecks_[i] =
                checkBox(checks[i], qs(PresenterCopies::programName(i + 1)), programs);
            presenterChecks_[i]->setEnabled(false);
            pg->addWidget(presenterChecks_[i], i, 0);
            notes_[i] = new QLineEdit(programs);
            notes_[i]->setObjectName(notes[i]);
            notes_[i]->setToolTip("Note about the programme");
            notes_[i]->setMaxLength(100);
            pg->addWidget(notes_[i], i, 1);
            if (i > 0) {
                copyButtons_[i - 1] = button(i == 1 ? "Button3" : "Button4", "Create", programs);
                pg->addWidget(copyButtons_[i - 1], i, 2);
            }
            executeButtons_[i] = button(executes[i], "Execute", programs);
            executeButtons_[i]->setEnabled(i == 0);
            pg->addWidget(executeButtons_[i], i, 3);
        }
        pg->setColumnStretch(1, 1);
        l->addWidget(programs);
        // This box is hidden, yet FormCreate still loads it and CheckBox5Click still saves it.
        QCheckBox* hidden =
            checkBox("CheckBox5", "Show window, programming-measurement:", startUpPage_);
        hidden->setVisible(false);
        l->addStretch(1);
    }
    pages_->addTab(startUpPage_, "Start up:");
    resize(520, 380);
}

// Each lambda asserts that the named widget exists, so a renamed widget in build stops a debug
// build here.
void TForm2::connectHandlers() {
    auto change = [this](const char* name, void (TForm2::*slot)()) {
        auto* e = findChild<QLineEdit*>(name);
        Q_ASSERT(e);
        // textChanged also fires on setText, so loading values in FormCreate runs these handlers
        // too.
        connect(e, &QLineEdit::textChanged, this, slot);
    };
    // Number fields are checked when their editing finishes.
    auto number = [this](const char* name, void (TForm2::*slot)(), bool decimal = false) {
        auto* e = findChild<QLineEdit*>(name);
        Q_ASSERT(e);
        FinishedEdit::attach(e, [this, slot] { (this->*slot)(); },
                             decimal ? FinishedEdit::isDecimal : FinishedEdit::isInteger);
    };
    auto toggle = [this](const char* name, void (TForm2::*slot)()) {
        auto* c = findChild<QCheckBox*>(name);
        Q_ASSERT(c);
        connect(c, &QCheckBox::toggled, this, slot);
    };
    auto click = [this](const char* name, void (TForm2::*slot)()) {
        auto* b = findChild<QPushButton*>(name);
        Q_ASSERT(b);
        connect(b, &QPushButton::clicked, this, slot);
    };
    // Both the up-down and typing in Edit8 run UpDown6Click, which stores the up-down's position,
    // not the edit's text.
    connect(upDown6_, &UpDown::positionChanged, this, &TForm2::UpDown6Click);
    change("Edit8", &TForm2::UpDown6Click);
    number("LabeledEdit2", &TForm2::LabeledEdit2Change);
    number("LabeledEdit1", &TForm2::LabeledEdit1Change);
    number("LabeledEdit6", &TForm2::LabeledEdit6Change);
    toggle("CheckBox3", &TForm2::CheckBox3Click);
    toggle("CheckBox8", &TForm2::CheckBox8Click);
    number("LabeledEdit11", &TForm2::LabeledEdit11Change, true);
    number("LabeledEdit12", &TForm2::LabeledEdit12Change, true);
    number("LabeledEdit4", &TForm2::LabeledEdit4Change);
    number("LabeledEdit3", &TForm2::LabeledEdit3Change);
    number("LabeledEdit5", &TForm2::LabeledEdit5Change);
    number("LabeledEdit7", &TForm2::LabeledEdit7Change);
    number("LabeledEdit8", &TForm2::LabeledEdit8Change);
    number("LabeledEdit9", &TForm2::LabeledEdit9Change);
    number("LabeledEdit10", &TForm2::LabeledEdit10Change);
    click("Button1", &TForm2::Button1Click);
    toggle("SettingMeasureCheckBox1", &TForm2::SettingMeasureCheckBox1Click);
    toggle("CheckBox1", &TForm2::CheckBox1Click);
    toggle("CheckBox2", &TForm2::CheckBox2Click);
    toggle("CheckBox4", &TForm2::CheckBox4Click);
    change("Edit2", &TForm2::Edit2Change);
    change("Edit3", &TForm2::Edit3Change);
    change("Edit4", &TForm2::Edit4Change);
    click("Button3", &TForm2::Button3Click);
    click("Button4", &TForm2::Button4Click);
    click("Button5", &TForm2::Button5Click);
    click("Button6", &TForm2::Button6Click);
    click("Button7", &TForm2::Button7Click);
    toggle("CheckBox5", &TForm2::CheckBox5Click);
}

// The check boxes emit toggled when setChecked changes their state. Loading a checked limit box
// therefore emits setLimitRequested, and the note edits' setText calls store their notes again.
void TForm2::FormCreate() {
    setWindowTitle(QString("Options for ") + kApplicationTitle);
    const OptionsWindowValues v = openOptionsWindow(options_);
    auto edit = [this](const char* name) { return findChild<QLineEdit*>(name); };
    auto upDown = [this](const char* name) { return findChild<UpDown*>(name); };
    upDown6_->setPosition(v.chartBufferSize);
    upDown("UpDown5")->setPosition(v.dynamicCounter);
    upDown("UpDown7")->setPosition(v.dynamicFrequency);
    edit("LabeledEdit5")->setText(QString::number(v.dynamicBufferSize));
    upDown("UpDown9")->setPosition(v.refreshInterval);
    edit("LabeledEdit1")->setText(QString::number(v.chartBufferMax));
    edit("LabeledEdit2")->setText(QString::number(v.chartBufferMin));
    upDown("UpDown2")->setPosition(v.staticFrequency);
    upDown("UpDown1")->setPosition(v.staticCounter);
    edit("LabeledEdit9")->setText(QString::number(v.staticBufferSize));
    upDown("UpDown3")->setPosition(v.conversionDelay);
    edit("LabeledEdit12")->setText(qs(v.limitLower));
    edit("LabeledEdit11")->setText(qs(v.limitUpper));
    findChild<QCheckBox*>("CheckBox8")->setChecked(v.limitActive);
    findChild<QCheckBox*>("CheckBox3")->setChecked(v.seriesLegend);

    // The start-up tab and the presence checks are reset on every load; offerPresenter shows and
    // enables them again.
    pages_->setTabVisible(pages_->indexOf(startUpPage_), false);
    for (int i = 0; i < 3; ++i) {
        presenterChecks_[i]->setEnabled(false);
        presenterChecks_[i]->setChecked(v.startPresenter[i]);
        notes_[i]->setText(qs(v.presenterNotes[i]));
    }
    findChild<QCheckBox*>("SettingMeasureCheckBox1")->setChecked(v.showStartUpWindow);
    findChild<QCheckBox*>("CheckBox5")->setChecked(v.showProgrammingWindow);
}

// Copies outside 1..3 are ignored. Copy 1 only has its check enabled; copies 2 and 3 also switch
// their button to "Delete" and enable Execute. For example, copy 3 uses presenterChecks_[2],
// copyButtons_[1] and executeButtons_[2].
void TForm2::offerPresenter(int copy) {
    if (copy < 1 || copy > 3)
        return;
    pages_->setTabVisible(pages_->indexOf(startUpPage_), true);
    presenterChecks_[copy - 1]->setEnabled(true);
    if (copy >= 2) {
        copyButtons_[copy - 2]->setText("Delete");
        copyOffersDelete_[copy - 2] = true;
        executeButtons_[copy - 1]->setEnabled(true);
    }
}

bool TForm2::allSystemsStarted() const {
    return findChild<QCheckBox*>("ifCheckBox1")->isChecked();
}

void TForm2::setMeasurePageEnabled(bool enabled) {
    measurePage_->setEnabled(enabled);
}

// The close is always accepted; listeners learn of it through the closed signal.
void TForm2::closeEvent(QCloseEvent* event) {
    event->accept();
    emit closed();
}

// A rejected text shows its error and returns no value, so each caller leaves the option
// unchanged.
std::optional<int> TForm2::integerOf(QLineEdit* edit) {
    const EditedInteger e = editedInteger(edit->text().toStdString());
    if (!e.value)
        prompts_.message(e.error, kApplicationTitle, Icon::Error);
    return e.value;
}

std::optional<double> TForm2::decimalOf(QLineEdit* edit) {
    const EditedDecimal e = editedDecimal(edit->text().toStdString());
    if (!e.value)
        prompts_.message(e.error, kApplicationTitle, Icon::Error);
    return e.value;
}

// A frequency that frequencyWarning flags paints the edit red; any other value restores the
// window's base colour, which clears an earlier warning.
void TForm2::warnFrequency(QLineEdit* edit, int hz) {
    QPalette p = edit->palette();
    p.setColor(QPalette::Base,
               frequencyWarning(hz) ? QColor(Qt::red) : palette().color(QPalette::Base));
    edit->setPalette(p);
}

// ---- "Chart:" ----

void TForm2::UpDown6Click() {
    options_.chartBufferSize = upDown6_->position();
}

// Setting the minimum may also move the stored maximum. When it does, the maximum edit is
// rewritten to match. The new minimum is emitted even when the maximum stays.
void TForm2::LabeledEdit2Change() {
    auto* edit = findChild<QLineEdit*>("LabeledEdit2");
    const auto v = integerOf(edit);
    if (!v)
        return;
    const ChartBufferBounds b = minimumEdited(*v, options_.chartBufferMax);
    options_.chartBufferMin = b.min;
    if (b.max != options_.chartBufferMax) {
        options_.chartBufferMax = b.max;
        findChild<QLineEdit*>("LabeledEdit1")->setText(QString::number(b.max));
    }
    emit trackBarMinimumChanged(b.min);
}

void TForm2::LabeledEdit1Change() {
    auto* edit = findChild<QLineEdit*>("LabeledEdit1");
    const auto v = integerOf(edit);
    if (!v)
        return;
    // The typed maximum is checked against the stored minimum; if the result differs from what was
    // typed, the edit is corrected to the stored value.
    const ChartBufferBounds b = maximumEdited(*v, options_.chartBufferMin);
    options_.chartBufferMax = b.max;
    if (b.max != *v)
        edit->setText(QString::number(b.max));
    emit trackBarMaximumChanged(b.max);
}

void TForm2::LabeledEdit6Change() {
    if (const auto v = integerOf(findChild<QLineEdit*>("LabeledEdit6")))
        options_.refreshInterval = *v;
}

void TForm2::CheckBox3Click() {
    const bool on = findChild<QCheckBox*>("CheckBox3")->isChecked();
    // Stored as 1 or 0, and the new state is emitted to the chart's owner.
    options_.seriesLegend = on ? 1 : 0;
    emit seriesLegendChanged(on);
}

// Only checking the box emits setLimitRequested, and it does so before limitActive is stored;
// unchecking only clears the flag.
void TForm2::CheckBox8Click() {
    const bool on = findChild<QCheckBox*>("CheckBox8")->isChecked();
    if (on)
        emit setLimitRequested();
    options_.limitActive = on ? 1 : 0;
}

// The limits accept decimals; both are checked when editing finishes, like the integer fields.
void TForm2::LabeledEdit11Change() {
    if (const auto v = decimalOf(findChild<QLineEdit*>("LabeledEdit11")))
        options_.limitUpper = *v;
}

void TForm2::LabeledEdit12Change() {
    if (const auto v = decimalOf(findChild<QLineEdit*>("LabeledEdit12")))
        options_.limitLower = *v;
}

// ---- "Measure:" ----

void TForm2::LabeledEdit4Change() {
    if (const auto v = integerOf(findChild<QLineEdit*>("LabeledEdit4")))
        options_.dynamicCounter = *v;
}

// Both frequency fields store the value first and then colour the edit if that frequency is
// flagged.
void TForm2::LabeledEdit3Change() {
    auto* edit = findChild<QLineEdit*>("LabeledEdit3");
    if (const auto v = integerOf(edit)) {
        options_.dynamicFrequency = *v;
        warnFrequency(edit, *v);
    }
}

void TForm2::LabeledEdit5Change() {
    if (const auto v = integerOf(findChild<QLineEdit*>("LabeledEdit5")))
        options_.dynamicBufferSize = *v;
}

void TForm2::LabeledEdit7Change() {
    if (const auto v = integerOf(findChild<QLineEdit*>("LabeledEdit7")))
        options_.staticCounter = *v;
}

void TForm2::LabeledEdit8Change() {
    auto* edit = findChild<QLineEdit*>("LabeledEdit8");
    if (const auto v = integerOf(edit)) {
        options_.staticFrequency = *v;
        warnFrequency(edit, *v);
    }
}

void TForm2::LabeledEdit9Change() {
    if (const auto v = integerOf(findChild<QLineEdit*>("LabeledEdit9")))
        options_.staticBufferSize = *v;
}

void TForm2::LabeledEdit10Change() {
    if (const auto v = integerOf(findChild<QLineEdit*>("LabeledEdit10")))
        options_.conversionDelay = *v;
}

// The window only announces the request; it does not show any service page itself.
void TForm2::Button1Click() {
    emit servicePageToggled();
}

// ---- "Start up:" ----

void TForm2::SettingMeasureCheckBox1Click() {
    options_.showStartUpWindow =
        findChild<QCheckBox*>("SettingMeasureCheckBox1")->isChecked() ? 1 : 0;
}

// startPresenter is indexed from 0, while setPresenterNote below takes the programme number 1..3.
void TForm2::CheckBox1Click() {
    options_.startPresenter[0] = presenterChecks_[0]->isChecked();
}
void TForm2::CheckBox2Click() {
    options_.startPresenter[1] = presenterChecks_[1]->isChecked();
}
void TForm2::CheckBox4Click() {
    options_.startPresenter[2] = presenterChecks_[2]->isChecked();
}
void TForm2::Edit2Change() {
    options_.setPresenterNote(1, notes_[0]->text().toStdString());
}
void TForm2::Edit3Change() {
    options_.setPresenterNote(2, notes_[1]->text().toStdString());
}
void TForm2::Edit4Change() {
    options_.setPresenterNote(3, notes_[2]->text().toStdString());
}

void TForm2::CheckBox5Click() {
    options_.showProgrammingWindow = findChild<QCheckBox*>("CheckBox5")->isChecked() ? 1 : 0;
}

// Valid only for copies 2 and 3, since copyButtons_ and copyOffersDelete_ are indexed by copy - 2.
void TForm2::showCopy(int copy, bool present) {
    presenterChecks_[copy - 1]->setEnabled(present);
    copyButtons_[copy - 2]->setText(present ? "Delete" : "Create");
    copyOffersDelete_[copy - 2] = present;
    executeButtons_[copy - 1]->setEnabled(present);
}

// The button's current caption chooses between remove and create. Any message is shown, and the
// row then follows outcome.present, so after a failure it still reflects whether the copy exists.
void TForm2::toggleCopy(int copy) {
    const bool deleting = copyOffersDelete_[copy - 2];
    const PresenterCopies::Outcome outcome = deleting ? copies_.remove(copy) : copies_.create(copy);
    if (!outcome.message.empty())
        prompts_.message(outcome.message, kPresenterCopyErrorCaption, Icon::Error);
    showCopy(copy, outcome.present);
}

void TForm2::Button3Click() {
    toggleCopy(2);
}
void TForm2::Button4Click() {
    toggleCopy(3);
}
// Each Execute button emits the name of its programme; starting that programme is up to the
// receiver.
void TForm2::Button5Click() {
    emit executeRequested(PresenterCopies::programName(1));
}
void TForm2::Button6Click() {
    emit executeRequested(PresenterCopies::programName(2));
}
void TForm2::Button7Click() {
    emit executeRequested(PresenterCopies::programName(3));
}

} // namespace zr90
