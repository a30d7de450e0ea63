/*
 * Implements Prompts with modal Qt message boxes and standard dialogs, each parented on parent_,
 * which setParent may change or leave null. Our Button and Icon values are translated through a
 * table and a switch, filter strings through qtFilter, and colours through 0x00BBGGRR words.
 */
#include "gui/QtPrompts.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace zr90 {

namespace {

QMessageBox::Icon qtIcon(Icon icon) {
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonPair {
    Button ours;
    QMessageBox::StandardButton qt;
};
// Pairs each of our buttons with Qt's; it is used both to build the box and to map the answer
// back.
constexpr ButtonPair kButtons[] = {
    {Button::Ok, QMessageBox::Ok},         {Button::Cancel, QMessageBox::Cancel},
    {Button::Yes, QMessageBox::Yes},       {Button::No, QMessageBox::No},
    {Button::Abort, QMessageBox::Abort},   {Button::Retry, QMessageBox::Retry},
    {Button::Ignore, QMessageBox::Ignore},
};

} // namespace

// E.g. "*.buf file|*.buf|All file *.*|*.*" becomes "*.buf file (*.buf);;All file *.* (*.*)"; a ';'
// between patterns becomes the space Qt expects, and an odd last part without a pattern is
// dropped.
QString QtPrompts::qtFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        out << parts[i] + " (" + patterns + ")";
    }
    return out.join(";;");
}

void QtPrompts::message(const std::string& text, const std::string& caption, Icon icon) {
    QMessageBox box(qtIcon(icon), QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::Ok, parent_);
    box.exec();
}

Button QtPrompts::ask(const std::string& text, const std::string& caption, Buttons buttons,
                      Icon icon) {
    QMessageBox::StandardButtons qtButtons;
    for (const auto& b : kButtons)
        if (offers(buttons, b.ours))
            qtButtons |= b.qt;
    QMessageBox box(qtIcon(icon), QString::fromStdString(caption), QString::fromStdString(text),
                    qtButtons, parent_);
    const int answer = box.exec();
    for (const auto& b : kButtons)
        if (answer == b.qt)
            return b.ours;
    // A result matching no table entry counts as Cancel where Cancel was offered, otherwise as
    // None.
    return offers(buttons, Button::Cancel) ? Button::Cancel : Button::None;
}

std::optional<std::string> QtPrompts::openFile(const FileDialogRequest& request) {
    QString start = QString::fromStdString(request.directory);
    // A given file name is appended to the directory so the dialog starts on that file.
    if (!request.fileName.empty())
        start += "/" + QString::fromStdString(request.fileName);
    const QString chosen = QFileDialog::getOpenFileName(
        parent_, QString::fromStdString(request.title), start, qtFilter(request.filter));
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.toStdString();
}

std::optional<std::string> QtPrompts::saveFile(const FileDialogRequest& request) {
    // Built as an object instead of through the static call so that the accept mode, default
    // suffix and preselected file can be set.
    QFileDialog dialog(parent_, QString::fromStdString(request.title),
                       QString::fromStdString(request.directory), qtFilter(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (!request.defaultSuffix.empty())
        dialog.setDefaultSuffix(QString::fromStdString(request.defaultSuffix));
    if (!request.fileName.empty())
        dialog.selectFile(QString::fromStdString(request.fileName));
    // A rejected dialog and an empty selection both count as cancelled; otherwise the first
    // selected file is returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

std::optional<std::string> QtPrompts::chooseDirectory(const std::string& title,
                                                      const std::string& start) {
    const QString chosen = QFileDialog::getExistingDirectory(
        parent_, QString::fromStdString(title), QString::fromStdString(start));
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.toStdString();
}

std::optional<std::uint32_t> QtPrompts::chooseColor(std::uint32_t initial) {
    // Red is the low byte: e.g. 0x000080FF gives red 255, green 128 and blue 0.
    const QColor start(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF);
    const QColor chosen = QColorDialog::getColor(start, parent_);
    // QColorDialog returns an invalid colour when cancelled.
    if (!chosen.isValid())
        return std::nullopt;
    return static_cast<std::uint32_t>(chosen.red()) |
           (static_cast<std::uint32_t>(chosen.green()) << 8) |
           (static_cast<std::uint32_t>(chosen.blue()) << 16);
}

} // namespace zr90
