#include "main/ui/TForm5.h"

#include "main/ui/FormTimer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zr90 {

TForm5::TForm5(QWidget* parent) : QDialog(parent) {
    setObjectName("Form5");
    setWindowTitle("Taring of sensors.");
    setFont(QFont("Tahoma"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* status = new QVBoxLayout;
    status->addWidget(new QLabel("Status:", this));
    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName("Memo1");
    memo->setReadOnly(true);
    memo->setMaximumHeight(70);
    status->addWidget(memo);
    top->addLayout(status, 1);
    auto* buttons = new QVBoxLayout;
    auto add = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        buttons->addWidget(b);
        return b;
    };
    QPushButton* tare = add("Button4", "Taring of sensors !");
    QPushButton* zero = add("Button3", "Set zero");
    QPushButton* standard = add("Button2", "Set default");
    QPushButton* ok = add("BitBtn2", "OK");
    top->addLayout(buttons);
    layout->addLayout(top);
    auto* list = new QListWidget(this);
    list->setObjectName("CheckListBox1");
    list->setFont(QFont("Courier New"));
    layout->addWidget(list, 1);
    resize(625, 250);

    timer1_ = new FormTimer("Timer1", 500, false, this);
    connect(timer1_, &QTimer::timeout, this, &TForm5::Timer1Timer);
    connect(list, &QListWidget::itemChanged, this, &TForm5::CheckListBox1ClickCheck);
    connect(tare, &QPushButton::clicked, this, &TForm5::Button4Click);
    connect(zero, &QPushButton::clicked, this, &TForm5::Button3Click);
    connect(standard, &QPushButton::clicked, this, &TForm5::Button2Click);
    connect(ok, &QPushButton::clicked, this, &TForm5::BitBtn2Click);
}

void TForm5::CheckListBox1ClickCheck() {}
void TForm5::Button4Click() {}
void TForm5::Button3Click() {}
void TForm5::Button2Click() {}
void TForm5::Timer1Timer() {}

void TForm5::BitBtn2Click() {
    timer1_->setEnabled(false);
    accept();
}

} // namespace zr90
