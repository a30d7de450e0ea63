#pragma once
// Loading a logged file (a .dan file, a static log, a text export) into the viewer's chart data
// and the memo's lines, in steps: the window calls step() from its event loop with a number of
// lines per call, shows the progress, and stays responsive while a file of 100,000 lines loads.
//
// The file is read as code page 1250 with CR LF, LF or lone CR line ends, one line at a time,
// through a fresh Linia1MG: a header line before the first data line names the series, every
// data line adds a point to each of its columns (see ViewerChart).

#include "presenter/MojPresenterOptions.h"
#include "presenter/PresenterMessage.h"
#include "presenter/ViewerChart.h"

#include "core/Linia1MG.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zr90 {

enum class ViewerLoadKind {
    // Double click, "Open": every series that receives points is shown; in bar mode the file
    // is shown in the bar view; the memo receives the file's lines.
    WholeFile,
    // "Open according to the sets": points go to every series, but only the series of channels
    // with "Add graph" are shown; never the bar view, and the memo is left alone.
    AccordingToSets,
};

struct LoadProgress {
    std::uint64_t bytesRead = 0;
    std::uint64_t totalBytes = 0; // the file's length when loading began
    std::size_t linesRead = 0;    // all lines, data or not
    bool finished = false;

    // 0..100, by bytes; 100 once finished.
    int percent() const;
};

// The text of the box when a file cannot be opened: the chart stays cleared.
std::string cannotOpenFileText(const std::filesystem::path& file, int error);

class ViewerFileLoader {
  public:
    // Opens the file and takes what it needs of the options (which series "Add graph" shows,
    // the series colours, the chart type), so the record may change while loading goes on.
    ViewerFileLoader(const std::filesystem::path& file, const MojPresenterOptions& options,
                     ViewerLoadKind kind);
    ~ViewerFileLoader();
    ViewerFileLoader(const ViewerFileLoader&) = delete;
    ViewerFileLoader& operator=(const ViewerFileLoader&) = delete;

    // Set when the file could not be opened or read; loading is then finished with nothing
    // loaded (a read that failed part way does not leave a part that looks whole).
    const std::optional<PresenterMessage>& failure() const { return failure_; }

    // Reads up to `maxLines` further lines (at least one). Returns the progress after them.
    LoadProgress step(std::size_t maxLines);
    // Reads the rest in one go.
    LoadProgress finish();

    const LoadProgress& progress() const { return progress_; }
    bool finished() const { return progress_.finished; }

    // The result, complete once finished. The bar view is set when the file was loaded whole
    // with the chart type "Bar".
    ViewerChart& chart() { return chart_; }
    const ViewerChart& chart() const { return chart_; }
    const std::optional<BarView>& barView() const { return barView_; }
    std::vector<std::string>& memoLines() { return memo_; }
    bool memoWanted() const { return kind_ == ViewerLoadKind::WholeFile; }

  private:
    bool nextLine(std::string& line);
    bool fill();
    void addLine(const std::string& raw);
    void complete();

    ViewerLoadKind kind_;
    std::filesystem::path file_;
    int fd_ = -1;
    bool eof_ = false;
    std::string buffer_;
    std::size_t pos_ = 0;
    std::array<bool, kPresenterChannels> onChart_{};
    bool barMode_ = false;

    Linia1MG parser_;
    ViewerChart chart_;
    std::optional<BarView> barView_;
    std::vector<std::string> memo_;
    std::optional<PresenterMessage> failure_;
    LoadProgress progress_;
};

} // namespace zr90
