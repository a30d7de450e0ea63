/*
 * Builds the modal About dialog: a title in bold, four points larger than the dialog font, a
 * word-wrapped line describing the program, and an OK button that closes it by accepting.
 */
#include "main/ui/TForm4.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zr90 {

TForm4::TForm4(QWidget* parent) : QDialog(parent) {
    setObjectName("Form4");
    setWindowTitle("About");
    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel("KOVA VastelMP 2013", this);
    name->setObjectName("Label1");
    QFont bold = name->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    name->setFont(bold);
    layout->addWidget(name);
    auto* what = new QLabel("Measurement, recording and analysis for the ZR90 measurement "
                            "systems.",
                            this);
    what->setObjectName("Label2");
    what->setWordWrap(true);
    layout->addWidget(what);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("BitBtn1");
    // As the default button, OK also answers the Enter key, so the dialog returns Accepted either
    // way.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
    setModal(true);
    resize(380, 160);
}

} // namespace zr90
