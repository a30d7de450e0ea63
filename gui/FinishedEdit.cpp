#include "gui/FinishedEdit.h"

#include "core/NumberFormat.h"

#include <QLineEdit>

namespace zr90 {

FinishedEdit* FinishedEdit::attach(QLineEdit* edit, Handler handler, Accepts accepts) {
    return new FinishedEdit(edit, std::move(handler), std::move(accepts));
}

bool FinishedEdit::isInteger(const QString& text) {
    return parseInt(text.toStdString()).has_value();
}

bool FinishedEdit::isDecimal(const QString& text) {
    return parseDouble(text.toStdString()).has_value();
}

FinishedEdit::FinishedEdit(QLineEdit* edit, Handler handler, Accepts accepts)
    : QObject(edit), edit_(edit), handler_(std::move(handler)), accepts_(std::move(accepts)) {
    if (accepts_(edit->text()))
        lastAccepted_ = edit->text();
    connect(edit, &QLineEdit::textChanged, this, &FinishedEdit::changed);
    connect(edit, &QLineEdit::editingFinished, this, &FinishedEdit::finished);
}

void FinishedEdit::changed(const QString& text) {
    // Typed text waits for the end of the editing; a text the program sets is handled now.
    if (edit_->isModified())
        return;
    handler_();
    if (accepts_(text))
        lastAccepted_ = text;
}

void FinishedEdit::finished() {
    // The handler's message box takes the focus, which finishes the editing a second time.
    if (finishing_ || !edit_->isModified())
        return;
    finishing_ = true;
    edit_->setModified(false);
    const QString text = edit_->text();
    handler_();
    if (accepts_(text))
        lastAccepted_ = text;
    else
        edit_->setText(lastAccepted_); // handled as a text the program sets
    finishing_ = false;
}

} // namespace zr90
