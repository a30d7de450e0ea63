#pragma once
// The bar beside a docked panel: dragging it changes the panel's width (or height) the way the
// panels of the main window are sized, by a fixed size of the panel itself, so the size the
// configuration stores is exactly the size the panel has.

#include <QWidget>

namespace zr90 {

class PanelSplitter : public QWidget {
    Q_OBJECT
  public:
    // `panel` grows when the bar is dragged right (or down for Qt::Vertical), never below
    // `minimum` pixels.
    PanelSplitter(QWidget* panel, Qt::Orientation orientation, int minimum,
                  QWidget* parent = nullptr);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    int along(const QPointF& p) const;

    QWidget* panel_;
    Qt::Orientation orientation_;
    int minimum_;
    int pressAt_ = 0;
    int sizeAtPress_ = 0;
    bool dragging_ = false;
};

// The size a panel was given (its fixed width or height).
int panelWidth(const QWidget* panel);
int panelHeight(const QWidget* panel);

} // namespace zr90
