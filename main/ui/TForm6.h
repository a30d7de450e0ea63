#pragma once
// The text window used for "Measure properties" and "Project properties": a read-only memo, a
// bold name with its label, and the "Add service." check box.

#include <QDialog>

#include <string>
#include <vector>

namespace zr90 {

class TForm6 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm6(QWidget* parent = nullptr);

    // "Measure properties.": the recording's caption and label, the check box offered.
    void showMeasureProperties();
    // The memo emptied and filled with `lines`; the bold label shows `name`.
    void setDescription(const QString& name, const std::vector<std::string>& lines);
    bool addService() const;

  signals:
    // "Add service." became checked: the description is to be built again with it.
    void serviceChecked();

  public slots:
    void CheckBox1Click();
};

} // namespace zr90
