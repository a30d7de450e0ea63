#pragma once
// The Alt keys a window offers, as the user meets them: for the controls shown together (every
// page of every tab widget in turn), the underlined letters of buttons, tabs, menu titles and
// labels, and the keys of shortcuts and actions. A key taken twice among them makes Qt fire
// none of its owners.

#include "gui/Mnemonic.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zr90::test {

inline bool isAltKey(const QKeySequence& key) {
    return !key.isEmpty() && key[0].keyboardModifiers() == Qt::AltModifier;
}

// Alt key -> the controls that take it, for what the window shows now.
inline std::map<QString, QStringList> altKeysShown(QWidget* window) {
    std::map<QString, QStringList> keys;
    auto add = [&](const QKeySequence& key, const QString& owner) {
        if (isAltKey(key))
            keys[key.toString()] << owner;
    };
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(window))
            add(mnemonicKey(b->text()), b->objectName());
    for (QLabel* l : window->findChildren<QLabel*>())
        if (l->buddy() && l->isVisibleTo(window))
            add(mnemonicKey(l->text()), l->objectName());
    for (QTabBar* bar : window->findChildren<QTabBar*>())
        if (bar->isVisibleTo(window))
            for (int i = 0; i < bar->count(); ++i)
                if (bar->isTabVisible(i))
                    add(mnemonicKey(bar->tabText(i)), bar->parent()->objectName() + " tab " +
                                                          plainCaption(bar->tabText(i)));
    for (QMenuBar* menus : window->findChildren<QMenuBar*>())
        if (menus->isVisibleTo(window))
            for (QAction* a : menus->actions())
                if (a->isVisible())
                    add(mnemonicKey(a->text()), "menu " + plainCaption(a->text()));
    for (QShortcut* s : window->findChildren<QShortcut*>())
        if (s->isEnabled())
            add(s->key(), s->objectName());
    for (QAction* a : window->findChildren<QAction*>())
        for (const QKeySequence& key : a->shortcuts())
            add(key, a->objectName());
    return keys;
}

// Every Alt key taken twice, page by page: "Alt+S: BitBtn1, ToolButton72".
inline std::vector<std::string> altKeyClashes(QWidget* window) {
    std::vector<std::string> clashes;
    auto check = [&](const QString& where) {
        for (const auto& [key, owners] : altKeysShown(window))
            if (owners.size() > 1)
                clashes.push_back((where + " " + key + ": " + owners.join(", ")).toStdString());
    };
    check("as opened,");
    for (QTabWidget* pages : window->findChildren<QTabWidget*>()) {
        const int shown = pages->currentIndex();
        for (int i = 0; i < pages->count(); ++i) {
            // A page the window hides today (a service page) is checked as it would show.
            const bool hidden = !pages->isTabVisible(i);
            pages->setTabVisible(i, true);
            pages->setCurrentIndex(i);
            check(pages->objectName() + " on " + plainCaption(pages->tabText(i)) + ",");
            pages->setTabVisible(i, !hidden);
        }
        pages->setCurrentIndex(shown);
    }
    return clashes;
}

// Shows the window and waits (bounded) until it is the active one, as keys need.
inline bool showActive(QWidget* window) {
    window->show();
    window->activateWindow();
    QElapsedTimer clock;
    clock.start();
    while (QApplication::activeWindow() != window && clock.elapsed() < 5000) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
    return QApplication::activeWindow() == window;
}

// A key pressed and released on the window's focus, shortcuts first, as the keyboard does.
inline void pressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &release);
}

// Events are processed until `done` holds or the limit passes.
inline bool waitUntil(const std::function<bool()>& done, int limitMs = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < limitMs) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
    return done();
}

} // namespace zr90::test
