/*
 * Walks a window and every descendant widget, and gives each one that has no accessible name, a
 * non-empty object name and no visible caption of its own that object name.
 */
#include "gui/AccessibleNames.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace zr90 {

namespace {

bool hasVisibleText(const QWidget* w) {
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return !b->text().isEmpty();
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return !l->text().isEmpty();
    if (const auto* g = qobject_cast<const QGroupBox*>(w))
        return !g->title().isEmpty();
    return false;
}

void name(QWidget* w) {
    // A name already set is never overwritten, and a widget without an object name stays unnamed.
    if (w->accessibleName().isEmpty() && !w->objectName().isEmpty() && !hasVisibleText(w))
        w->setAccessibleName(w->objectName());
}

} // namespace

void nameControlsForAccessibility(QWidget* window) {
    name(window);
    for (QWidget* w : window->findChildren<QWidget*>())
        name(w);
}

} // namespace zr90
