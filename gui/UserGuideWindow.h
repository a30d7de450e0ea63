#pragma once
// The user guide shipped inside the programs (Markdown), in a window of its own that stays open
// beside the program. Its "About" button leads to the program's About window.

#include <QDialog>

class QAction;
class QTextBrowser;
class QWidget;

namespace zr90 {

class UserGuideWindow : public QDialog {
    Q_OBJECT
  public:
    explicit UserGuideWindow(QWidget* parent = nullptr);

    // The guide's Markdown as shipped; empty if the programs were built without it.
    static QString markdown();

    // Shows the window (again) and brings it to the front.
    void present();

    QAction* openAction() const { return openAction_; }
    void setOpenAction(QAction* action) { openAction_ = action; }

  signals:
    void aboutRequested();

  private:
    QTextBrowser* browser_;
    QAction* openAction_ = nullptr;
};

// Gives `window` its user guide: a guide window and the action "User guide" (F1) that shows
// it, added to `window` so that F1 works wherever the focus is in it; a menu may add the same
// action (UserGuideWindow::openAction()).
UserGuideWindow* installUserGuide(QWidget* window);

} // namespace zr90
