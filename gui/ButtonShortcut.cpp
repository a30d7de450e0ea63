/*
 * Binds a key to a button for the whole window and appends the key, in the platform's notation, to
 * the button's tool tip.
 */
#include "gui/ButtonShortcut.h"

#include "gui/Mnemonic.h"

#include <QAbstractButton>
#include <QShortcut>

namespace zr90 {

void addButtonShortcut(QWidget* window, QAbstractButton* button, const QKeySequence& key) {
    auto* shortcut = new QShortcut(key, window);
    shortcut->setObjectName(button->objectName() + "Shortcut");
    QObject::connect(shortcut, &QShortcut::activated, button, [button] {
        if (button->isEnabled())
            button->click();
    });
    // Without a tool tip, plainCaption of the button's text becomes the hint.
    const QString hint =
        button->toolTip().isEmpty() ? plainCaption(button->text()) : button->toolTip();
    button->setToolTip(hint + " (" + key.toString(QKeySequence::NativeText) + ")");
}

} // namespace zr90
