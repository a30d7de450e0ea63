/*
 * Stacks the caption over the edit with no margins and one pixel between them; the edit, the label
 * and the box are all named from name.
 */
#include "gui/LabeledEdit.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zr90 {

LabeledEdit::LabeledEdit(const char* name, const QString& caption, const QString& text,
                         QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    label_ = new QLabel(caption, this);
    label_->setObjectName(QString(name) + "Label");
    edit_ = new QLineEdit(text, this);
    edit_->setObjectName(name);
    // The buddy lets a mnemonic in the caption focus the edit.
    label_->setBuddy(edit_);
    layout->addWidget(label_);
    layout->addWidget(edit_);
    setObjectName(QString(name) + "Box");
}

} // namespace zr90
