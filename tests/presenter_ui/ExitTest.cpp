// Leaving the presenter: the configuration file named after the copy, the geometry and panel
// sizes it keeps, "Close and exit" ending the measurement, and the panel toggles whose state
// the file keeps.
#include "PresenterWindowFixture.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

#include <algorithm>
#include <cstring>
#include <ostream>

using namespace zr90;
using namespace zr90::test;

namespace {

// Adds a drag helper that moves a panel's splitter bar with synthetic mouse events.
class Exit : public PresenterWindowFixture {
  protected:
    // Drags a panel's bar `distance` pixels to the right (or down). Each event is made just
    // before it is sent: events of one pointer share their point.
    void drag(const char* splitter, int distance) {
        QWidget* bar = in<QWidget>(splitter);
        const QPointF from(10, 10), to(10 + distance, 10);
        auto send = [bar](QEvent::Type type, QPointF at, Qt::MouseButton button,
                          Qt::MouseButtons buttons) {
            // The local point stays at (1, 1) and only the global point moves, so the drag
            // distance comes from the global positions.
            QMouseEvent event(type, QPointF(1, 1), at, button, buttons, Qt::NoModifier);
            QCoreApplication::sendEvent(bar, &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
};

// Reads a 32-bit integer at a byte offset of the saved record. memcpy avoids alignment issues, and
// the value is in host byte order.
std::int32_t i32At(const Bytes& b, std::size_t offset) {
    std::int32_t v = 0;
    std::memcpy(&v, b.data() + offset, sizeof v);
    return v;
}

// The name the program is started under, with the configuration file name and window caption
// expected from it.
struct CopyName {
    const char* argv0;
    const char* configuration;
    const char* caption;
};

// Lets gtest print a parameter by its start name.
void PrintTo(const CopyName& copy, std::ostream* os) { *os << copy.argv0; }

class ExitByName : public PresenterWindowFixture, public ::testing::WithParamInterface<CopyName> {};

// The file name is taken from argv0's last path part, so the directory is dropped. ".exe" is
// dropped for the configuration file but kept in the caption.
TEST_P(ExitByName, writesTheWholeRecordToTheFileOfTheNameItWasStartedUnder) {
    const CopyName& copy = GetParam();
    openReadOnly(copy.argv0);
    EXPECT_EQ(form->windowTitle(), copy.caption);
    EXPECT_EQ(form->configurationFile(), copy.configuration);
    form->resize(900, 700);

    click("Exit1");

    EXPECT_EQ(quits, 1);
    const Bytes saved = readBytes(file(copy.configuration));
    // 59400 bytes is the whole record. After resize(900, 700), offset 3520 holds the height and
    // 3524 the width.
    ASSERT_EQ(saved.size(), 59400u);
    EXPECT_EQ(i32At(saved, 3520), 700); // formHeight
    EXPECT_EQ(i32At(saved, 3524), 900); // formWidth
}

INSTANTIATE_TEST_SUITE_P(
    Copies, ExitByName,
    ::testing::Values(
        CopyName{"TarsilVizor", "TarsilVizor.bupas", "KOVA TarsilVizor - TarsilVizor"},
        CopyName{"/opt/zr90/bin/TarsilVizor2", "TarsilVizor2.bupas",
                 "KOVA TarsilVizor - TarsilVizor2"},
        CopyName{"./TarsilVizor3", "TarsilVizor3.bupas", "KOVA TarsilVizor - TarsilVizor3"},
        CopyName{"TarsilVizor2.exe", "TarsilVizor2.bupas", "KOVA TarsilVizor - TarsilVizor2.exe"},
        CopyName{"Prezenter", "Prezenter.bupas", "KOVA TarsilVizor - Prezenter"}),
    [](const ::testing::TestParamInfo<CopyName>& info) {
        // Test names allow only letters, digits and underscores, so dots become underscores. The
        // index keeps two parameters with the same file name apart.
        std::string name = std::filesystem::path(info.param.argv0).filename().string();
        std::replace(name.begin(), name.end(), '.', '_');
        return name + "_" + std::to_string(info.index);
    });

// Each copy opens read-only and shows one message, hence three expected messages. Copy 1 has no
// file: it shows channel 1 yet saves currentChannel 0.
TEST_F(Exit, threeCopiesSideBySideEachKeepTheirOwnConfiguration) {
    auto second = std::make_unique<MojPresenterOptions>();
    second->currentChannel = 7;
    writeConfiguration(*second, "TarsilVizor2.bupas");
    auto third = std::make_unique<MojPresenterOptions>();
    third->currentChannel = 9;
    writeConfiguration(*third, "TarsilVizor3.bupas");

    for (int i = 0; i < 3; ++i)
        prompts.expectMessage("Tryb tylko do odczytu");
    auto copy1 = makeForm("TarsilVizor");
    auto copy2 = makeForm("TarsilVizor2");
    auto copy3 = makeForm("TarsilVizor3");
    auto channelShown = [](TForm34& f) { return f.findChild<QLineEdit*>("Edit2")->text(); };
    EXPECT_EQ(channelShown(*copy1), "1");
    EXPECT_EQ(channelShown(*copy2), "7");
    EXPECT_EQ(channelShown(*copy3), "9");

    // The label typed in copy 2 reaches only copy 2's channel 7 and file, and copy 3's channel 9
    // stays unlabelled.
    copy2->findChild<QLineEdit*>("LabeledEdit1")->setText("I [A]");
    for (TForm34* f : {copy1.get(), copy2.get(), copy3.get()})
        f->Exit1Click();
    EXPECT_EQ(quits, 3);

    EXPECT_EQ(savedConfiguration("TarsilVizor.bupas")->currentChannel, 0);
    EXPECT_EQ(savedConfiguration("TarsilVizor2.bupas")->getChannelLabel(7), "I [A]");
    EXPECT_EQ(savedConfiguration("TarsilVizor3.bupas")->currentChannel, 9);
    EXPECT_EQ(savedConfiguration("TarsilVizor3.bupas")->getChannelLabel(9), "");
}

TEST_F(Exit, everyWayOutWritesTheConfiguration) {
    const std::function<void()> ways[] = {
        [this] { click("Exit1"); }, [this] { click("Close1"); },
        [this] { form->close(); }, // the window system closes the window
    };
    int expectedQuits = 0;
    for (const auto& leave : ways) {
        // The file is removed first, so the size check can only pass if this way out writes it
        // again.
        std::filesystem::remove(file("TarsilVizor.bupas"));
        openReadOnly();
        leave();
        EXPECT_EQ(quits, ++expectedQuits);
        EXPECT_EQ(readBytes(file("TarsilVizor.bupas")).size(), 59400u);
    }
}

// Plain Exit saves the file panel width read at start (201), not the dragged one, and leaves the
// measurement running. "Close and exit" stores the dragged width, 201 + 132 = 333, sets measureOn
// 0 and quitRequest 1, and saves the settings panel collapsed to 4.
TEST_F(Exit, exitKeepsThePanelSizesReadAtStartAndCloseAndExitStoresThemAndEndsTheMeasurement) {
    startMeasurement(2, 10, 0);
    open();
    drag("Splitter1", 132); // the user widens the file browser
    click("Exit1");
    EXPECT_EQ(savedConfiguration()->filePanelWidth, 201);
    EXPECT_EQ(settings->settings().measureOn, 1);
    EXPECT_EQ(settings->settings().quitRequest, 0);

    open();
    drag("Splitter1", 132); // 201 + 132
    click("ToolButton1");   // the settings panel: flag on, stored width
    click("ToolButton1");   // flag off, collapsed
    click("ToolButton27");

    EXPECT_EQ(settings->settings().measureOn, 0);
    EXPECT_EQ(settings->settings().quitRequest, 1);
    auto saved = savedConfiguration();
    EXPECT_EQ(saved->filePanelWidth, 333);
    EXPECT_EQ(saved->propertiesPanelWidth, 4);
    EXPECT_EQ(saved->chartPanelHeight, 300);
    EXPECT_EQ(saved->propertiesPanelOpen, 0);
    EXPECT_EQ(quits, 2);
}

// A directory where the configuration file should be means it cannot be read at start, so defaults
// are set, and it cannot be written at exit. The program still quits once.
TEST_F(Exit, aConfigurationThatCannotBeWrittenIsReportedAndTheProgramStillEnds) {
    std::filesystem::create_directory(file("TarsilVizor.bupas"));
    openReadOnly();
    EXPECT_EQ(form->statusText(1), "Ustawiono domyślne parametry");
    prompts.expectMessage("Save error ", "DIM");
    click("Exit1");
    EXPECT_EQ(quits, 1);
}

TEST_F(Exit, panelTogglesFlipTheirFlagAndTheSizeTheFileKeeps) {
    struct Toggle {
        const char* button;
        const char* panel;
        // A pointer to the record's flag member lets one loop check every panel.
        std::uint8_t MojPresenterOptions::*flag;
        bool vertical;
        int open;
        int collapsed;
        const char* collapsedCaption;
    };
    const Toggle toggles[] = {
        {"SpeedButton1", "Panel1", &MojPresenterOptions::filePanelOpen, false, 201, 22, ">"},
        {"ToolButton1", "Panel4", &MojPresenterOptions::propertiesPanelOpen, false, 295, 4, ">"},
        {"SpeedButton3", "Panel3", &MojPresenterOptions::chartPanelOpen, true, 300, 22, "V"},
    };
    openReadOnly();
    for (const Toggle& t : toggles) {
        SCOPED_TRACE(t.button);
        auto size = [&] {
            QWidget* p = in<QWidget>(t.panel);
            // The chart panel is sized by its height, the side panels by their width.
            return t.vertical ? p->minimumHeight() : p->minimumWidth();
        };
        auto* button = in<QToolButton>(t.button);
        // A first start has the flag off but the panel at its size: the first click only
        // turns the flag on.
        click(t.button);
        EXPECT_EQ(form->options().*t.flag, 1);
        EXPECT_EQ(size(), t.open);
        EXPECT_EQ(button->text(), "X");
        click(t.button);
        EXPECT_EQ(form->options().*t.flag, 0);
        EXPECT_EQ(size(), t.collapsed);
        EXPECT_EQ(button->text(), t.collapsedCaption);
    }
    click("Exit1");
    auto saved = savedConfiguration();
    EXPECT_EQ(saved->filePanelOpen, 0);
    // The flag reaches the file, but the width stays the one read at start.
    EXPECT_EQ(saved->filePanelWidth, 201); // Exit keeps the stored sizes
}

} // namespace
