/*
 * Applies a taring to the shared calibration offsets and to the sensor files, so that it can be
 * kept or taken back. begin saves the tared channels and their present offsets, and zeroOffsets
 * clears those offsets before the means are taken. tare sets each new offset in the settings at
 * once and queues the file writes. commit writes the queued files, restoring their snapshots when
 * a write fails. restore puts back the saved offsets and the file contents kept by keepFiles.
 */
#include "main/measurement/TaringChanges.h"

#include "main/project/CalibrationLoad.h"
#include "main/project/MojSensors.h"
#include "main/project/ReplaceFile.h"
#include "main/project/SensorRef.h"
#include "main/project/Utf8Text.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <utility>

namespace zr90 {

namespace fs = std::filesystem;

namespace {

bool inBlock(int index) {
    return index >= 0 && index < kCalibratedChannels;
}

} // namespace

// A file that cannot be opened has no bytes; commit and restore skip such images instead of
// writing them.
TaringChanges::FileImage TaringChanges::imageOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {file, std::nullopt};
    return {file, std::string(std::istreambuf_iterator<char>(in), {})};
}

void TaringChanges::keepFiles(const std::vector<fs::path>& files) {
    for (const fs::path& file : files) {
        bool seen = false;
        for (const FileImage& image : kept_)
            seen = seen || image.file == file;
        if (!seen)
            kept_.push_back(imageOf(file));
    }
}

void TaringChanges::begin(const SharedSettings& settings, std::vector<TaredChannel> channels) {
    channels_ = std::move(channels);
    planned_.clear();
    offsetsBefore_.clear();
    // One saved offset per channel, in the same order as channels_, so restore can index both with
    // i. A channel outside the block saves 0 and is never written back.
    for (const TaredChannel& c : channels_)
        offsetsBefore_.push_back(inBlock(c.blockIndex) ? settings.calibC[c.blockIndex]
                                                       : 0.0f);
}

void TaringChanges::zeroOffsets(SharedSettings& settings) {
    for (const TaredChannel& c : channels_)
        if (inBlock(c.blockIndex))
            settings.calibC[c.blockIndex] = 0.0f;
}

std::vector<ProjectMessage> TaringChanges::tare(const StaticValues& means, std::string_view stamp,
                                                const fs::path& sensorsDir,
                                                SharedSettings& settings) {
    std::vector<ProjectMessage> messages;
    planned_.clear();
    for (const TaredChannel& c : channels_) {
        if (c.meanIndex < 0 || static_cast<std::size_t>(c.meanIndex) >= means.size())
            continue; // no mean beyond the channels of a record
        PlannedTare plan = planTare(c.sensorRef, means[static_cast<std::size_t>(c.meanIndex)],
                                    stamp, sensorsDir);
        messages.insert(messages.end(), plan.messages.begin(), plan.messages.end());
        // The settings take the offset parsed from the written text, so the acquisition and the
        // file agree even before commit.
        if (plan.offset && inBlock(c.blockIndex))
            settings.calibC[c.blockIndex] = static_cast<float>(*plan.offset);
        if (!plan.writes.empty())
            planned_.push_back({c.sensorRef, std::move(plan.writes)});
    }
    return messages;
}

TaringCommit TaringChanges::commit(const fs::path& sensorsDir) {
    std::vector<FileImage> before;
    for (const Planned& p : planned_) {
        // Contents are snapshotted before any write, once per file name, so sensors that share a
        // file share one snapshot.
        const fs::path file = sensorsDir / splitSensorRef(p.sensorRef).fileName;
        bool seen = false;
        for (const FileImage& image : before)
            seen = seen || image.file == file;
        if (!seen)
            before.push_back(imageOf(file));
    }

    TaringCommit result;
    for (const Planned& p : planned_) {
        for (const SensorKeyValue& w : p.writes) {
            SensorParamWrite written =
                MojSensors::SetSensorParam(w.key, w.value, trimBlanks(p.sensorRef), sensorsDir);
            // A failed write stops everything; the remaining writes of this sensor and of later
            // sensors are not tried.
            if (written.previous != kSensorWriteFailed)
                continue;
            result.ok = false;
            if (written.message)
                result.messages.push_back(*written.message);
            break;
        }
        if (!result.ok)
            break;
    }
    // planned_ is emptied on both outcomes, so a second commit writes nothing.
    planned_.clear();
    if (result.ok) {
        // After a successful commit the images from keepFiles are dropped, so a later restore
        // leaves the files as written.
        kept_.clear();
        return result;
    }

    for (const FileImage& image : before) {
        // A file that could not be read beforehand has no snapshot and stays as the failed writes
        // left it.
        if (!image.bytes)
            continue;
        if (const FileStatus put = replaceFile(image.file, *image.bytes); !put)
            result.messages.push_back(fileWriteFailed(put));
    }
    return result;
}

std::vector<ProjectMessage> TaringChanges::restore(SharedSettings& settings) {
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (inBlock(channels_[i].blockIndex))
            settings.calibC[channels_[i].blockIndex] = offsetsBefore_[i];
    planned_.clear();
    std::vector<ProjectMessage> messages;
    for (const FileImage& image : kept_) {
        // A file whose contents still equal its kept image is not rewritten.
        if (!image.bytes || imageOf(image.file).bytes == image.bytes)
            continue;
        if (const FileStatus put = replaceFile(image.file, *image.bytes); !put)
            messages.push_back(fileWriteFailed(put));
    }
    return messages;
}

} // namespace zr90
