#include "main/ui/FileList.h"

#include <QDir>

namespace zr90 {

FileList::FileList(const char* name, const QString& mask, QWidget* parent)
    : QListWidget(parent), mask_(mask) {
    setObjectName(name);
}

void FileList::setDirectory(const std::filesystem::path& directory) {
    directory_ = directory;
    refresh();
}

void FileList::setMask(const QString& mask) {
    mask_ = mask;
    refresh();
}

void FileList::refresh() {
    clear();
    if (directory_.empty())
        return;
    QDir dir(QString::fromStdString(directory_.string()));
    const QStringList names =
        dir.entryList(mask_.split(';', Qt::SkipEmptyParts), QDir::Files | QDir::Hidden, QDir::Name);
    addItems(names);
}

QString FileList::fileName() const {
    const QListWidgetItem* it = currentItem();
    return it ? it->text() : QString();
}

} // namespace zr90
