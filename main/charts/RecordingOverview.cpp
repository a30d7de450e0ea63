/*
 * Builds a min/max pyramid over a recording so a chart can draw any range of one channel with
 * about two points per pixel column. build reads every record once and folds it into first-level
 * buckets of bucket_ records, then merges each group of four buckets into one on the next level,
 * up to a single bucket. points uses the finest level that fits the requested columns, or else
 * reads the records themselves through readRecords. isOf tells whether the pyramid still matches
 * the file by identity, size and write time.
 */
#include "main/charts/RecordingOverview.h"

#include "core/Tabela.h"
#include "main/charts/RecordingWindow.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <system_error>

namespace zr90 {

namespace {

constexpr std::size_t kReadBlock = 4096; // records per read: 590 kB, stays in the cache
constexpr std::uint64_t kLevelFactor = 4;
constexpr float kInf = std::numeric_limits<float>::infinity();

// An empty extreme has min +inf and max -inf, so any real value replaces both, and a bucket that
// never got one keeps min > max.
void reset(auto& e) {
    e.min.fill(kInf);
    e.max.fill(-kInf);
}

} // namespace

void RecordingOverview::clear() {
    reader_.close();
    path_.clear();
    size_ = 0;
    records_ = 0;
    bucket_ = 1;
    channels_ = 0;
    levels_.clear();
}

std::size_t RecordingOverview::memoryBytes() const {
    std::size_t bytes = 0;
    // Counts capacity, not size, so memory reserved but unused is included.
    for (const auto& level : levels_)
        bytes += level.capacity() * sizeof(Extremes);
    return bytes;
}

bool RecordingOverview::isOf(const std::filesystem::path& path) const {
    std::error_code ec;
    if (!reader_.isOpen() || !std::filesystem::equivalent(path, path_, ec))
        return false;
    const auto size = std::filesystem::file_size(path, ec);
    const auto time = std::filesystem::last_write_time(path, ec);
    return !ec && size == size_ && time == time_;
}

bool RecordingOverview::build(const std::filesystem::path& path) {
    // Clearing first leaves a failed build with a closed reader, for which isOf returns false.
    clear();
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(path, ec);
    if (ec || !reader_.open(path).ok())
        return false;
    path_ = path;
    time_ = time;
    size_ = std::filesystem::file_size(path, ec);
    const std::int64_t count = reader_.recordCount();
    records_ = count > 0 ? static_cast<std::uint64_t>(count) : 0;
    // channels_ becomes the highest channel the record length holds, 0 if none.
    for (int k = kChannelsPerRecord; k > 0; --k)
        if (channelInRecord(k, static_cast<std::uint32_t>(reader_.recordLength()))) {
            channels_ = k;
            break;
        }
    int shift = 0;
    // bucket_ doubles until at most maxBuckets_ buckets cover the records: 10000 records with
    // maxBuckets_ 4096 give bucket_ 4, shift 2 and 2500 buckets.
    while (bucket_ * maxBuckets_ < records_) {
        bucket_ *= 2;
        ++shift;
    }

    std::vector<Extremes> level((records_ + bucket_ - 1) / bucket_);
    for (Extremes& e : level)
        reset(e);
    std::vector<Tabela> block(kReadBlock);
    std::uint64_t done = 0;
    while (done < records_) {
        const std::size_t want =
            static_cast<std::size_t>(std::min<std::uint64_t>(kReadBlock, records_ - done));
        const std::size_t got =
            reader_.readRecords(static_cast<std::int64_t>(done), std::span(block.data(), want));
        // A read returning nothing ends the scan; records_ is cut to what was read below.
        if (got == 0)
            break;
        for (std::size_t i = 0; i < got; ++i) {
            // Shifting by shift divides the record index by bucket_, which is 2 to the power
            // shift.
            Extremes& e = level[(done + i) >> shift];
            const float* v = block[i].values;
            float* mn = e.min.data();
            float* mx = e.max.data();
            // A fixed 32-wide loop the compiler turns into vector instructions; a NaN never
            // wins a comparison and so never becomes an extreme.
            for (int k = 0; k < kChannelsPerRecord; ++k) {
                mn[k] = v[k] < mn[k] ? v[k] : mn[k];
                mx[k] = v[k] > mx[k] ? v[k] : mx[k];
            }
        }
        done += got;
    }
    records_ = done; // a file that shrank while read ends where the reading ended
    // Drops the buckets after the last record actually read.
    level.resize((records_ + bucket_ - 1) / bucket_);
    levels_.push_back(std::move(level));
    // Each level has a quarter of the buckets below, rounded up: 2500, 625, 157, 40, 10, 3, 1;
    // zero records leave one empty level.
    while (levels_.back().size() > 1) {
        const auto& below = levels_.back();
        std::vector<Extremes> up((below.size() + kLevelFactor - 1) / kLevelFactor);
        for (std::size_t i = 0; i < up.size(); ++i) {
            reset(up[i]);
            const std::size_t end = std::min(below.size(), (i + 1) * kLevelFactor);
            for (std::size_t j = i * kLevelFactor; j < end; ++j)
                for (std::size_t k = 0; k < 32; ++k) {
                    up[i].min[k] = std::min(up[i].min[k], below[j].min[k]);
                    up[i].max[k] = std::max(up[i].max[k], below[j].max[k]);
                }
        }
        levels_.push_back(std::move(up));
    }
    return true;
}

std::optional<double> RecordingOverview::timeOf(std::uint64_t record) const {
    Tabela t;
    // A record beyond the end or a failed read gives no time.
    if (record >= records_ || !reader_.readRecord(static_cast<std::int64_t>(record), t))
        return std::nullopt;
    return t.time;
}

OverviewPoints RecordingOverview::points(int channel, double first, double last,
                                         int columns) const {
    OverviewPoints out;
    // No records, a channel outside 1..channels_, no columns, or last below first (also a NaN
    // bound) give empty points.
    if (records_ == 0 || channel < 1 || channel > channels_ || columns < 1 || !(last >= first))
        return out;
    const double end = static_cast<double>(records_ - 1);
    // The bounds are widened to whole records and clamped into 0..records_-1.
    const auto from = static_cast<std::uint64_t>(std::clamp(std::floor(first), 0.0, end));
    const auto to = static_cast<std::uint64_t>(std::clamp(std::ceil(last), 0.0, end));
    const std::uint64_t span = to - from + 1;
    const auto cols = static_cast<std::uint64_t>(columns);

    // The pyramid is used when the range has more than two records per column and at least one
    // first-level bucket per two columns; e.g. with 500 columns and bucket_ 64 the range must
    // reach 16000 records.
    if (span > 2 * cols && bucket_ * 2 * cols <= span * kLevelFactor) {
        // The finest level with at most two buckets per column.
        std::uint64_t size = bucket_;
        std::size_t level = 0;
        // Each step up makes buckets four times larger, stopping at the top level.
        while ((span + size - 1) / size > 2 * cols && level + 1 < levels_.size()) {
            size *= kLevelFactor;
            ++level;
        }
        const auto& buckets = levels_[level];
        const std::size_t k = static_cast<std::size_t>(channel - 1);
        // Whole buckets covering from..to are taken, so edge buckets may reach beyond the range.
        for (std::uint64_t b = from / size; b <= to / size && b < buckets.size(); ++b) {
            const Extremes& e = buckets[b];
            if (!(e.min[k] <= e.max[k]))
                continue; // nothing but NaN in it
            // The key is the middle of the bucket; the last bucket may be shorter, e.g. size 4 and
            // b 2 cover records 8..11 and give 9.5.
            const double mid = static_cast<double>(b * size) +
                               (static_cast<double>(std::min(size, records_ - b * size)) - 1) / 2;
            // Each bucket or column gives two points with one key, its minimum then its maximum,
            // drawn as a vertical stroke.
            out.keys.insert(out.keys.end(), {mid, mid});
            out.values.insert(out.values.end(), {e.min[k], e.max[k]});
        }
        return out;
    }
    readRecords(channel, from, to, columns, out);
    return out;
}

void RecordingOverview::readRecords(int channel, std::uint64_t first, std::uint64_t last,
                                    int columns, OverviewPoints& out) const {
    const std::uint64_t span = last - first + 1;
    const auto cols = static_cast<std::uint64_t>(columns);
    // Up to two records per column, every record is drawn as it is.
    out.samples = span <= 2 * cols;
    const std::size_t k = static_cast<std::size_t>(channel - 1);
    // Records per column when they are merged; 1 when they are drawn as they are.
    const std::uint64_t per = out.samples ? 1 : (span + cols - 1) / cols;
    // The block is no larger than the range, so a short range reads in one call.
    std::vector<Tabela> block(static_cast<std::size_t>(std::min<std::uint64_t>(kReadBlock, span)));
    float mn = kInf;
    float mx = -kInf;
    std::uint64_t inColumn = 0;
    std::uint64_t columnStart = first;
    auto flush = [&] {
        // A column that held only NaN has min > max and adds no points.
        if (mn <= mx) {
            // Column start 30 with 3 records gives the key 31.
            const double mid = static_cast<double>(columnStart) +
                               (static_cast<double>(inColumn) - 1) / 2;
            out.keys.insert(out.keys.end(), {mid, mid});
            out.values.insert(out.values.end(), {mn, mx});
        }
        mn = kInf;
        mx = -kInf;
        inColumn = 0;
    };
    std::uint64_t at = first;
    while (at <= last) {
        const std::size_t want =
            static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), last - at + 1));
        const std::size_t got =
            reader_.readRecords(static_cast<std::int64_t>(at), std::span(block.data(), want));
        if (got == 0)
            break;
        for (std::size_t i = 0; i < got; ++i) {
            const float v = block[i].values[k];
            if (out.samples) {
                out.keys.push_back(static_cast<double>(at + i));
                out.values.push_back(v);
                continue;
            }
            if (inColumn == 0)
                columnStart = at + i;
            mn = v < mn ? v : mn;
            mx = v > mx ? v : mx;
            if (++inColumn == per)
                flush();
        }
        at += got;
    }
    // The last, partly filled column is still added.
    if (!out.samples && inColumn > 0)
        flush();
}

} // namespace zr90
