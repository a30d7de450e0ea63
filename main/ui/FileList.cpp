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

// The items stay as they are when the folder holds the same files, so that a re-read (the main
// window reads the sensor folder at every activation) neither drops the selection nor the click
// that activated the window; otherwise the selected name stays selected when it is still there.
void FileList::refresh() {
    QStringList names;
    if (!directory_.empty()) {
        QDir dir(QString::fromStdString(directory_.string()));
        names = dir.entryList(mask_.split(';', Qt::SkipEmptyParts), QDir::Files | QDir::Hidden,
                              QDir::Name);
    }
    QStringList shown;
    for (int i = 0; i < count(); ++i)
        shown << item(i)->text();
    if (names == shown)
        return;
    const QString selected = fileName();
    clear();
    addItems(names);
    if (!selected.isEmpty())
        if (const auto found = findItems(selected, Qt::MatchExactly); !found.isEmpty())
            setCurrentItem(found.front());
}

QString FileList::fileName() const {
    const QListWidgetItem* it = currentItem();
    return it ? it->text() : QString();
}

} // namespace zr90
