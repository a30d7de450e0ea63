#pragma once
// What a taring changes, held back until the whole taring has succeeded. On the way the offsets
// of the ticked channels change in the settings block only (the acquisition takes them from
// there at its next start); the sensor files are written once, at the end, all or none. A
// taring that is cancelled, interrupted or fails to write leaves every sensor file byte for byte
// as it was, its use count included, and puts the block's offsets back.

#include "core/SharedSettings.h"
#include "main/measurement/SensorTare.h"
#include "main/measurement/StaticMeans.h"
#include "main/project/ProjectMessage.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zr90 {

struct TaredChannel {
    std::string sensorRef;
    int meanIndex = 0;  // its entry in the static values (grid row - 1)
    int blockIndex = 0; // its calibration entry in the settings block (channel offset + row - 1)
};

struct TaringCommit {
    bool ok = true;
    std::vector<ProjectMessage> messages; // why the sensor files were left as they were
};

class TaringChanges {
  public:
    // The bytes of `files` as they are before the taring (a file named twice is kept once).
    // Whatever changes them on the way (a connect of the taring counts a use of every sensor)
    // is undone by restore().
    void keepFiles(const std::vector<std::filesystem::path>& files);

    // Remembers the block's offsets of `channels` before the taring touches them.
    void begin(const SharedSettings& settings, std::vector<TaredChannel> channels);

    // Offsets 0 in the block, so that the restarted acquisition delivers readings without them.
    void zeroOffsets(SharedSettings& settings);

    // The tare of every channel from its mean: the new offsets go into the block, the writes
    // wait for commit(). Messages: sensors whose "S_B" is no number.
    std::vector<ProjectMessage> tare(const StaticValues& means, std::string_view stamp,
                                     const std::filesystem::path& sensorsDir,
                                     SharedSettings& settings);

    // Writes the planned tare into the sensor files. When any write fails, every sensor file
    // touched gets its old bytes back and the result says why. After a success the kept files
    // are let go.
    TaringCommit commit(const std::filesystem::path& sensorsDir);

    // The block's offsets as they were at begin(), every kept file that changed back to its
    // bytes; the planned writes are dropped. Messages: files that could not be put back.
    std::vector<ProjectMessage> restore(SharedSettings& settings);

    const std::vector<TaredChannel>& channels() const { return channels_; }

  private:
    struct FileImage {
        std::filesystem::path file;
        std::optional<std::string> bytes; // none: the file was not there
    };
    static FileImage imageOf(const std::filesystem::path& file);

    struct Planned {
        std::string sensorRef;
        std::vector<SensorKeyValue> writes;
    };
    std::vector<TaredChannel> channels_;
    std::vector<float> offsetsBefore_; // per channel; unused for indices outside the block
    std::vector<Planned> planned_;
    std::vector<FileImage> kept_;
};

} // namespace zr90
