/*
 * Implements the up-down control: its two auto-repeating buttons call step, which goes through
 * setPosition to clamp, write the associate's text and signal. Text typed into the associate comes
 * back through associateEdited, and the writing_ flag keeps the control's own writes from being
 * read back as edits.
 */
#include "gui/UpDown.h"

#include "core/NumberFormat.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zr90 {

UpDown::UpDown(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_ = new QToolButton(this);
    down_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) {
        b->setAutoRepeat(true);
        b->setFixedSize(16, 11);
        layout->addWidget(b);
    }
    connect(up_, &QToolButton::clicked, this, [this] { step(+1); });
    connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void UpDown::setRange(int minimum, int maximum) {
    minimum_ = minimum;
    // A maximum below the minimum is raised to it, so std::clamp never gets an inverted range.
    maximum_ = std::max(minimum, maximum);
    // Only a position left outside the new range is rewritten; setPosition clamps it, updates the
    // edit and emits positionChanged.
    if (position_ < minimum_ || position_ > maximum_)
        setPosition(position_);
}

void UpDown::setAssociate(QLineEdit* edit) {
    associate_ = edit;
    connect(edit, &QLineEdit::textChanged, this, &UpDown::associateEdited);
}

void UpDown::setPosition(int value) {
    position_ = std::clamp(value, minimum_, maximum_);
    if (associate_) {
        writing_ = true;
        associate_->setText(QString::number(position_));
        writing_ = false;
    }
    emit positionChanged(position_);
}

void UpDown::step(int direction) {
    if (!isEnabled())
        return;
    setPosition(position_ + (direction >= 0 ? increment_ : -increment_));
    emit clicked(position_);
}

void UpDown::associateEdited(const QString& text) {
    if (writing_)
        return;
    // Unreadable text leaves the position as it was. In range 0..100, typing 250 sets position
    // 100, but the text still shows 250 and no signal is sent.
    if (auto value = parseInt(text.toStdString()))
        position_ = std::clamp(*value, minimum_, maximum_);
}

} // namespace zr90
