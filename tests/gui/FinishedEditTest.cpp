/*
 * Checks FinishedEdit::attach, which runs a field's handler only when the user finishes with Enter
 * or Return, or at once when the program sets the text. When the check rejects the text, the last
 * valid value is shown again. Field plays a window's handler, storing the integer or recording a
 * message, and key sends events the way the keyboard would.
 */
#include "gui/FinishedEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace zr90;

namespace {

// A key as the keyboard gives it: typed text is the user's, so the field is modified.
void key(QLineEdit& edit, int code, const QString& text = {}) {
    // sendEvent delivers synchronously, so the edit's text has changed by the time key returns.
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QApplication::sendEvent(&edit, &press);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
    QApplication::sendEvent(&edit, &release);
}

// The field's handler as the windows write it: it stores a number or tells that the text is
// none (here: records the message).
struct Field {
    // The text and the stored value both start at 5, the valid value each case expects to see
    // restored.
    QLineEdit edit{"5"};
    int stored = 5;
    QStringList messages;

    Field() {
        // The handler captures this, so a Field is used only where it was built.
        FinishedEdit::attach(
            &edit,
            [this] {
                bool ok = false;
                const int v = edit.text().toInt(&ok);
                if (ok)
                    stored = v;
                else
                    messages << "'" + edit.text() + "' is not a valid integer value";
            },
            FinishedEdit::isInteger);
        edit.show();
        edit.setFocus();
    }
    void typeOver(const QString& text) {
        // Selecting all and pressing Backspace empties the field as a user would, so the text
        // counts as typed rather than set.
        edit.selectAll();
        key(edit, Qt::Key_Backspace);
        for (const QChar c : text)
            key(edit, c.unicode(), QString(c));
    }
};

TEST(FinishedEdit, typingWaitsForEnterThenStoresOrRestoresTheLastValidValue) {
    struct Case {
        const char* typed;
        int stored;
        QStringList messages;
        const char* shown;
    };
    const Case cases[] = {
        {"-12", -12, {}, "-12"},
        {"", 5, {"'' is not a valid integer value"}, "5"},
        {"-", 5, {"'-' is not a valid integer value"}, "5"},
        {"7x", 5, {"'7x' is not a valid integer value"}, "5"},
    };
    for (const Case& c : cases) {
        // A fresh Field for each case, so every case starts from "5" with no messages.
        Field f;
        f.typeOver(c.typed);
        EXPECT_TRUE(f.messages.isEmpty()) << c.typed << ": no box while typing";
        EXPECT_EQ(f.stored, 5) << c.typed << ": nothing stored while typing";
        // On Return, "-12" is stored. "", "-" and "7x" each record one message and show "5" again.
        key(f.edit, Qt::Key_Return);
        EXPECT_EQ(f.stored, c.stored) << c.typed;
        EXPECT_EQ(f.messages, c.messages) << c.typed;
        EXPECT_EQ(f.edit.text(), c.shown) << c.typed;
    }
}

TEST(FinishedEdit, aTextSetByTheProgramIsHandledAtOnceAndBecomesTheValueToRestore) {
    Field f;
    // Text set by the program goes through the handler without any key press.
    f.edit.setText("42");
    EXPECT_EQ(f.stored, 42);
    f.typeOver("abc");
    // "abc" is rejected, and the restored text is the program-set 42, not the initial 5.
    key(f.edit, Qt::Key_Enter);
    EXPECT_EQ(f.edit.text(), "42");
    EXPECT_EQ(f.messages.size(), 1);
    key(f.edit, Qt::Key_Enter);
    EXPECT_EQ(f.messages.size(), 1) << "an unchanged field is not checked again";
}

} // namespace
