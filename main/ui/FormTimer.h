#pragma once
// A window timer with an enabled state of its own: an interval of 0 keeps it enabled but it
// never fires, instead of firing continuously.

#include <QTimer>

namespace zr90 {

class FormTimer : public QTimer {
    Q_OBJECT
  public:
    FormTimer(const char* name, int intervalMs, bool enabled, QObject* parent);

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setIntervalMs(int ms);

  private:
    void sync();

    bool enabled_ = false;
};

} // namespace zr90
