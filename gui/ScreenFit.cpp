/*
 * Keeps top-level windows inside the screen's available area. fittedToArea does the plain
 * geometry: it cuts a rectangle to the area's size and then shifts it in. keepWithinScreen
 * measures the window system's frame, or estimates it before the window is shown, and fits the
 * outer rectangle through fittedToArea. It then resizes the inside and moves the frame, and only
 * where they changed.
 */
#include "gui/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace zr90 {

QRect fittedToArea(const QRect& wanted, const QRect& available) {
    if (available.isEmpty())
        return wanted;
    // The size is cut first, so the moves below can always bring the whole rectangle in; for
    // example, wanted 0,0 1200x900 in 0,0 1024x768 gives 0,0 1024x768.
    QRect r(wanted.topLeft(), QSize(std::min(wanted.width(), available.width()),
                                    std::min(wanted.height(), available.height())));
    // For example, wanted 900,100 400x300 in 0,0 1024x768 has right 1299 > 1023, so moveRight puts
    // its left at 624.
    if (r.right() > available.right())
        r.moveRight(available.right());
    if (r.bottom() > available.bottom())
        r.moveBottom(available.bottom());
    if (r.left() < available.left())
        r.moveLeft(available.left());
    if (r.top() < available.top())
        r.moveTop(available.top());
    return r;
}

void keepWithinScreen(QWidget* window) {
    QScreen* screen = QGuiApplication::screenAt(window->geometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame a window manager adds: measured once the window is shown, estimated before.
    const QRect inner = window->geometry();
    const QRect outer = window->frameGeometry();
    QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                   outer.right() - inner.right(), outer.bottom() - inner.bottom());
    // A hidden window, or one whose frame still measures zero, takes the style's frame width on
    // all sides plus the title bar height on top instead.
    if (!window->isVisible() || frame.isNull()) {
        const int border = window->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        frame = QMargins(border, window->style()->pixelMetric(QStyle::PM_TitleBarHeight) + border,
                         border, border);
    }
    // move() places the frame, resize() the inside.
    const QRect fitted =
        fittedToArea(QRect(window->pos(), inner.size().grownBy(frame)), screen->availableGeometry());
    // The inside size is the fitted outer size less the frame, so frame and inside together never
    // exceed the available area.
    const QSize size = fitted.size().shrunkBy(frame);
    if (size != inner.size())
        window->resize(size);
    if (fitted.topLeft() != window->pos())
        window->move(fitted.topLeft());
}

} // namespace zr90
