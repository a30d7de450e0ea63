/*
 * Provides the two message outlets: lines on standard error, or a modal warning box that also logs
 * to standard error and closes itself once its abandon check turns true.
 */
#include "MessageSinks.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zr90 {

bool displayAvailable() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    // A platform name starting with "offscreen" means no display even when DISPLAY is set, and an
    // empty variable counts as unset.
    if (platform && std::strncmp(platform, "offscreen", 9) == 0)
        return false;
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

void StderrMessageSink::show(const std::string& text, const std::string& caption) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
}

BoxMessageSink::BoxMessageSink(int& argc, char** argv, std::function<bool()> abandon)
    : argc_(argc), argv_(argv), abandon_(std::move(abandon)) {}

BoxMessageSink::~BoxMessageSink() = default;

void BoxMessageSink::show(const std::string& text, const std::string& caption) {
    // Also on standard error, for a log of what the process reported.
    StderrMessageSink().show(text, caption);
    // Made once, at the first box, and kept for later ones; argc_ is a reference because
    // QApplication keeps hold of argc for its whole life.
    if (!app_) {
        app_ = std::make_unique<QApplication>(argc_, argv_);
        // The acquisition belongs to VastelMP's measurement: its boxes carry VastelMP's icon
        // from the installed icon theme.
        QApplication::setWindowIcon(QIcon::fromTheme("VastelMP"));
    }
    QMessageBox box(QMessageBox::Warning, QString::fromStdString(caption),
                    QString::fromStdString(text), QMessageBox::Ok);
    QTimer watch;
    // The check runs every 200 ms, and reject ends exec just as a click on OK would.
    QObject::connect(&watch, &QTimer::timeout, &box, [&] {
        if (abandon_ && abandon_())
            box.reject();
    });
    watch.start(200);
    box.exec();
}

} // namespace zr90
