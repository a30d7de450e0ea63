#include "gui/ButtonAccessibility.h"

#include "gui/Mnemonic.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QRadioButton>
#include <QToolButton>

namespace zr90 {

namespace {

QAccessible::Role roleOf(const QAbstractButton* b) {
    if (qobject_cast<const QCheckBox*>(b))
        return QAccessible::CheckBox;
    if (qobject_cast<const QRadioButton*>(b))
        return QAccessible::RadioButton;
    return QAccessible::Button;
}

class AccessibleButton : public QAccessibleWidget {
  public:
    explicit AccessibleButton(QAbstractButton* b) : QAccessibleWidget(b, roleOf(b)) {}

    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }

    QString text(QAccessible::Text t) const override {
        QString s = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && s.isEmpty())
            s = plainCaption(button()->text());
        // A caption emptied after the window was named (a presenter copy without a note).
        if (t == QAccessible::Name && s.isEmpty())
            s = button()->objectName();
        return s;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (button()->isCheckable()) {
            s.checkable = true;
            s.checked = button()->isChecked();
        }
        s.pressed = button()->isDown();
        return s;
    }

    QStringList actionNames() const override {
        QStringList names{pressAction()};
        if (button()->isCheckable())
            names << toggleAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override {
        if (name != pressAction() && name != toggleAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        // The click runs from the event loop, after the call has returned: a handler that opens
        // a modal dialog would otherwise hold the caller's reply until the dialog closes, and
        // over AT-SPI the screen reader's call fails on its time-out.
        QAbstractButton* b = button();
        QMetaObject::invokeMethod(
            b,
            [b] {
                if (!b->isEnabled())
                    return;
                auto* tool = qobject_cast<QToolButton*>(b);
                if (tool && tool->menu() && tool->popupMode() == QToolButton::InstantPopup)
                    tool->showMenu();
                else
                    b->click();
            },
            Qt::QueuedConnection);
    }
};

QAccessibleInterface* buttonInterface(const QString&, QObject* object) {
    if (auto* b = qobject_cast<QAbstractButton*>(object))
        return new AccessibleButton(b);
    return nullptr;
}

} // namespace

void installButtonAccessibility() {
    QAccessible::installFactory(buttonInterface);
}

} // namespace zr90
