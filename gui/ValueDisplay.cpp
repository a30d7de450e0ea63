/*
 * Paints a read-only line edit's text by hand at the largest pixel size that fits its content
 * area. shownPixelSize lets fittingPixelSize pick a size between largest_ and smallest_.
 * followText runs on every text change and resize and sets the tool tip when nothing fits.
 * paintEvent draws either the value or the overflow mark.
 */
#include "gui/ValueDisplay.h"

#include "gui/FontFit.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace zr90 {

ValueDisplay::ValueDisplay(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    setFrame(false);
    setFocusPolicy(Qt::NoFocus);
    // Applies the default sizes at once, so the font starts at the largest pixel size.
    setPixelSizes(largest_, smallest_);
    connect(this, &QLineEdit::textChanged, this, &ValueDisplay::followText);
}

void ValueDisplay::setPixelSizes(int largest, int smallest) {
    largest_ = largest;
    smallest_ = smallest;
    QFont f = font();
    f.setPixelSize(largest_);
    setFont(f);
    update();
}

QRect ValueDisplay::textArea() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    // Two pixels stay free at each side inside the style's content rectangle.
    return style()->subElementRect(QStyle::SE_LineEditContents, &option, this).adjusted(2, 0, -2, 0);
}

std::optional<int> ValueDisplay::shownPixelSize() const {
    const QString value = text();
    // An empty value always fits, at the largest size.
    if (value.isEmpty())
        return largest_;
    QFont f = font();
    // The lambda measures the text's width at a candidate size; an empty result from
    // fittingPixelSize is what switches on the overflow mark.
    return fittingPixelSize(
        [&](int size) {
            f.setPixelSize(size);
            return QFontMetrics(f).horizontalAdvance(value);
        },
        textArea().width(), largest_, smallest_);
}

void ValueDisplay::followText() {
    // The tool tip carries the value only while the overflow mark hides it.
    setToolTip(shownPixelSize() ? QString() : text());
    update();
}

void ValueDisplay::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    followText();
}

void ValueDisplay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    const std::optional<int> size = shownPixelSize();
    QFont f = font();
    // The mark is drawn at half the largest size, but not below the smallest; 37 and 10 give 18.
    // When smallest is 0 or less, the mark keeps the largest size.
    f.setPixelSize(size.value_or(smallest_ > 0 ? std::max(smallest_, largest_ / 2) : largest_));
    painter.setFont(f);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   QPalette::Text));
    painter.drawText(textArea(), Qt::AlignLeft | Qt::AlignVCenter,
                     size ? text() : QString(kOverflowMark));
}

} // namespace zr90
