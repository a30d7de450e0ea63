#pragma once
// A number field checked when its editing finishes, not at every keystroke: the change handler
// of the field runs for texts the program sets, and for what the user types only on Enter or
// when the field is left. A typed text the field does not accept is replaced by the last
// accepted one once the handler has said why (with its usual message), so that emptying the
// field or typing the "-" of a negative number never raises a box on its own.

#include <QObject>
#include <QString>

#include <functional>

class QLineEdit;

namespace zr90 {

class FinishedEdit : public QObject {
    Q_OBJECT
  public:
    using Handler = std::function<void()>;
    using Accepts = std::function<bool(const QString&)>;

    // Owned by the edit.
    static FinishedEdit* attach(QLineEdit* edit, Handler handler, Accepts accepts);

    // The usual tests of number fields.
    static bool isInteger(const QString& text);
    static bool isDecimal(const QString& text);

  private:
    FinishedEdit(QLineEdit* edit, Handler handler, Accepts accepts);
    void changed(const QString& text);
    void finished();

    QLineEdit* edit_;
    Handler handler_;
    Accepts accepts_;
    QString lastAccepted_;
    bool finishing_ = false;
};

} // namespace zr90
