// Keys for the main commands of the presenter's window and the underlined letters of its
// buttons, laid over the Polish captions. Tool buttons name their key in the tool tip after the
// hint; menu items show theirs in the menu. Letters act while their button is shown, so the
// pages of the settings panel may share them, but no two controls shown together may.
#include "presenter/ui/TForm34.h"

#include "gui/ButtonShortcut.h"
#include "gui/Mnemonic.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace zr90 {

void TForm34::addKeys() {
    struct Key {
        QAbstractButton* button;
        QKeySequence key;
    };
    const Key keys[] = {
        {ToolButton2_, QKeySequence(Qt::CTRL | Qt::Key_M)},             // Monitorowanie
        {ToolButton4_, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M)}, // Stop monitorowania
        {ToolButton6_, QKeySequence(Qt::CTRL | Qt::Key_J)},             // Jeden pomiar
        {ToolButton22_, QKeySequence(Qt::CTRL | Qt::Key_L)},            // Skalowanie
        {ToolButton8_, QKeySequence(Qt::CTRL | Qt::Key_E)},             // Zapisz wykres jako tekst
        {ToolButton1_, QKeySequence(Qt::CTRL | Qt::Key_P)},             // the settings panel
        {ToolButton27_, QKeySequence(Qt::CTRL | Qt::Key_Q)},            // Zamknij i wyjdź
    };
    for (const Key& k : keys)
        addButtonShortcut(this, k.button, k.key);

    // The viewer: a file opened through the dialog, and the chosen file exported as CSV.
    Open1_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    SaveAsCsv1_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));

    struct Letter {
        QAbstractButton* button;
        char letter;
    };
    const Letter letters[] = {
        // "Ustawienia kanałów".
        {CheckBox1_, 'A'}, // Aktywny
        {Button3_, 'U'},   // Ustawienia domyślne
        {CheckBox3_, 'D'}, // Dodaj wykres
        {Button1_, 'W'},   // Wybierz kolor
        // "Ustawienia programu".
        {CheckBox4_, 'Z'},    // Zapisz do pliku co
        {RadioButton1_, 'm'}, // Pomiary
        {RadioButton2_, 'R'}, // Raporty
        {CheckBox2_, 'a'},    // rzeczywisty czas pomiaru
        {Button2_, 'k'},      // Odśwież okres
        {Button5_, 'g'},      // Zapisz konfig.
        {Button4_, 'O'},      // Otwórz konfig.
        {CheckBox5_, 'U'},    // Ustaw automatycznie granice:
        {RadioButton3_, 'L'}, // Liniowy
        {RadioButton4_, 'S'}, // Słupkowy
    };
    for (const Letter& l : letters)
        setMnemonicCaption(l.button, plainCaption(l.button->text()), QChar(l.letter));
    File1_->setTitle(markMnemonic(plainCaption(File1_->title()), 'P')); // Plik
    Help1_->setTitle(markMnemonic(plainCaption(Help1_->title()), 'c')); // Pomoc
}

} // namespace zr90
