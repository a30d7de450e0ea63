// The "Static test" page and the taring window in VastelMP's real window (offscreen) with a real
// Sondex against the simulated LAN system holding constant inputs: the means shown and logged,
// and the offsets written into the sensor files, checked against the calibrated constants.
#include "VastelProcessFixture.h"

#include "core/SharedBlocks.h"
#include "main/project/MojSensors.h"
#include "main/ui/FormTimer.h"
#include "main/ui/StringGrid.h"
#include "main/ui/TForm5.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <functional>
#include <regex>
#include <span>

using namespace zr90;
namespace fs = std::filesystem;

namespace {

constexpr const char* kTaringQuestion =
    "Choose channels, execute reset of system and\r\n put button 'Yes' to taring";

class VastelStatic : public test::VastelProcessFixture {
  protected:
    // Device units, raw = (V + 1) * 32767 rounded. Through the demo sensors: channel 1 the force
    // sensor (50 per unit) reads 62.50038, channel 2 the accelerometer's X output (20 per unit,
    // -10) 20.0003, channel 3 its Y output -4.99985, channel 4 the reference (5 per unit)
    // 5.99994.
    void SetUp() override {
        VastelProcessFixture::SetUp();
        inputs = {"1=const:0.25", "2=const:0.5", "3=const:-0.75", "4=const:0.2"};
        simulate();
        // A small table that the device fills twice a second.
        changeOptions([](MojOptions& o) {
            o.staticFrequency = 100;
            o.staticBufferSize = 50;
        });
        open();
        chooseDemoSystem();
    }

    std::span<const Tabela> table() {
        const DataTableBlock* t = main().dataTable();
        return t ? std::span<const Tabela>(t->records()) : std::span<const Tabela>();
    }
    // Every record of the table holds `holds`.
    bool wholeTable(const std::function<bool(const Tabela&)>& holds) {
        const auto records = table();
        return !records.empty() && std::all_of(records.begin(), records.end(), holds);
    }
    bool written(const Tabela& r) {
        return r.time != 0 && std::all_of(r.values, r.values + 4, [](float v) { return v != 0; });
    }
    bool near(float value, double expected) { return std::abs(value - expected) < 0.01; }

    QString valueCell(int row) {
        return main().findChild<StringGrid*>("StringGrid4")->cell(2, row);
    }
    QStringList logLines() {
        const QString text = main()
                                 .findChild<QWidget*>("Panel24")
                                 ->findChild<QPlainTextEdit*>("Memo1")
                                 ->toPlainText();
        return text.isEmpty() ? QStringList() : text.split('\n');
    }
    std::string fileText(const fs::path& file) {
        const test::Bytes b = test::readBytes(file);
        return std::string(b.begin(), b.end());
    }

    TForm5& taring() { return windows().taring(); }
    void tickRow(int row) {
        taring().findChild<QListWidget*>("CheckListBox1")->item(row)->setCheckState(Qt::Checked);
    }
    bool taringButtonsEnabled() {
        for (const char* name : {"Button4", "Button3", "Button2"})
            if (!taring().findChild<QPushButton*>(name)->isEnabled())
                return false;
        return true;
    }
    std::string param(const char* key, const char* ref) {
        return MojSensors::GetSensorParam(key, ref, startDir / "sensors").value;
    }
    std::uint8_t measureOn() { return sharedLoad(main().settings().measureOn); }

    // The value texts of the four constants with 2, 3, 3 and 3 decimals.
    const QStringList valueTexts{"  62.50", " 20.000", " -5.000", "  6.000"};
    const std::regex loggedLine{R"([0-2]\d:[0-5]\d:[0-5]\d    62\.50  20\.000  -5\.000   6\.000)"};
};

TEST_F(VastelStatic, measureShowsAndLogsTheMeansOfTheConstantInputs) {
    click("Button12"); // static Connected
    ASSERT_NE(main().dataTable(), nullptr);
    EXPECT_EQ(main().settings().tabSize, 50);
    EXPECT_FALSE(main().findChild<QAbstractButton*>("Button12")->isEnabled());
    EXPECT_TRUE(main().findChild<QAbstractButton*>("Button13")->isEnabled());
    EXPECT_EQ(measureOn(), 0) << "the static connect does not start the device";

    // The first "Measure.." starts the device and only shows its means.
    click("ToolButton74");
    EXPECT_EQ(measureOn(), 1);
    EXPECT_TRUE(logLines().isEmpty());
    ASSERT_TRUE(spin([&] { return wholeTable([&](const Tabela& r) { return written(r); }); }));

    click("ToolButton74");
    for (int row = 1; row <= 4; ++row)
        EXPECT_EQ(valueCell(row), valueTexts[row - 1]) << row;
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 1);
    const std::string line = lines[0].toStdString();
    EXPECT_TRUE(std::regex_match(line, loggedLine)) << line;
    const fs::path log = startDir / "static.dan";
    EXPECT_EQ(fileText(log), line + "\r\n");

    // Periodic logging every second: the table keeps moving, so the watchdog stays quiet.
    main().findChild<QLineEdit*>("LabeledEdit3")->setText("00:00:01");
    click("ToolButton72");
    ASSERT_TRUE(spin([&] { return logLines().size() >= 4; }));
    click("ToolButton70"); // Stop..
    EXPECT_FALSE(main().findChild<QAbstractButton*>("ToolButton72")->isChecked());
    const std::string text = fileText(log);
    const QStringList fileLines = QString::fromStdString(text).split("\r\n", Qt::SkipEmptyParts);
    EXPECT_EQ(fileLines, logLines());
    for (const QString& l : fileLines)
        EXPECT_TRUE(std::regex_match(l.toStdString(), loggedLine)) << l.toStdString();

    click("Button13"); // static Disconnected
    EXPECT_TRUE(main().findChild<QAbstractButton*>("Button12")->isEnabled());
    EXPECT_EQ(sharedLoad(main().settings().quitRequest), 1);

    // Connected again: a new acquisition writes into the table and the log goes on.
    click("Button12");
    ASSERT_NE(main().dataTable(), nullptr);
    EXPECT_EQ(sharedLoad(main().settings().quitRequest), 0);
    EXPECT_EQ(sharedLoad(main().settings().writeIndex), 0);
    click("ToolButton74");
    const int logged = logLines().size();
    ASSERT_TRUE(spin([&] { return sharedLoad(main().settings().writeIndex) != 0; }));
    click("ToolButton74");
    ASSERT_EQ(logLines().size(), logged + 1);
    EXPECT_TRUE(std::regex_match(logLines().last().toStdString(), loggedLine));
}

TEST_F(VastelStatic, taringTwoChannelsMakesThemReadZero) {
    click("Button12");
    click("ToolButton74");
    ASSERT_TRUE(spin([&] { return wholeTable([&](const Tabela& r) { return written(r); }); }));

    const std::string forceOffset = param("S_C", "silomierz.s001");
    main().ToolButton82Click();
    ASSERT_TRUE(taring().isVisible());
    tickRow(1); // the force sensor
    tickRow(2); // the accelerometer's X output
    prompts.expectAsk(kTaringQuestion, "Confirm", Button::Yes);
    click(taring(), "Button4");
    // The steps are driven here, each once the acquisition has done what the step waits for.
    taring().findChild<FormTimer*>("Timer1")->setEnabled(false);
    auto step = [&] { taring().Timer1Timer(); };

    step(); // connected already
    step(); // offsets to zero in the settings block only, the acquisition stopped
    EXPECT_EQ(param("S_C", "accel.s002,X"), "-10");
    EXPECT_EQ(main().settings().calibC[1], 0.0f);
    EXPECT_EQ(measureOn(), 0);
    ASSERT_TRUE(spin([&] { return measurementEnded(); }));
    step(); // restarted: the X output reads 20 per unit without its offset of -10
    ASSERT_TRUE(spin([&] {
        return wholeTable([&](const Tabela& r) { return written(r) && near(r.values[1], 30.0); });
    }));
    step(); // the means of the uncorrected readings
    step(); // the tare into the settings block, the acquisition stopped
    EXPECT_EQ(measureOn(), 0);
    EXPECT_EQ(param("S_C", "silomierz.s001"), forceOffset) << "the files wait for the last step";
    EXPECT_NEAR(main().settings().calibC[0], -62.5f, 0.01);
    EXPECT_NEAR(main().settings().calibC[1], -30.0f, 0.01);

    ASSERT_TRUE(spin([&] { return measurementEnded(); }));
    step(); // the sensor files written, restarted with the new offsets
    EXPECT_EQ(param("S_C", "silomierz.s001"), "-62.500");
    EXPECT_EQ(param("MIN", "silomierz.s001"), "-62.500");
    EXPECT_EQ(param("MAX", "silomierz.s001"), "37.500");
    EXPECT_EQ(param("S_C", "accel.s002,X"), "-30.000");
    EXPECT_EQ(param("MIN", "accel.s002,X"), "-30.000");
    EXPECT_EQ(param("MAX", "accel.s002,X"), "10.000");
    const std::regex stamp{R"([0-2]\d:[0-5]\d_20\d\d-[01]\d-[0-3]\d)"};
    EXPECT_TRUE(std::regex_match(param("TareTime", "silomierz.s001"), stamp));
    EXPECT_TRUE(std::regex_match(param("TareTime", "accel.s002,X"), stamp));
    // Channels not ticked keep their sensors as they were.
    EXPECT_EQ(param("S_C", "accel.s002,Y"), "-10");
    EXPECT_EQ(param("MAX", "accel.s002,Y"), "30");
    EXPECT_EQ(param("TareTime", "accel.s002,Y"), "0");
    EXPECT_EQ(param("S_C", "ref.s003"), "0");

    EXPECT_FALSE(taring().findChild<FormTimer*>("Timer1")->isEnabled());
    EXPECT_TRUE(taringButtonsEnabled());
    EXPECT_EQ(measureOn(), 1);
    ASSERT_TRUE(spin([&] {
        return wholeTable([&](const Tabela& r) {
            return r.time != 0 && near(r.values[0], 0.0) && near(r.values[1], 0.0) &&
                   near(r.values[2], -5.0) && near(r.values[3], 6.0);
        });
    }));
    // None of the sequence's measurements was logged.
    EXPECT_TRUE(logLines().isEmpty());
    EXPECT_FALSE(fs::exists(startDir / "static.dan"));
    click(taring(), "BitBtn2");
}

TEST_F(VastelStatic, taringCancelledWhileMeasuringRestartsWithTheOldOffsetsAndKeepsTheFiles) {
    click("Button12");
    click("ToolButton74");
    ASSERT_TRUE(spin([&] { return wholeTable([&](const Tabela& r) { return written(r); }); }));
    const fs::path sensors = startDir / "sensors";
    std::vector<std::pair<fs::path, test::Bytes>> before;
    for (const auto& entry : fs::directory_iterator(sensors))
        before.emplace_back(entry.path(), test::readBytes(entry.path()));

    main().ToolButton82Click();
    tickRow(1);
    tickRow(2);
    prompts.expectAsk(kTaringQuestion, "Confirm", Button::Yes);
    click(taring(), "Button4");
    taring().findChild<FormTimer*>("Timer1")->setEnabled(false);
    taring().Timer1Timer(); // connected already
    taring().Timer1Timer(); // offsets zeroed, the acquisition stopped
    ASSERT_TRUE(spin([&] { return measurementEnded(); }));
    taring().Timer1Timer(); // restarted without the offsets: the X output reads 30
    ASSERT_TRUE(spin([&] {
        return wholeTable([&](const Tabela& r) { return written(r) && near(r.values[1], 30.0); });
    }));

    click(taring(), "Button4"); // " Cancel.."
    EXPECT_EQ(measureOn(), 0);
    EXPECT_EQ(main().settings().calibC[1], -10.0f);
    ASSERT_TRUE(spin([&] { return measurementEnded(); }));
    taring().Timer1Timer(); // the restart with the offsets from before
    EXPECT_EQ(measureOn(), 1);
    ASSERT_TRUE(spin([&] {
        return wholeTable([&](const Tabela& r) {
            return r.time != 0 && near(r.values[0], 62.5) && near(r.values[1], 20.0);
        });
    }));
    EXPECT_TRUE(taringButtonsEnabled());
    for (const auto& [file, bytes] : before)
        EXPECT_EQ(test::readBytes(file), bytes) << file;
    click(taring(), "BitBtn2");
}

TEST_F(VastelStatic, withoutATableMeasureAndTaringSaySoAndWriteNothing) {
    // The measurement's "Connected" starts the acquisition but maps no table before START.
    click("Button5");
    ASSERT_EQ(main().dataTable(), nullptr);
    ASSERT_TRUE(main().findChild<QAbstractButton*>("ToolButton74")->isEnabled());
    prompts.expectMessage("No measurement connected..", "Error ! ");
    click("ToolButton74");
    EXPECT_EQ(measureOn(), 0);
    EXPECT_TRUE(valueCell(1).isEmpty());

    main().ToolButton82Click();
    tickRow(1);
    prompts.expectAsk(kTaringQuestion, "Confirm", Button::Yes);
    click(taring(), "Button4");
    prompts.expectMessage("No measurement connected..", "Error ! ");
    for (int i = 0; i < 6; ++i)
        taring().Timer1Timer();
    EXPECT_FALSE(taring().findChild<FormTimer*>("Timer1")->isEnabled());
    EXPECT_TRUE(taringButtonsEnabled()) << "the operator may try again";
    EXPECT_EQ(measureOn(), 0) << "the acquisition would find no table";
    EXPECT_EQ(param("S_C", "silomierz.s001"), "0");
    EXPECT_EQ(param("TareTime", "silomierz.s001"), "0");
    click(taring(), "BitBtn2");
}

} // namespace
