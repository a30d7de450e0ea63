#pragma once
// Keys for the main commands of a window: the key clicks the button (only while the button is
// enabled, as a mouse click would) from anywhere in the window, and the button's tool tip tells
// the key after its hint.

#include <QKeySequence>

class QAbstractButton;
class QWidget;

namespace zr90 {

void addButtonShortcut(QWidget* window, QAbstractButton* button, const QKeySequence& key);

} // namespace zr90
