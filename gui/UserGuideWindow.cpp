/*
 * Builds the non-modal user guide dialog from the Markdown compiled into the resources.
 * installUserGuide makes it a child of a window and adds an F1 action whose trigger calls present.
 * The About button only re-emits aboutRequested for the owner to handle.
 */
#include "gui/UserGuideWindow.h"

#include <QAction>
#include <QFile>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace zr90 {

QString UserGuideWindow::markdown() {
    QFile file(QStringLiteral(":/docs/user-guide.md"));
    // A missing resource gives an empty string, so the browser opens blank instead of failing.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

UserGuideWindow::UserGuideWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("UserGuide");
    setWindowTitle("User guide");
    // Non-modal, so the guide can stay open while the rest of the program is used.
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName("GuideBrowser");
    // Links inside the guide move within it; others open in the desktop's browser.
    browser_->setOpenExternalLinks(true);
    browser_->setMarkdown(markdown());
    layout->addWidget(browser_);

    auto* buttons = new QHBoxLayout;
    auto* about = new QPushButton("About", this);
    about->setObjectName("GuideAbout");
    connect(about, &QPushButton::clicked, this, &UserGuideWindow::aboutRequested);
    auto* close = new QPushButton("Close", this);
    close->setObjectName("GuideClose");
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    buttons->addWidget(about);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(760, 640);
}

void UserGuideWindow::present() {
    show();
    raise();
    // If the guide is already open but covered, show alone would leave it behind; raise and
    // activateWindow bring it to the front.
    activateWindow();
}

UserGuideWindow* installUserGuide(QWidget* window) {
    auto* guide = new UserGuideWindow(window);
    auto* f1 = new QAction("User guide", window);
    f1->setObjectName("UserGuide1");
    f1->setShortcut(QKeySequence(Qt::Key_F1));
    // Because the action is added to the window itself, this context fires F1 whenever any widget
    // of that window has the focus.
    f1->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(f1, &QAction::triggered, guide, &UserGuideWindow::present);
    window->addAction(f1);
    guide->setOpenAction(f1);
    return guide;
}

} // namespace zr90
