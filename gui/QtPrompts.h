#pragma once
// The Prompts of a running program: message boxes and the standard dialogs.

#include "gui/Prompts.h"

#include <QString>

class QWidget;

namespace zr90 {

class QtPrompts : public Prompts {
public:
    explicit QtPrompts(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    void message(const std::string& text, const std::string& caption, Icon icon) override;
    Button ask(const std::string& text, const std::string& caption, Buttons buttons,
               Icon icon) override;
    std::optional<std::string> openFile(const FileDialogRequest& request) override;
    std::optional<std::string> saveFile(const FileDialogRequest& request) override;
    std::optional<std::string> chooseDirectory(const std::string& title,
                                               const std::string& start) override;
    std::optional<std::uint32_t> chooseColor(std::uint32_t initial) override;

    // "*.buf file|*.buf|All file *.*|*.*" as a Qt name filter list.
    static QString qtFilter(const std::string& filter);

private:
    QWidget* parent_;
};

} // namespace zr90
