#pragma once
// The main window with recordings written into its start directory: options that show slot 1
// with channel 1 at 200 Hz, and helpers to choose, view and read back what the chart shows.

#include "VastelFixture.h"

#include "main/ChartRecordings.h"

#include "gui/ChartWidget.h"
#include "main/ui/FileList.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSlider>

#include <string>
#include <vector>

namespace zr90::test {

class ChartFixture : public VastelFixture {
  protected:
    // 2013-05-06 12:00:00 in days since 30 December 1899.
    static constexpr double kStartTime = 41400.5;

    std::unique_ptr<MojOptions> chartOptions() const {
        auto o = newOptions();
        o->chartBufferSize = 500;
        o->chartBufferMin = 20;
        o->chartBufferMax = 10000;
        o->dynamicFrequency = 200;
        o->refreshInterval = 200;
        o->chartChannel[0] = 1;
        for (int s = 0; s < 4; ++s)
            o->filterWindow[s] = 2;
        return o;
    }

    // Opens the window on `options` (the chart defaults when none are given).
    void openWith(std::unique_ptr<MojOptions> options = nullptr) {
        writeOptions(options ? *options : *chartOptions());
        open();
    }

    // A recording of records 0 .. records-1 (see ChartRecordings.h) in the start directory.
    void writeRecording(const std::string& name, std::int64_t records,
                        const std::string& note = "abcdef") {
        MojPliNaglowkowyPomiarow h = chartHeader();
        h.startTime = kStartTime;
        h.setNote(note);
        Bytes bytes = bytesOf(h);
        const Bytes data = chartRecordBytes(0, records, 144);
        bytes.insert(bytes.end(), data.begin(), data.end());
        writeBytes(startDir / name, bytes);
    }

    void writeRecords(const std::string& name, const std::vector<Tabela>& records) {
        MojPliNaglowkowyPomiarow h = chartHeader();
        h.startTime = kStartTime;
        Bytes bytes = bytesOf(h);
        for (const Tabela& t : records) {
            const Bytes r = bytesOf(t);
            bytes.insert(bytes.end(), r.begin(), r.end());
        }
        writeBytes(startDir / name, bytes);
    }

    FileList& recordings() { return *in<FileList>(main(), "FileListBox2"); }
    ChartWidget& chart() { return *in<ChartWidget>(main(), "Chart1"); }

    // A click on the file in the recording list.
    void choose(const QString& name) {
        recordings().refresh();
        const auto found = recordings().findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        recordings().setCurrentItem(found.front());
        main().FileListBox2Click();
    }
    // A double click on it.
    void view(const QString& name) {
        choose(name);
        main().FileListBox2DblClick();
    }

    std::vector<double> points(int series) {
        std::vector<double> v;
        for (int i = 0; i < chart().pointCount(series); ++i)
            v.push_back(chart().pointValue(series, i));
        return v;
    }

    std::vector<std::string> memoLines(QObject& window, const char* name) {
        std::vector<std::string> lines;
        const QString text = in<QPlainTextEdit>(window, name)->toPlainText();
        if (!text.isEmpty())
            for (const QString& l : text.split('\n'))
                lines.push_back(l.toStdString());
        return lines;
    }

    std::vector<std::string> listLines() {
        std::vector<std::string> lines;
        auto* list = in<QListWidget>(main(), "ListBox1");
        for (int i = 0; i < list->count(); ++i)
            lines.push_back(list->item(i)->text().toStdString());
        return lines;
    }

    void check(const char* name, bool on) {
        if (auto* c = in<QCheckBox>(main(), name))
            c->setChecked(on);
    }

    std::string fileText(const std::filesystem::path& path) {
        const Bytes b = readBytes(path);
        return std::string(b.begin(), b.end());
    }
};

} // namespace zr90::test
