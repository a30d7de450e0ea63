#include "main/ui/TForm6.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace zr90 {

TForm6::TForm6(QWidget* parent) : QDialog(parent) {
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

void TForm6::CheckBox1Click() {}

} // namespace zr90
