#pragma once
// The files of one folder that match a mask ("*.s*", "*.dan;*.txt"), by name.

#include <QListWidget>
#include <QString>

#include <filesystem>

namespace zr90 {

class FileList : public QListWidget {
    Q_OBJECT
  public:
    FileList(const char* name, const QString& mask, QWidget* parent = nullptr);

    void setDirectory(const std::filesystem::path& directory);
    const std::filesystem::path& directory() const { return directory_; }
    void setMask(const QString& mask);
    const QString& mask() const { return mask_; }
    // Reads the folder again.
    void refresh();
    // The selected file name, empty when none is selected.
    QString fileName() const;

  private:
    std::filesystem::path directory_;
    QString mask_;
};

} // namespace zr90
