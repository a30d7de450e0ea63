#pragma once
// The taring window "Taring of sensors.": the channels of the channel grid with their sensors'
// offsets, ticked for taring. It measures through the main window's static commands and writes
// the new offsets into the sensor files; the sequence runs on its timer, one step per tick.

#include "main/measurement/TableProgress.h"
#include "main/measurement/TaringChanges.h"
#include "main/measurement/TaringSequence.h"

#include <QElapsedTimer>

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QTimer;
class QPlainTextEdit;
class QPushButton;

namespace zr90 {

class FormTimer;
class TForm1;

class TForm5 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm5(TForm1* main);

    // The window's height for `lines` list lines (the header included).
    void fitToLines(int lines);
    // Builds the list from the main window's channel grid; false when a row's sensor file is
    // missing.
    bool buildList();

  public slots:
    void FormShow();
    void CheckListBox1ClickCheck();
    void Button4Click();
    void Button3Click();
    void Button2Click();
    void BitBtn2Click();
    void Timer1Timer();

  protected:
    void showEvent(QShowEvent* event) override;
    // Escape and the window's close button leave it as OK does.
    void reject() override;

  private:
    std::vector<int> tickedRows() const; // grid rows, 1 for the first channel
    std::string sensorOf(int row) const;
    void setButtonsEnabled(bool enabled);
    void showStatus(const std::string& line);
    void apply(const TaringStep& step);
    void zeroOffsets(); // "Set zero" in the sensor files
    void cancelTaring();
    void restore(); // offsets and sensor files as before the taring
    void updateProgress();
    std::vector<TaredChannel> taredChannels() const;
    void tare();
    void commit();
    void runToFinish();
    void abandonWithoutTable();
    void leave();

    TForm1* main_;
    FormTimer* timer1_;
    QWidget* top_;
    QPlainTextEdit* memo1_;
    QListWidget* list_;
    QPushButton* button4_;
    QPushButton* button3_;
    QPushButton* button2_;
    QLabel* progress_;
    QTimer* progressTimer_;
    TaringSequence sequence_;
    TaringChanges changes_;
    QElapsedTimer periodClock_; // since the sequence timer's present period began
    int periodMs_ = 0;
    TableMark restartMark_; // the table when the measuring wait began
    std::vector<bool> hasTare_; // per grid row, from 1
    bool selectAll_ = false;
};

} // namespace zr90
