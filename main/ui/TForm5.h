#pragma once
// The taring window "Taring of sensors.": its controls and handlers. The taring sequence
// itself comes with the taring part.

#include <QDialog>

namespace zr90 {

class FormTimer;

class TForm5 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm5(QWidget* parent = nullptr);

  public slots:
    void CheckListBox1ClickCheck();
    void Button4Click();
    void Button3Click();
    void Button2Click();
    void BitBtn2Click();
    void Timer1Timer();

  private:
    FormTimer* timer1_;
};

} // namespace zr90
