// Every copy shows these controls with Polish texts, whatever its configuration says: the
// window is designed in English and translated when it is created.

#include "presenter/ChannelFunction.h"
#include "gui/LabeledEdit.h"
#include "presenter/ui/TForm34.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>

namespace zr90 {

namespace {

// Text puts the caption on the visible text of a control and Hint puts it on the tooltip;
// setCaption ignores this value for a QMenu, which always takes the caption as its title.
enum class What { Text, Hint };

// The control member is an object name that findChild looks up below the window. One control may
// appear twice, once with Text and once with Hint, as Button2, Button3, Button4, Button5 and
// LabeledEdit7 do below.
struct Caption {
    const char* control;
    What what;
    const char* text;
};

// applyPolishCaptions applies these entries in order. Each name must match the object name of a
// child the build methods created, or the assertion stops a debug build; a release build skips the
// entry.
constexpr Caption kCaptions[] = {
    // Pages and groups.
    {"TabSheet1", What::Text, "Obiekt"},
    {"TabSheet2", What::Text, "Właściwości systemu"},
    {"TabSheet3", What::Text, "Ustawienia kanałów"},
    {"TabSheet4", What::Text, "Ustawienia programu"},
    {"RadioGroup2", What::Text, "Typ wykresu"},
    // Labels.
    {"Label10", What::Text, "Kanał"},
    {"Label9", What::Text, "Wejście(K)"},
    {"Label15", What::Text, "Wejście pomiarowe"},
    {"Label13", What::Text, "Funkcja"},
    {"Label8", What::Text, "Długość bufora pomiarowego"},
    {"Label11", What::Text, "Liczba miejsc po przecinku"},
    {"Label24", What::Text, "Ustawienia wykresu:"},
    {"Label25", What::Text, "Dolna"},
    {"Label26", What::Text, "Górna"},
    {"Label23", What::Text, "Grubość linii"},
    {"Label1", What::Text, "Właściwości pomiarów"},
    {"Label3", What::Text, "Częstotliwość:"},
    {"Label4", What::Text, "Rozmiar bufora:"},
    {"Label2", What::Text, "Wejścia pomiarowe:"},
    // Labels of the labelled edits.
    {"LabeledEdit3Label", What::Text, "Numery kanałów"},
    {"LabeledEdit1Label", What::Text, "Etykieta"},
    {"LabeledEdit2Label", What::Text, "Notatka"},
    {"LabeledEdit6Label", What::Text, "Kalibracja"},
    {"LabeledEdit8Label", What::Text, "Nazwa pliku"},
    {"LabeledEdit9Label", What::Text, "Okres pomiarów"},
    {"LabeledEdit4Label", What::Text, "Limit linii"},
    {"LabeledEdit7Label", What::Text, "Opis pliku"},
    {"LabeledEdit10Label", What::Text, "Współczynnik wykresu"},
    {"LabeledEdit11Label", What::Text, "Tytuł wykresu"},
    {"LabeledEdit13Label", What::Text, "Opis lewej osi"},
    {"LabeledEdit14Label", What::Text, "Opis prawej osi"},
    // Check boxes, radio buttons and buttons.
    {"CheckBox1", What::Text, "Aktywny"},
    {"CheckBox3", What::Text, "Dodaj wykres"},
    {"CheckBox4", What::Text, "Zapisz do pliku co"},
    {"CheckBox5", What::Text, "Ustaw automatycznie granice:"},
    {"RadioButton1", What::Text, "Pomiary"},
    {"RadioButton2", What::Text, "Raporty"},
    {"RadioButton3", What::Text, "Liniowy"},
    {"RadioButton4", What::Text, "Słupkowy"},
    {"Button3", What::Text, "Ustawienia domyślne"},
    {"Button1", What::Text, "Wybierz kolor"},
    {"Button2", What::Text, "Odśwież okres"},
    {"Button5", What::Text, "Zapisz konfig."},
    {"Button4", What::Text, "Otwórz konfig."},
    // Edit texts: neither is stored, so every start begins with them.
    {"LabeledEdit8", What::Text, "plik"},
    {"LabeledEdit7", What::Text, "opis_pliku"},
    // Hints.
    {"ToolButton4", What::Hint, "Stop monitorowania"},
    {"ToolButton6", What::Hint, "Jeden pomiar"},
    {"ToolButton2", What::Hint, "Monitorowanie"},
    {"ToolButton20", What::Hint, "Zapisz jako tekst"},
    {"ToolButton8", What::Hint, "Zapisz wykres jako tekst"},
    {"ToolButton10", What::Hint, "Kopiuj"},
    {"ToolButton14", What::Hint, "Widok 3D"},
    {"ToolButton22", What::Hint, "Skalowanie"},
    {"ToolButton26", What::Hint, "Pokaż legendę"},
    {"ToolButton12", What::Hint, "Pomoc i aktualizacja"},
    {"ToolButton17", What::Hint, "Cały lub część wykresu"},
    {"ToolButton29", What::Hint, "Opcje serii danych"},
    {"ToolButton27", What::Hint, "Zamknij i wyjdź"},
    {"LabeledEdit10", What::Hint, "Wartość z przedziału od 1 do 100"},
    {"LabeledEdit4", What::Hint, "wartość 0 oznacza brak limitu"},
    {"Button3", What::Hint, "Ustaw parametry domyślne"},
    {"Edit4", What::Hint, "wartość 0 oznacza cały bufor"},
    {"Edit5", What::Hint, "Wartość z przedziału od 0 do 3"},
    {"RadioGroup1", What::Hint, "Wybierz pomiary lub raporty"},
    {"Button5", What::Hint, "Zapisz konfigurację"},
    {"Button4", What::Hint, "Otwórz konfigurację"},
    {"Button2", What::Hint, "Kliknij, jeśli zmieniono okres pomiarów"},
    {"LabeledEdit9", What::Hint, "Ustaw okres pomiarów w odpowiednim formacie [hh:mm:ss.zzz]"},
    {"LabeledEdit7", What::Hint, "Opis pliku, który będzie w pierwszej linii zapisanego pliku"},
    {"ComboBox1", What::Hint, "Wybierz funkcję"},
    // Menu items.
    {"Scalingofdiagram1", What::Text, "Skaluj granice wykresu"},
    {"Setlimitofdiagram1", What::Text, "Ustaw granice wykresu"},
    {"File1", What::Text, "Plik"},
    {"Open1", What::Text, "Otwórz"},
    {"Saveas1", What::Text, "Zapisz jako..."},
    {"Exit1", What::Text, "Zamknij"},
    {"Close1", What::Text, "Zamknij"},
    {"Closeandexit1", What::Text, "Wyjdź i zamknij"},
    {"YValue1", What::Text, "Wartość Y"},
    {"Visible1", What::Text, "Widoczne serie pogrubione"},
    {"Thickline1", What::Text, "Gruba linia"},
    {"Deleteseries1", What::Text, "Usuń serie"},
    {"Marked1", What::Text, "Wartości Y dla całej serii"},
    {"Help1", What::Text, "Pomoc"},
    {"Printchart1", What::Text, "Drukuj wykres"},
    {"Pokaplikidanychdan1", What::Text, "Pokaż pliki danych (*.dan)"},
    {"Pokaplikitxtxls1", What::Text, "Pokaż pliki (*.txt;*.xls)"},
    {"Pokawszystkiepliki1", What::Text, "Wszystkie pliki(*.*)"},
    {"WstawdoMSExcel1", What::Text, "Wstaw do MS Excel"},
    {"WstawdoOpenOffice1", What::Text, "Wstaw do OpenOffice"},
    {"Update1", What::Text, "Odśwież"},
    {"Oprogramie1", What::Text, "O programie"},
    {"Openaccordingwithsets1", What::Text, "Otwórz zgodnie z ustawieniami"},
};

// The control is tried as a QAction first, then as a QMenu, and only then as a QWidget. An action
// can take a tooltip as well as a text, but a menu always gets its title, whichever What was
// given. An object that is none of these is left unchanged.
void setCaption(QObject* control, What what, const QString& text, QTabWidget* pages) {
    if (auto* action = qobject_cast<QAction*>(control)) {
        (what == What::Text ? action->setText(text) : action->setToolTip(text));
        return;
    }
    if (auto* menu = qobject_cast<QMenu*>(control)) {
        menu->setTitle(text);
        return;
    }
    auto* widget = qobject_cast<QWidget*>(control);
    if (!widget)
        return;
    // A hint goes into the tooltip of any widget type, so hint entries need no checks like those
    // used for texts below.
    if (what == What::Hint) {
        widget->setToolTip(text);
        return;
    }
    // Pages are tested first because the pages of PageControl1_ (the TabSheet scroll areas) carry
    // their caption on the tab, not on the widget, and indexOf returns -1 for a widget that is not
    // a page. Check boxes and radio buttons are QAbstractButton, so setText reaches them too. A
    // widget of any other type keeps its text without any warning. pages is dereferenced, so
    // PageControl1_ must exist before this runs.
    if (const int page = pages->indexOf(widget); page >= 0)
        pages->setTabText(page, text);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        group->setTitle(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setText(text);
}

} // namespace

// findChild searches the whole tree under the window and returns the first object with the given
// name, so two children that share a name would leave the later one untranslated.
void TForm34::applyPolishCaptions() {
    for (const Caption& c : kCaptions) {
        QObject* control = findChild<QObject*>(c.control);
        Q_ASSERT_X(control, "applyPolishCaptions", c.control);
        if (control)
            setCaption(control, c.what, QString::fromUtf8(c.text), PageControl1_);
    }
    // Items 0 to kChannelFunctionCount-1 of ComboBox1_ get the text of the same function index.
    // showChannel and ComboBox1Change rely on combo position and stored functionIndex being the
    // same number, so the combo must already hold its items in function order.
    for (int i = 0; i < kChannelFunctionCount; ++i)
        ComboBox1_->setItemText(i, QString::fromStdString(functionItemText(i)));
}

} // namespace zr90
