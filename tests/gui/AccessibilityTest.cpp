/*
 * Checks the accessibility and keyboard helpers for Qt widgets. Buttons answer
 * assistive-technology press and toggle actions with a click delivered later from the event loop.
 * Controls without text are given their object name as the accessible name. A keyboard shortcut
 * clicks only an enabled button and is shown in the button's tip. Qt's standard dialog buttons are
 * translated into the chosen language.
 */
#include "gui/AccessibleNames.h"
#include "gui/ButtonAccessibility.h"
#include "gui/ButtonShortcut.h"
#include "gui/QtTranslations.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QTranslator>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace zr90;

namespace {

// Handlers that listen to clicks only run when assistive technology presses or toggles the
// control, and run once.
TEST(ButtonAccessibility, pressAndToggleActionsAreClicks) {
    // Installed before any interface is queried below, which the checks on name and actions depend
    // on.
    installButtonAccessibility();
    QWidget window;
    auto* box = new QCheckBox("rzeczywisty czas pomiaru", &window);
    auto* tool = new QToolButton(&window);
    tool->setText("Options..");
    tool->setCheckable(true);
    auto* push = new QPushButton("Cancel", &window);
    // Covers a check box, a checkable tool button and a plain push button, so both the toggle and
    // the press path run.
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(box),
                               static_cast<QAbstractButton*>(tool),
                               static_cast<QAbstractButton*>(push)}) {
        int clicks = 0;
        QObject::connect(b, &QAbstractButton::clicked, [&] { ++clicks; });
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(b);
        ASSERT_NE(iface, nullptr);
        QAccessibleActionInterface* actions = iface->actionInterface();
        ASSERT_NE(actions, nullptr);
        EXPECT_EQ(iface->text(QAccessible::Name), b->text());
        // Checkable buttons offer the toggle action and the others offer press.
        const QString action = b->isCheckable() ? QAccessibleActionInterface::toggleAction()
                                                : QAccessibleActionInterface::pressAction();
        actions->doAction(action);
        // The action only posts the click, so nothing runs until the event loop turns.
        EXPECT_EQ(clicks, 0) << "the caller gets its reply before a handler can open a dialog";
        QCoreApplication::processEvents();
        EXPECT_EQ(clicks, 1) << b->text().toStdString() << ": the click follows at once";
        // One toggle leaves a checkable button checked, while a push button stays unchecked.
        EXPECT_EQ(b->isChecked(), b->isCheckable());
        if (b->isCheckable()) {
            EXPECT_TRUE(iface->state().checked);
        }
        // After disabling, the same action must not produce a second click.
        b->setEnabled(false);
        actions->doAction(action);
        QCoreApplication::processEvents();
        EXPECT_EQ(clicks, 1) << "a disabled control does nothing";
    }
}

TEST(AccessibleNames, controlsWithoutTextAreNamedAfterTheirObjectName) {
    QWidget window;
    window.setObjectName("Form1");
    auto* edit = new QLineEdit(&window);
    edit->setObjectName("Edit11");
    auto* button = new QPushButton("Connected", &window);
    button->setObjectName("Button5");
    auto* icon = new QToolButton(&window);
    icon->setObjectName("ToolButton12");
    auto* named = new QLineEdit(&window);
    named->setObjectName("Edit2");
    named->setAccessibleName("File name");
    // A named control keeps its name, a button with a caption stays unnamed because the caption
    // speaks for it, and the window itself gets its object name.
    nameControlsForAccessibility(&window);
    EXPECT_EQ(edit->accessibleName(), "Edit11");
    EXPECT_EQ(icon->accessibleName(), "ToolButton12");
    EXPECT_EQ(button->accessibleName(), "") << "its caption names it";
    EXPECT_EQ(named->accessibleName(), "File name");
    EXPECT_EQ(window.accessibleName(), "Form1");
}

TEST(ButtonShortcut, theKeyClicksTheEnabledButtonAndIsNamedInItsTip) {
    QWidget window;
    auto* start = new QPushButton("START", &window);
    start->setObjectName("BitBtn1");
    start->setToolTip("Start/STOP measurement..");
    auto* records = new QPushButton("Records", &window);
    records->setObjectName("BitBtn2");
    int clicks = 0;
    QObject::connect(start, &QAbstractButton::clicked, [&] { ++clicks; });
    addButtonShortcut(&window, start, QKeySequence(Qt::ALT | Qt::Key_S));
    addButtonShortcut(&window, records, QKeySequence(Qt::ALT | Qt::Key_R));
    // The key is appended to an existing tip; a button without a tip gets its caption followed by
    // the key.
    EXPECT_EQ(start->toolTip(), "Start/STOP measurement.. (Alt+S)");
    EXPECT_EQ(records->toolTip(), "Records (Alt+R)") << "without a hint the caption leads";

    // The shortcut object is named after the button's object name with "Shortcut" added, which is
    // how it is found here.
    auto* key = window.findChild<QShortcut*>("BitBtn1Shortcut");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->key(), QKeySequence(Qt::ALT | Qt::Key_S));
    // Emitting `activated` directly stands for pressing the key.
    emit key->activated();
    EXPECT_EQ(clicks, 1);
    start->setEnabled(false);
    emit key->activated();
    EXPECT_EQ(clicks, 1) << "a disabled button is not clicked";
}

// Qt's own buttons speak the user's language: in Polish "Nowy pomiar?" offers "Tak" and "Nie".
TEST(QtTranslations, standardButtonsFollowTheLanguage) {
    // Returns true only when the Qt translations for the locale were found and installed.
    ASSERT_TRUE(installQtTranslations(*QCoreApplication::instance(), QLocale(QLocale::Polish)));
    QMessageBox box(QMessageBox::Question, "VastelMP", "Nowy pomiar?",
                    QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove('&'), "Tak");
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove('&'), "Nie");
    // The translators are removed and deleted so that later tests see the untranslated buttons.
    for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    // An unknown locale has no translations and reports false.
    EXPECT_FALSE(installQtTranslations(*QCoreApplication::instance(), QLocale("xx_XX")));
}

} // namespace
