#pragma once
// The presenter's main window in a private start directory, with scripted prompts, a clock the
// test sets, a shared-memory namespace of the test's own and, when a test asks for it, a
// running measurement: a settings block and a data table the test fills.

#include "core/SharedAccess.h"
#include "core/SharedBlocks.h"
#include "gui/ChartWidget.h"
#include "gui/UpDown.h"
#include "presenter/MojPresenterOptions.h"
#include "presenter/ui/TForm34.h"
#include "support/RecordingLauncher.h"
#include "support/ScratchDir.h"
#include "support/ScriptedPrompts.h"
#include "support/ShmNamespace.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zr90::test {

inline constexpr double kSecond = 1.0 / 86400.0;

class PresenterWindowFixture : public ScratchDir {
  protected:
    void SetUp() override {
        ScratchDir::SetUp();
        savedCwd_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
    }

    void TearDown() override {
        form.reset();
        table.reset();
        settings.reset();
        std::filesystem::current_path(savedCwd_);
        ScratchDir::TearDown();
    }

    // A measurement as the main program starts it: `channels` channels, a table of `tabSize`
    // records with `fill(record index, record)` applied, the master at `writeIndex`.
    void startMeasurement(int channels, int tabSize, int writeIndex,
                          const std::function<void(int, Tabela&)>& fill = {}) {
        auto created = createSettingsBlock();
        ASSERT_TRUE(created.ok());
        settings = std::move(created.block);
        SharedSettings& s = settings->settings();
        s.iloscKanalow = channels;
        s.tabSize = tabSize;
        s.writeIndex = writeIndex;
        // The master has published the whole table once round and up to writeIndex.
        s.progress.recordsPublished = tabSize + writeIndex;
        s.deltaT = 0.0005 / 86400.0; // 2 kHz
        auto createdTable = createDataTable(tabSize);
        ASSERT_TRUE(createdTable.ok());
        table = std::move(createdTable.block);
        if (fill)
            for (int i = 0; i < tabSize; ++i)
                fill(i, table->records()[static_cast<std::size_t>(i)]);
        sharedStore(s.measureOn, std::uint8_t{1});
    }

    std::unique_ptr<TForm34> makeForm(const std::string& argv0) {
        PresenterContext context;
        context.argv0 = argv0;
        context.startDir = dir_;
        context.prompts = &prompts;
        context.quit = [this] { ++quits; };
        context.clock = [this] { return clock; };
        context.launcher = &launcher;
        context.searchPath = searchPath;
        context.choosePrinter = choosePrinter;
        return std::make_unique<TForm34>(context);
    }

    TForm34& open(const std::string& argv0 = "TarsilVizor") {
        form.reset();
        form = makeForm(argv0);
        return *form;
    }

    // Opens the window the way a start without a measurement does: after its message.
    TForm34& openReadOnly(const std::string& argv0 = "TarsilVizor") {
        prompts.expectMessage("Tryb tylko do odczytu");
        return open(argv0);
    }

    template <typename T = QObject> T* in(const char* name) {
        T* found = form->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void click(const char* name) {
        if (auto* button = form->findChild<QAbstractButton*>(name))
            button->click();
        else if (auto* action = form->findChild<QAction*>(name))
            action->trigger();
        else
            ADD_FAILURE() << "no button or menu item " << name;
    }
    void type(const char* name, const QString& text) {
        if (auto* edit = in<QLineEdit>(name))
            edit->setText(text);
    }
    QString text(const char* name) {
        auto* edit = in<QLineEdit>(name);
        return edit ? edit->text() : QString();
    }
    // One arrow click of an up-down: +1 up, -1 down.
    void step(const char* name, int direction) {
        if (auto* u = in<UpDown>(name))
            u->step(direction);
    }
    void selectChannel(int ch) {
        if (auto* u = in<UpDown>("UpDown1")) {
            const int from = ch > 1 ? ch - 1 : ch + 1;
            u->setPosition(from);
            u->step(ch > from ? +1 : -1);
        }
    }
    std::vector<std::string> memoLines() {
        std::vector<std::string> lines;
        const QString all = in<QPlainTextEdit>("Memo1")->toPlainText();
        if (all.isEmpty())
            return lines;
        for (const QString& line : all.split('\n'))
            lines.push_back(line.toStdString());
        return lines;
    }
    ChartWidget& chart() { return *in<ChartWidget>("Chart1"); }

    // A configuration file of the start directory, as a copy left it.
    void writeConfiguration(const MojPresenterOptions& o,
                            const std::string& name = "TarsilVizor.bupas") {
        ASSERT_TRUE(o.save(file(name)));
    }
    std::unique_ptr<MojPresenterOptions>
    savedConfiguration(const std::string& name = "TarsilVizor.bupas") {
        auto o = std::make_unique<MojPresenterOptions>();
        EXPECT_TRUE(o->load(file(name)).opened) << name;
        return o;
    }

    ShmNamespace shm{"tarsil"};
    ScriptedPrompts prompts;
    RecordingLauncher launcher; // nothing a window starts runs in a test
    std::string searchPath = "/nonexistent";
    std::function<bool(QPrinter&)> choosePrinter = [](QPrinter&) { return false; };
    std::unique_ptr<SettingsBlock> settings;
    std::unique_ptr<DataTableBlock> table;
    std::unique_ptr<TForm34> form;
    double clock = 0.5; // noon of the first day
    int quits = 0;

  private:
    std::filesystem::path savedCwd_;
};

} // namespace zr90::test
