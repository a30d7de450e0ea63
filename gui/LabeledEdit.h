#pragma once
// An edit with its caption above it. The edit carries the control's name; the caption is the
// label named after it with "Label" appended, so tests and later code find both.

#include <QLineEdit>
#include <QWidget>

class QLabel;

namespace zr90 {

class LabeledEdit : public QWidget {
    Q_OBJECT
  public:
    LabeledEdit(const char* name, const QString& caption, const QString& text,
                QWidget* parent = nullptr);

    QLineEdit* edit() const { return edit_; }
    QLabel* label() const { return label_; }

  private:
    QLabel* label_;
    QLineEdit* edit_;
};

} // namespace zr90
