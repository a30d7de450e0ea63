#pragma once
// The Options window: the chart, measurement and start-up options of the record, and the
// presenter copies. Everything it changes takes effect in memory at once; the main window
// writes the record at exit.

#include "gui/Prompts.h"
#include "main/project/MojOptions.h"
#include "main/project/PresenterCopies.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace zr90 {

class UpDown;

class TForm2 : public QWidget {
    Q_OBJECT
  public:
    TForm2(MojOptions& options, PresenterCopies copies, Prompts& prompts,
           QWidget* parent = nullptr);

    // The main window's "Options.." found copy 1..3: show the "Start up:" page, enable the
    // copy's check box and, for copies 2 and 3, offer to delete and to execute it.
    void offerPresenter(int copy);
    // The "Measure:" page is locked while acquisition processes run.
    void setMeasurePageEnabled(bool enabled);
    // "Do not check if active system.": every system of the project is started.
    bool allSystemsStarted() const;

  signals:
    void trackBarMinimumChanged(int value);
    void trackBarMaximumChanged(int value);
    void seriesLegendChanged(bool visible);
    void setLimitRequested();
    void servicePageToggled();
    void executeRequested(const std::string& program);
    void closed();

  public slots:
    void FormCreate();
    void UpDown6Click();
    void LabeledEdit2Change();
    void LabeledEdit1Change();
    void LabeledEdit6Change();
    void CheckBox3Click();
    void CheckBox8Click();
    void LabeledEdit11Change();
    void LabeledEdit12Change();
    void LabeledEdit4Change();
    void LabeledEdit3Change();
    void LabeledEdit5Change();
    void LabeledEdit7Change();
    void LabeledEdit8Change();
    void LabeledEdit9Change();
    void LabeledEdit10Change();
    void Button1Click();
    void SettingMeasureCheckBox1Click();
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox4Click();
    void Edit2Change();
    void Edit3Change();
    void Edit4Change();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void CheckBox5Click();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void build();
    void connectHandlers();
    // The number in `edit`, or the conversion error shown and nothing.
    std::optional<int> integerOf(QLineEdit* edit);
    std::optional<double> decimalOf(QLineEdit* edit);
    void warnFrequency(QLineEdit* edit, int hz);
    void toggleCopy(int copy);
    void showCopy(int copy, bool present);

    MojOptions& options_;
    PresenterCopies copies_;
    Prompts& prompts_;

    QTabWidget* pages_ = nullptr;
    QWidget* startUpPage_ = nullptr;
    QWidget* measurePage_ = nullptr;
    UpDown* upDown6_ = nullptr;
    std::array<QCheckBox*, 3> presenterChecks_{};  // CheckBox1, CheckBox2, CheckBox4
    std::array<QLineEdit*, 3> notes_{};            // Edit2, Edit3, Edit4
    std::array<QPushButton*, 2> copyButtons_{};    // Button3, Button4
    std::array<bool, 2> copyOffersDelete_{};         // the buttons read "Delete", not "Create"
    std::array<QPushButton*, 3> executeButtons_{}; // Button5, Button6, Button7
};

} // namespace zr90
