/*
 * Marks, reads and removes '&' mnemonics in button captions; setting a caption also rewrites the
 * tool tip, which keeps the first tool tip in a property as the hint.
 */
#include "gui/Mnemonic.h"

#include <QAbstractButton>
#include <QVariant>

namespace zr90 {

namespace {

// The hint the tool tip had before a key was named in it.
constexpr const char* kHintProperty = "zr90MnemonicHint";

QChar markedLetter(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        // "&&" is a literal '&' and is skipped; the letter after the first single '&' is the mark,
        // and a trailing '&' marks nothing.
        if (text[i + 1] != '&')
            return text[i + 1];
        ++i;
    }
    return {};
}

void nameKeyInToolTip(QAbstractButton* button) {
    QVariant hint = button->property(kHintProperty);
    // Only the first call saves the tool tip, so later calls rebuild from the hint instead of
    // appending the key again.
    if (!hint.isValid()) {
        hint = button->toolTip();
        button->setProperty(kHintProperty, hint);
    }
    const QKeySequence key = mnemonicKey(button->text());
    const QString lead = hint.toString().isEmpty() ? plainCaption(button->text()) : hint.toString();
    button->setToolTip(key.isEmpty() ? lead
                                     : lead + " (" + key.toString(QKeySequence::NativeText) + ")");
}

} // namespace

QString markMnemonic(const QString& caption, QChar letter) {
    QString text = caption;
    // Doubling first keeps the caption's own '&' literal; e.g. "Start" with 's' finds 'S'
    // case-insensitively and gives "&Start".
    text.replace("&", "&&");
    const qsizetype at =
        letter.isNull() || letter == '&' ? -1 : text.indexOf(letter, 0, Qt::CaseInsensitive);
    if (at >= 0)
        text.insert(at, '&');
    return text;
}

QString plainCaption(const QString& text) {
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A trailing '&' stays in the output.
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        plain += text[i];
    }
    return plain;
}

QKeySequence mnemonicKey(const QString& text) {
    return QKeySequence::mnemonic(text);
}

void setMnemonicCaption(QAbstractButton* button, const QString& caption, QChar letter) {
    button->setText(markMnemonic(caption, letter));
    nameKeyInToolTip(button);
}

void changeCaptionKeepingKey(QAbstractButton* button, const QString& caption) {
    setMnemonicCaption(button, caption, markedLetter(button->text()));
}

} // namespace zr90
