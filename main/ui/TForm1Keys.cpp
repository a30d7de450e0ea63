// Keys for the main commands of the main window; each is named in its button's tool tip.
// Alt and a letter are the buttons' own underlined letters: they act while the button is shown
// (its page is open), so the pages may share letters ("Connected" is Alt+C on "Dynamic
// measurement" and on "Static test"), but no two buttons shown together may.
#include "main/ui/TForm1.h"

#include "gui/ButtonShortcut.h"
#include "gui/Mnemonic.h"

#include <QAbstractButton>

namespace zr90 {

void TForm1::addShortcuts() {
    struct Letter {
        const char* button;
        char letter;
    };
    const Letter letters[] = {
        // Tool bars, always shown.
        {"ToolButton1", 'O'},  // Open data file...
        {"ToolButton82", 'T'}, // Taring of sensors.
        {"ToolButton7", 'H'},  // Help and upgrade..
        {"ToolButton31", 'f'}, // Data from file..
        {"ToolButton20", 'U'}, // Update..
        {"ToolButton14", 'v'}, // 3D view..
        {"ToolButton22", 'M'}, // Marked...
        {"ToolButton16", 'w'}, // Show parameters..
        {"ToolButton5", 'y'},  // Copy..
        // "Dynamic measurement".
        {"Button5", 'C'},   // Connected
        {"Button3", 'D'},   // Disconnected
        {"BitBtn1", 'S'},   // START / STOP
        {"BitBtn2", 'R'},   // Records
        {"CheckBox2", 'A'}, // Always from beginning
        {"Button11", 'q'},  // Frequency 1
        // "Static test".
        {"Button12", 'C'},     // Connected
        {"Button13", 'D'},     // Disconnected
        {"ToolButton72", 'S'}, // Start measuring..
        {"ToolButton70", 'p'}, // Stop..
        {"ToolButton74", 'e'}, // Measure..
        // "Service".
        {"Button2", 'S'}, // START / STOP
    };
    for (const Letter& l : letters)
        if (auto* b = findChild<QAbstractButton*>(l.button))
            setMnemonicCaption(b, plainCaption(b->text()), QChar(l.letter));

    struct Key {
        const char* button;
        QKeySequence key;
    };
    const Key keys[] = {
        {"ToolButton18", QKeySequence(Qt::CTRL | Qt::Key_L)}, // Scaling..
        {"ToolButton37", QKeySequence(Qt::CTRL | Qt::Key_E)}, // Save chart as text..
        {"ToolButton28", QKeySequence(Qt::CTRL | Qt::Key_P)}, // Options..
        {"ToolButton9", QKeySequence(Qt::CTRL | Qt::Key_Q)},  // Close & exit
    };
    for (const Key& k : keys)
        if (auto* b = findChild<QAbstractButton*>(k.button))
            addButtonShortcut(this, b, k.key);
}

} // namespace zr90
