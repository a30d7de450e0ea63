/*
 * Builds a ready-to-use demo workspace under `folder`: it derives every path from the absolute
 * folder, creates the sensors and systems directories, then writes the sensor sheets, the system
 * description, its set-up file, a project holding that system, the saved project tree and finally
 * the options record that points at all of them. A failure to create a directory stops everything
 * at once. After that, every write is still attempted, but `status` keeps only the first failure.
 * The system description is parsed once and used twice: it is saved on its own and copied into the
 * project.
 */
#include "main/project/DemoWorkspace.h"

#include "main/project/MojOptions.h"
#include "main/project/ProjectTree.h"
#include "main/project/SensorSheet.h"
#include "main/project/SetupFile.h"

#include <memory>
#include <system_error>
#include <vector>

namespace zr90 {

namespace fs = std::filesystem;

namespace {

// One demo sensor: the file name it gets inside `sensorsDir` and the sheet written there.
struct DemoSensor {
    const char* file;
    SensorSheet sheet;
};

// Moves the three parts into one sheet. Each row is a key followed by one value per output column,
// and single-output sensors leave the third column empty.
SensorSheet sheet(std::vector<std::array<std::string, 3>> rows, std::string note,
                  std::vector<std::string> care) {
    SensorSheet s;
    s.rows = std::move(rows);
    s.note = std::move(note);
    s.care = std::move(care);
    return s;
}

// Four sensors. Only "accel.s002" fills both value columns, and its first row names the outputs
// "X" and "Y". The "ref.s003" and "termopara.s004" sheets carry no "MIN", "MAX" or "Tare" rows.
std::vector<DemoSensor> demoSensors() {
    return {
        {"silomierz.s001",
         sheet({{"Type", "Force", ""},
                {"Name", "Siłomierz", ""},
                {"S_A", "0", ""},
                {"S_B", "50", ""},
                {"S_C", "0", ""},
                {"MIN", "0", ""},
                {"MAX", "100", ""},
                {"_P", "2", ""},
                {"UseNo", "0", ""},
                {"CalibDate", "2024-03-12", ""},
                {"Tare", "0", ""},
                {"TareTime", "0", ""}},
               " Siłomierz 50 N, przewód żółty",
               {"Warning: nie obciążać powyżej 60 N.", "Check the mounting before measuring."})},
        {"accel.s002", sheet({{"Chanel", "X", "Y"},
                              {"Type", "Accelerometer", ""},
                              {"Name", "Akcelerometr_XY", ""},
                              {"S_A", "0", "0"},
                              {"S_B", "20", "20"},
                              {"S_C", "-10", "-10"},
                              {"MIN", "-10", "-10"},
                              {"MAX", "30", "30"},
                              {"_P", "3", "3"},
                              {"UseNo", "0", "0"},
                              {"CalibDate", "2024-01-20", ""},
                              {"Tare", "0", "0"},
                              {"TareTime", "0", "0"}},
                             " Two-axis accelerometer, 2 g", {"Keep dry."})},
        {"ref.s003", sheet({{"Type", "Reference", ""},
                            {"Name", "Reference_2V5", ""},
                            {"S_A", "0", ""},
                            {"S_B", "5", ""},
                            {"S_C", "0", ""},
                            {"_P", "3", ""},
                            {"UseNo", "0", ""},
                            {"CalibDate", "2023-11-02", ""}},
                           " Reference voltage 2.5 V", {})},
        {"termopara.s004", sheet({{"Type", "Temperature", ""},
                                  {"Name", "Termopara_K", ""},
                                  {"S_A", "0", ""},
                                  {"S_B", "400", ""},
                                  {"S_C", "0", ""},
                                  {"_P", "1", ""},
                                  {"UseNo", "0", ""},
                                  {"CalibDate", "2024-02-01", ""}},
                                 " Termopara typu K, 0..400 °C", {})},
    };
}

std::vector<std::string> demoSystemLines(std::string_view address) {
    return {
        std::string(kDemoSystemHeaderName) + " IP " + std::string(address),
        "\t<M_S 0>",
        "\t<LAN demo system>",
        "\t01 Force",
        "\t02 Accelerometer",
        "\t\t03",
        "\t04 Reference",
        "\t05 Temperature",
    };
}

// Maps channels 01..04 to sensor files. A two-output sensor is referenced as "file,output". The
// "05 Temperature" entry of the system and the "termopara.s004" sheet get no set-up line here.
std::vector<SetupLine> demoSetup() {
    return {
        {"01", "silomierz.s001", "Siła na czujniku"},
        {"02", "accel.s002,X", "Przyspieszenie X"},
        {"03", "accel.s002,Y", "Przyspieszenie Y"},
        {"04", "ref.s003", "Reference voltage"},
    };
}

// Directory options are stored with a trailing '/': "/tmp/demo" becomes "/tmp/demo/", a path
// already ending in '/' is unchanged, and an empty path becomes "/".
std::string withSeparator(const fs::path& dir) {
    std::string text = dir.string();
    if (text.empty() || text.back() != '/')
        text += '/';
    return text;
}

} // namespace

DemoWorkspace createDemoWorkspace(const fs::path& folder, std::string_view address) {
    DemoWorkspace w;
    // Making the path absolute keeps every stored path independent of the current directory of
    // whoever later reads the options.
    const fs::path root = fs::absolute(folder);
    w.sensorsDir = root / "sensors";
    w.systemsDir = root / "zr90systems";
    w.systemFile = w.systemsDir / std::string(kDemoSystemFile);
    w.setupFile = w.systemsDir / (std::string(kDemoSystemHeaderName) + ".cs");
    w.projectFile = w.systemsDir / std::string(kDemoProjectFile);
    w.optionsFile = root / std::string(kDemoOptionsFile);

    std::error_code ec;
    for (const fs::path& dir : {w.sensorsDir, w.systemsDir}) {
        // If either directory cannot be created, the function returns with that error and writes
        // no files.
        fs::create_directories(dir, ec);
        if (ec) {
            w.status = {false, dir.string() + ": " + ec.message()};
            return w;
        }
    }
    // Keeps only the first failing status; later steps still run, so as many files as possible get
    // written.
    auto step = [&](FileStatus status) {
        if (w.status && !status)
            w.status = status;
    };

    for (const DemoSensor& s : demoSensors())
        step(writeSensorFile(w.sensorsDir / s.file, s.sheet));

    const ProjectTree description = ProjectTree::fromLines(demoSystemLines(address));
    // The description is saved as the system file and then flattened back into lines for the
    // project, so both files come from the same parsed tree.
    step(description.save(w.systemFile));
    step(writeSetupFile(w.setupFile, demoSetup()));

    ProjectTree project;
    project.appendSystem(description.toLines());
    step(project.save(w.projectFile));
    // The same tree is also written at the root under the name that `kProjectSaveFile` in
    // ExitFiles.h uses.
    step(project.save(root / "projectSaveValue.txt"));

    // The 13096-byte record lives on the heap, and its fields start at zero.
    auto options = std::make_unique<MojOptions>();
    options->setDataDir(withSeparator(root));
    options->setSensorsDir(withSeparator(w.sensorsDir));
    options->setSystemsDir(withSeparator(w.systemsDir));
    options->setProjectFileName(kDemoProjectFile);
    // Only the bare name "Zdemo.cs" is stored here; its folder goes to `setupDir` two lines below.
    options->setSetupFileName(w.setupFile.filename().string());
    options->setSetupDir(withSeparator(w.systemsDir));
    options->setLastSystemFile(kDemoSystemFile);
    options->setStaticDataDir(withSeparator(root));
    options->setMeasureFileName("measure");
    options->setStaticFileName("static");
    options->formWidth = 1280;
    options->formHeight = 880;
    options->formLeft = 40;
    options->formTop = 40;
    options->settingsPanelHeight = 320; // the measurement panel whole, its live counts included
    options->settingsPanelVisible = 1;
    options->parametersPanelWidth = 250;
    // Four set-up lines plus one gives `channelRows` = 5.
    options->channelRows = static_cast<std::int32_t>(demoSetup().size()) + 1;
    // Chart traces 1..4 draw channels 1..4.
    for (int i = 0; i < 4; ++i)
        options->chartChannel[i] = i + 1;
    // The starting size of 2000 lies within the allowed range of 100..20000.
    options->chartBufferSize = 2000;
    options->chartBufferMin = 100;
    options->chartBufferMax = 20000;
    options->dynamicFrequency = 100;
    // The live chart draws the whole data table: ten seconds, in which the demo signals
    // (scripts/demo) show a few whole periods.
    options->dynamicBufferSize = 1000;
    options->refreshInterval = 200;
    // The recorded files and the measurement commands are open on the dynamic page.
    options->panelOpen[0] = 1;
    options->panelOpen[1] = 1;
    // The live chart names its series and keeps the axis on the range of the demo signals
    // (force 5..35 N, accelerations -8..8, reference 2.5 V).
    options->seriesLegend = 1;
    options->limitActive = 1;
    options->limitUpper = 40.0;
    options->limitLower = -15.0;
    // A device line of the four demo channels carries 53 samples: at 100 Hz one comes every
    // 0.53 s, well inside the 2 s logging period, and each logged mean covers the last 2 s.
    options->staticFrequency = 100;
    // 200 samples at 100 Hz cover 2 s, which matches the "00:00:02" sample time below.
    options->staticBufferSize = 200;
    options->setStaticSampleTime("00:00:02");
    // The options record is written last, so a failure here becomes the status only when every
    // earlier write succeeded.
    if (!options->save(w.optionsFile))
        step({false, w.optionsFile.string() + ": cannot be written"});
    // The workspace is returned even after a failure; callers must check `status`.
    return w;
}

} // namespace zr90
