#pragma once
// An up-down beside a number edit (its associate): two arrow buttons that step a position
// inside a range and write it into the edit. A position set from outside the range is brought
// into it. Typing into the edit moves the position without rewriting the text.

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace zr90 {

class UpDown : public QWidget {
    Q_OBJECT
  public:
    explicit UpDown(QWidget* parent = nullptr);

    void setRange(int minimum, int maximum);
    void setIncrement(int increment) { increment_ = increment; }
    void setAssociate(QLineEdit* edit);

    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    int position() const { return position_; }
    QLineEdit* associate() const { return associate_; }

    // Brings the value into the range, shows it in the edit and reports positionChanged.
    void setPosition(int value);

    // One step as the arrow buttons take it (+1 up, -1 down); reports clicked as well.
    void step(int direction);

  signals:
    void positionChanged(int position);
    void clicked(int position); // an arrow button was pressed

  private:
    void associateEdited(const QString& text);

    QToolButton* up_;
    QToolButton* down_;
    QLineEdit* associate_ = nullptr;
    int minimum_ = 0;
    int maximum_ = 100;
    int increment_ = 1;
    int position_ = 0;
    bool writing_ = false;
};

} // namespace zr90
