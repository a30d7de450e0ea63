#pragma once
// The application object of a windowed program: an error that escapes an event handler is shown
// in a box with the program's title and the program goes on.

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include <exception>

namespace zr90 {

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv, QString title)
        : QApplication(argc, argv), title_(std::move(title)) {}

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            QMessageBox::critical(nullptr, title_, e.what());
        } catch (...) {
            QMessageBox::critical(nullptr, title_, "Unknown error");
        }
        return false;
    }

private:
    QString title_;
};

} // namespace zr90
