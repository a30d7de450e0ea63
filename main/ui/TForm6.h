#pragma once
// The text window used for "Measure properties" and "Project properties": a read-only memo, a
// bold name with its label, and the "Add service." check box.

#include <QDialog>

namespace zr90 {

class TForm6 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm6(QWidget* parent = nullptr);

  public slots:
    void CheckBox1Click();
};

} // namespace zr90
