#include "gui/Mnemonic.h"

#include "gui/ButtonAccessibility.h"

#include <QAccessible>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace zr90;

namespace {

// A caption's own '&' stays a literal '&' and is never taken for the mark; the plain caption
// reads exactly as the caption was given.
TEST(Mnemonic, theLetterIsMarkedAndTheCaptionReadsAsGiven) {
    struct Case {
        const char* caption;
        char letter;
        const char* marked;
        const char* key;
    };
    const Case cases[] = {
        {"START", 'S', "&START", "Alt+S"},
        {"Data from file..", 'f', "Data &from file..", "Alt+F"},
        {"Show parameters..", 'W', "Sho&w parameters..", "Alt+W"},
        {"Close & exit", 'x', "Close && e&xit", "Alt+X"},
        {"Close & exit", '&', "Close && exit", ""},
        {"Records", 'z', "Records", ""},
        {"a&b.buf", '\0', "a&&b.buf", ""},
        {"rzeczywisty czas pomiaru", 'z', "r&zeczywisty czas pomiaru", "Alt+Z"},
    };
    for (const Case& c : cases) {
        const QString marked = markMnemonic(c.caption, QChar(c.letter));
        EXPECT_EQ(marked.toStdString(), c.marked);
        EXPECT_EQ(plainCaption(marked).toStdString(), c.caption);
        EXPECT_EQ(mnemonicKey(marked).toString().toStdString(), c.key) << c.marked;
    }
}

// START and STOP share their key; the tool tip keeps its hint and names the key once, also
// after the caption changed, and a button without a hint is named by its caption.
TEST(Mnemonic, aChangedCaptionKeepsItsKeyAndTheTipNamesItOnce) {
    QPushButton start;
    start.setToolTip("Start/STOP measurement..");
    setMnemonicCaption(&start, "START", 'S');
    changeCaptionKeepingKey(&start, "STOP");
    EXPECT_EQ(start.text().toStdString(), "&STOP");
    EXPECT_EQ(start.toolTip().toStdString(), "Start/STOP measurement.. (Alt+S)");

    QPushButton service;
    setMnemonicCaption(&service, "START", 'S');
    changeCaptionKeepingKey(&service, "STOP");
    EXPECT_EQ(service.toolTip().toStdString(), "STOP (Alt+S)");
    changeCaptionKeepingKey(&service, "START");
    EXPECT_EQ(service.toolTip().toStdString(), "START (Alt+S)");

    // Assistive technology reads the caption, not its mark.
    installButtonAccessibility();
    QPushButton exit;
    setMnemonicCaption(&exit, "Close & exit", 'x');
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&exit)->text(QAccessible::Name).toStdString(),
              "Close & exit");
}

} // namespace
