#pragma once
// Underlined letters on buttons: Alt and the letter clicks the button while it is shown and
// enabled, and its tool tip names the key. Handlers never compare a caption that carries the
// mark; they ask `plainCaption` or, better, keep their own state.

#include <QChar>
#include <QKeySequence>
#include <QString>

class QAbstractButton;

namespace zr90 {

// The caption with the first `letter` (either case) marked, and every '&' of the caption kept
// as a literal '&'. A caption without the letter is returned unmarked.
QString markMnemonic(const QString& caption, QChar letter);

// The caption as the user reads it: "&&" is one '&', a single '&' marks the next letter.
QString plainCaption(const QString& text);

// The Alt key a marked text gives, empty without a mark.
QKeySequence mnemonicKey(const QString& text);

// Shows `caption` with `letter` underlined and names the key in the tool tip after the
// button's hint (or after the caption where the button has no hint).
void setMnemonicCaption(QAbstractButton* button, const QString& caption, QChar letter);

// Changes the caption and keeps the button's key: the letter underlined so far is underlined
// in the new caption (START and STOP are both Alt+S).
void changeCaptionKeepingKey(QAbstractButton* button, const QString& caption);

} // namespace zr90
