#pragma once
// A large read-only number field that never hides a character of its value: the font shrinks
// until the whole text fits; below the smallest readable size it shows an overflow mark (and
// the value as its tool tip) instead of a cut number. text() is always the whole value.

#include <QLineEdit>

namespace zr90 {

class ValueDisplay : public QLineEdit {
    Q_OBJECT
  public:
    // Shown when the value does not fit even at the smallest size.
    static constexpr const char* kOverflowMark = "###";

    explicit ValueDisplay(QWidget* parent = nullptr);

    // The size of the font when the value fits (its pixel size) and the smallest readable one.
    void setPixelSizes(int largest, int smallest);

    // What is drawn now: the pixel size, or nullopt when the overflow mark is shown.
    std::optional<int> shownPixelSize() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QRect textArea() const;
    void followText();

    int largest_ = 37;
    int smallest_ = 10;
};

} // namespace zr90
