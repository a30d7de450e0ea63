/*
 * Builds the properties dialog from a caption label, a bold name label, a service check box and a
 * read-only memo, and afterwards looks each one up again by the object name given here instead of
 * keeping pointers. Callers fill it with setDescription and open it with showMeasureProperties;
 * ticking the box emits serviceChecked, and addService reports the box's state to whoever rebuilds
 * the description.
 */
#include "main/ui/TForm6.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace zr90 {

TForm6::TForm6(QWidget* parent) : QDialog(parent) {
    // The object names set in this constructor are what every later findChild lookup depends on;
    // with a different name the lookup returns null.
    setObjectName("Form6");
    setWindowTitle("Measure properties");
    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    auto* caption = new QLabel("Nazwa pliku:", this);
    caption->setObjectName("Label2");
    head->addWidget(caption);
    auto* name = new QLabel(".............", this);
    name->setObjectName("Label1");
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    // Stretch factor 1 gives the name label all spare width, which keeps the check box at the
    // right edge.
    head->addWidget(name, 1);
    auto* service = new QCheckBox("Dołącz serwis..", this);
    service->setObjectName("CheckBox1");
    head->addWidget(service);
    layout->addLayout(head);
    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName("Memo1");
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(memo, 1);
    resize(660, 442);
    connect(service, &QCheckBox::clicked, this, &TForm6::CheckBox1Click);
}

void TForm6::showMeasureProperties() {
    setWindowTitle("Measure properties");
    // The caption typed in the constructor is replaced at each showing, together with making the
    // check box visible.
    findChild<QLabel*>("Label2")->setText("File name:");
    findChild<QCheckBox*>("CheckBox1")->setVisible(true);
    show();
}

void TForm6::setDescription(const QString& name, const std::vector<std::string>& lines) {
    findChild<QLabel*>("Label1")->setText(name);
    auto* memo = findChild<QPlainTextEdit*>("Memo1");
    QStringList text;
    for (const auto& line : lines)
        text << QString::fromStdString(line);
    memo->setPlainText(text.join('\n'));
}

bool TForm6::addService() const {
    return findChild<QCheckBox*>("CheckBox1")->isChecked();
}

void TForm6::CheckBox1Click() {
    // Only a click that leaves the box checked emits; unticking it emits nothing.
    if (addService())
        emit serviceChecked();
}

} // namespace zr90
