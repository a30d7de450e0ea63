#pragma once
// The About window of "Help and upgrade..": the program, its version and its maker.

#include <QDialog>

namespace zr90 {

class TForm4 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm4(QWidget* parent = nullptr);
};

} // namespace zr90
