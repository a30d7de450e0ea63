#pragma once
// The start-up window: the choice between working in the main window and the one-button
// measurement that connects, starts, opens the chosen presenters and leaves them running. Its
// timer only drives StartUpSequence.

#include "main/project/StartUpSequence.h"

#include <QWidget>

#include <array>

class QCheckBox;

namespace zr90 {

class FormTimer;
class TForm1;

class TStartUp7 : public QWidget {
    Q_OBJECT
  public:
    explicit TStartUp7(TForm1& main, QWidget* parent = nullptr);

    const StartUpSequence& sequence() const { return sequence_; }
    FormTimer* timer() const { return timer_; }
    // The measurement asked for on the command line: instead of this window, the main window
    // shows its measurement page, connects and starts, and stays open.
    void measureAtLaunch();

  public slots:
    void FormShow();
    void Timer1Timer();
    void Button1Click();
    void Button2Click();
    void CheckBox4Click();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void applyTimer();
    void startPresenters();

    TForm1& main_;
    StartUpSequence sequence_;
    FormTimer* timer_;
    std::array<QCheckBox*, 3> presenters_{};
    QCheckBox* checkBox4_;
    bool shown_ = false;
};

} // namespace zr90
