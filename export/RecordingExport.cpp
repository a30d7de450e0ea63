/*
 * Opens the recording and checks the request. Builds the metadata of the chosen channels, then
 * streams the records block by block through the format's sink, which writes to a PartialFile's
 * temporary path. The file is committed only after finish() succeeds. Every early return destroys
 * the PartialFile uncommitted, which deletes the temporary.
 */
#include "export/RecordingExport.h"

#include "core/DateTime.h"
#include "core/RecordingInfo.h"
#include "core/RecordingReader.h"
#include "export/CsvWriter.h"
#include "export/Hdf5Writer.h"
#include "export/MatWriter.h"
#include "export/PartialFile.h"

#include <memory>

namespace zr90 {
namespace {

// Each read fills as many records as one Hdf5Writer chunk holds.
constexpr std::size_t kBlockRecords = Hdf5Writer::kChunkRecords;

std::unique_ptr<RecordSink> sinkFor(ExportFormat format, const std::filesystem::path& path) {
    switch (format) {
    case ExportFormat::csv: return std::make_unique<CsvWriter>(path);
    case ExportFormat::hdf5: return std::make_unique<Hdf5Writer>(path);
    case ExportFormat::mat: return std::make_unique<MatWriter>(path);
    }
    return nullptr;
}

ExportResult failed(std::string error) {
    return ExportResult{ExportOutcome::failed, std::move(error), 0};
}

} // namespace

ExportResult exportRecording(const ExportRequest& request, const ExportProgress& progress) {
    RecordingReader reader;
    const auto opened = reader.open(request.recording);
    if (!opened.ok())
        return failed(headerProblemText(opened.status, request.recording, reader.header()));
    const RecordingInfo info =
        describeHeader(reader.header(), rawFileLength(request.recording));

    // An absent or empty list selects every channel in the recording's own order.
    std::vector<int> channels;
    if (request.channels && !request.channels->empty())
        channels = *request.channels;
    else
        for (const auto& c : info.channels)
            channels.push_back(c.index);
    if (channels.empty())
        return failed(request.recording.string() + ": the recording has no channels (" +
                      std::to_string(info.channelCount) + ")");
    // Validated here because the copy loop indexes t.values with these numbers unchecked. The
    // message counts from 1, so index -1 reads "channel 0".
    for (int c : channels)
        if (c < 0 || c >= static_cast<int>(info.channels.size()))
            return failed("channel " + std::to_string(c + 1) + " is not in the recording (1.." +
                          std::to_string(info.channels.size()) + ")");
    // Equal bounds are allowed and keep only records at exactly that second.
    if (request.fromSeconds && request.toSeconds && *request.fromSeconds > *request.toSeconds)
        return failed("--from is after --to");

    ExportMetadata metadata;
    metadata.startTimeDays = info.startTimeDays;
    metadata.startTimeIso = info.startTimeIso;
    metadata.frequencyHz = info.frequencyHz;
    metadata.note = info.note;
    metadata.systems = info.systems;
    metadata.measureErrors = info.measureErrors;
    for (int c : channels) {
        metadata.channelNames.push_back(info.channels[static_cast<std::size_t>(c)].name);
        metadata.channelUnits.push_back(info.channels[static_cast<std::size_t>(c)].unit);
    }

    // Declared before the sink, so the sink is destroyed first and is done with the file before an
    // uncommitted temporary is removed.
    PartialFile output(request.output);
    if (!output.ok())
        return failed(output.error());
    const auto sink = sinkFor(request.format, output.path());
    if (!sink->begin(metadata))
        return failed(sink->error());

    const std::int64_t total = reader.recordCount();
    const std::size_t width = channels.size();
    // Allocated once and reused for every block; values holds width floats per record.
    std::vector<Tabela> records(kBlockRecords);
    std::vector<double> times(kBlockRecords);
    std::vector<float> values(kBlockRecords * width);
    ExportResult result;
    for (std::int64_t first = 0; first < total;) {
        const std::size_t want =
            static_cast<std::size_t>(std::min<std::int64_t>(total - first, kBlockRecords));
        const std::size_t got = reader.readRecords(first, std::span(records.data(), want));
        const bool ranged = request.fromSeconds || request.toSeconds;
        std::size_t kept = 0;
        for (std::size_t k = 0; k < got; ++k) {
            const Tabela& t = records[k];
            if (ranged) {
                // Record times are in days. The negated comparisons also drop a NaN time whenever
                // either bound is set.
                const double seconds = t.time * kSecondsPerDay;
                if ((request.fromSeconds && !(seconds >= *request.fromSeconds)) ||
                    (request.toSeconds && !(seconds <= *request.toSeconds)))
                    continue;
            }
            times[kept] = t.time;
            float* row = values.data() + kept * width;
            for (std::size_t c = 0; c < width; ++c)
                row[c] = t.values[channels[c]];
            ++kept;
        }
        // May be empty when the range excludes the whole block; the sink still receives it.
        const RecordBlock block{std::span(times.data(), kept),
                                std::span(values.data(), kept * width), width};
        if (!sink->write(block))
            return failed(sink->error());
        result.recordsWritten += static_cast<std::int64_t>(kept);
        // Advances by the records read, not those kept, so filtering never changes the read
        // position.
        first += static_cast<std::int64_t>(got);
        // A short read ends the export even though earlier blocks were written; they stay in the
        // temporary, which is discarded.
        if (got < want)
            return failed(request.recording.string() + ": records from " +
                          std::to_string(first + 1) + " could not be read");
        // The callback sees records read, not written. A cancelled export reports what it wrote,
        // yet nothing is committed.
        if (progress && !progress(first, total))
            return ExportResult{ExportOutcome::cancelled, {}, result.recordsWritten};
    }
    // finish() must succeed before the rename so that only a complete file appears under the
    // target name.
    if (!sink->finish())
        return failed(sink->error());
    if (!output.commit())
        return failed(output.error());
    result.outcome = ExportOutcome::done;
    return result;
}

} // namespace zr90
