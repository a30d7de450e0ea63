/*
 * A thin bar that resizes the panel next to it by dragging. A press records where the pointer is
 * along the bar's axis and the panel's current fixed size. Each move sets the panel's fixed size
 * to that size plus the distance moved, never below the minimum, and a release ends the drag.
 * Sizes are read back as the panel's minimum size, which a fixed size sets.
 */
#include "presenter/ui/PanelSplitter.h"

#include <QMouseEvent>

#include <algorithm>

namespace zr90 {

PanelSplitter::PanelSplitter(QWidget* panel, Qt::Orientation orientation, int minimum,
                             QWidget* parent)
    : QWidget(parent), panel_(panel), orientation_(orientation), minimum_(minimum) {
    if (orientation_ == Qt::Horizontal) {
        setFixedWidth(4);
        setCursor(Qt::SplitHCursor);
    } else {
        setFixedHeight(4);
        setCursor(Qt::SplitVCursor);
    }
}

int PanelSplitter::along(const QPointF& p) const {
    return static_cast<int>(orientation_ == Qt::Horizontal ? p.x() : p.y());
}

void PanelSplitter::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    dragging_ = true;
    // Global coordinates keep the offset right while the bar itself moves with the panel it
    // resizes.
    pressAt_ = along(event->globalPosition());
    sizeAtPress_ = orientation_ == Qt::Horizontal ? panelWidth(panel_) : panelHeight(panel_);
}

void PanelSplitter::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_)
        return;
    // E.g. a 200 px panel dragged 30 px left becomes 170 px; a longer drag stops at minimum_.
    const int size = std::max(minimum_, sizeAtPress_ + along(event->globalPosition()) - pressAt_);
    if (orientation_ == Qt::Horizontal)
        panel_->setFixedWidth(size);
    else
        panel_->setFixedHeight(size);
}

void PanelSplitter::mouseReleaseEvent(QMouseEvent*) {
    dragging_ = false;
}

int panelWidth(const QWidget* panel) {
    return panel->minimumWidth();
}
int panelHeight(const QWidget* panel) {
    return panel->minimumHeight();
}

} // namespace zr90
