/*
 * Writes records to an HDF5 file. begin creates the file, the root attributes and two extendable
 * chunked datasets. write gathers records into chunks of exactly kChunkRecords rows, tracked by
 * next_, staged_ and rows_. submitChunk sends each full chunk to the OrderedPipeline, where
 * shuffleDeflate compresses it on another thread. writeChunk then runs in order on the calling
 * thread: it grows both datasets and stores the compressed bytes with H5Dwrite_chunk, so every
 * library call stays on that one thread. finish submits the partial last chunk, drains the
 * pipeline, flushes and closes.
 */
#include "export/Hdf5Writer.h"

#include "core/DateTime.h"
#include "export/ShuffledDeflate.h"

#include <algorithm>

namespace zr90 {
namespace {

// The filters the datasets declare, which readers undo; the chunks are filtered by
// shuffleDeflate() (level 1) and written as they are.
constexpr unsigned kDeflateLevel = 1;

// The library's own error stack is printed on standard error by default; failures are
// reported through the writer's error text instead.
void silenceLibrary() {
    H5Eset_auto2(H5E_DEFAULT, nullptr, nullptr);
}

// A variable-length UTF-8 string type; the caller closes it.
hid_t utf8StringType() {
    const hid_t type = H5Tcopy(H5T_C_S1);
    H5Tset_size(type, H5T_VARIABLE);
    H5Tset_cset(type, H5T_CSET_UTF8);
    return type;
}

// A variable-length string is written through a pointer to its char pointer. The space and type
// are closed whether or not the attribute could be created.
bool stringAttribute(hid_t where, const char* name, const std::string& value) {
    const hid_t type = utf8StringType();
    const hid_t space = H5Screate(H5S_SCALAR);
    const hid_t attr = H5Acreate2(where, name, type, space, H5P_DEFAULT, H5P_DEFAULT);
    const char* text = value.c_str();
    const bool ok = attr >= 0 && H5Awrite(attr, type, &text) >= 0;
    if (attr >= 0)
        H5Aclose(attr);
    H5Sclose(space);
    H5Tclose(type);
    return ok;
}

// An empty list gives a zero-length attribute, and the write is skipped since there is nothing to
// copy.
bool stringListAttribute(hid_t where, const char* name, const std::vector<std::string>& values) {
    const hid_t type = utf8StringType();
    const hsize_t n = values.size();
    const hid_t space = H5Screate_simple(1, &n, nullptr);
    const hid_t attr = H5Acreate2(where, name, type, space, H5P_DEFAULT, H5P_DEFAULT);
    std::vector<const char*> texts;
    for (const auto& v : values)
        texts.push_back(v.c_str());
    const bool ok = attr >= 0 && (texts.empty() || H5Awrite(attr, type, texts.data()) >= 0);
    if (attr >= 0)
        H5Aclose(attr);
    H5Sclose(space);
    H5Tclose(type);
    return ok;
}

// Stored as little-endian 32-bit whatever the machine; the library converts from the native int32.
bool intAttribute(hid_t where, const char* name, std::int32_t value) {
    const hid_t space = H5Screate(H5S_SCALAR);
    const hid_t attr = H5Acreate2(where, name, H5T_STD_I32LE, space, H5P_DEFAULT, H5P_DEFAULT);
    const bool ok = attr >= 0 && H5Awrite(attr, H5T_NATIVE_INT32, &value) >= 0;
    if (attr >= 0)
        H5Aclose(attr);
    H5Sclose(space);
    return ok;
}

// rank 1 uses only the first entry of each array. A chunk dimension may not be zero, so a dataset
// with no channels gets chunk width 1. The filters are only declared here; writeChunk stores bytes
// already filtered.
hid_t growingDataset(hid_t file, const char* name, hid_t type, int rank, std::size_t columns) {
    hsize_t dims[2] = {0, columns};
    hsize_t maxDims[2] = {H5S_UNLIMITED, columns};
    hsize_t chunk[2] = {Hdf5Writer::kChunkRecords, std::max<std::size_t>(columns, 1)};
    const hid_t space = H5Screate_simple(rank, dims, maxDims);
    const hid_t create = H5Pcreate(H5P_DATASET_CREATE);
    H5Pset_chunk(create, rank, chunk);
    H5Pset_shuffle(create);
    H5Pset_deflate(create, kDeflateLevel);
    const hid_t dataset =
        H5Dcreate2(file, name, type, space, H5P_DEFAULT, create, H5P_DEFAULT);
    H5Pclose(create);
    H5Sclose(space);
    return dataset;
}

} // namespace

Hdf5Writer::Hdf5Writer(std::filesystem::path path) : path_(std::move(path)) {}

Hdf5Writer::~Hdf5Writer() {
    closeAll();
}

void Hdf5Writer::closeAll() {
    // Datasets are closed before the file. Ids are reset so that a second call, from the
    // destructor after finish, does nothing.
    for (hid_t* id : {&time_, &values_})
        if (*id >= 0) {
            H5Dclose(*id);
            *id = H5I_INVALID_HID;
        }
    if (file_ >= 0) {
        H5Fclose(file_);
        file_ = H5I_INVALID_HID;
    }
}

bool Hdf5Writer::begin(const ExportMetadata& m) {
    silenceLibrary();
    file_ = H5Fcreate(path_.c_str(), H5F_ACC_TRUNC, H5P_DEFAULT, H5P_DEFAULT);
    if (file_ < 0)
        return fail(path_.string() + ": cannot be written as HDF5");
    // The channel count fixes the column count of /values and how many values write takes from
    // each record.
    channels_ = m.channelNames.size();
    const hid_t root = H5Gopen2(file_, "/", H5P_DEFAULT);
    // The && chain stops at the first failed attribute; the root group is closed either way.
    bool ok = stringAttribute(root, "start_time", m.startTimeIso) &&
              intAttribute(root, "frequency_hz", m.frequencyHz) &&
              stringAttribute(root, "note", m.note) &&
              stringAttribute(root, "systems", m.systems) &&
              intAttribute(root, "measure_errors", m.measureErrors) &&
              stringListAttribute(root, "channel_names", m.channelNames) &&
              stringListAttribute(root, "channel_units", m.channelUnits);
    H5Gclose(root);
    time_ = growingDataset(file_, "time", H5T_IEEE_F64LE, 1, 1);
    values_ = growingDataset(file_, "values", H5T_IEEE_F32LE, 2, channels_);
    ok = ok && time_ >= 0 && values_ >= 0 && stringAttribute(time_, "units", "s");
    if (!ok)
        return fail(path_.string() + ": the HDF5 description could not be written");
    return true;
}

// Buffers are full chunk size and zero-filled, so a partial last chunk compresses to a whole
// chunk; the raw buffers are freed once packed.
struct Hdf5Writer::Chunk {
    hsize_t firstRow = 0;
    std::size_t rows = 0;
    std::vector<double> seconds;
    std::vector<float> values;
    std::vector<unsigned char> packedSeconds;
    std::vector<unsigned char> packedValues;
    bool packed = false;
};

// Example: a block of 20000 records fills the first chunk at its 16384th record and submits it,
// leaving 3616 staged. Each record supplies the first channels_ of its block.channels values, so
// block.channels must be at least channels_.
bool Hdf5Writer::write(const RecordBlock& block) {
    for (std::size_t r = 0; r < block.rows(); ++r) {
        if (!next_) {
            next_ = std::make_shared<Chunk>();
            next_->firstRow = rows_;
            next_->seconds.assign(kChunkRecords, 0.0);
            next_->values.assign(kChunkRecords * channels_, 0.0f);
        }
        next_->seconds[staged_] = block.times[r] * kSecondsPerDay;
        std::copy_n(block.values.data() + r * block.channels, channels_,
                    next_->values.data() + staged_ * channels_);
        ++rows_;
        // On failure, rows_ already counts records that were never written; write returns at once.
        if (++staged_ == kChunkRecords && !submitChunk())
            return false;
    }
    return true;
}

// A chunk is always whole in the file: the records past the end of a last, partial chunk are
// zeros, outside the dataset's extent.
bool Hdf5Writer::submitChunk() {
    // Moving leaves next_ empty, so the next record starts a fresh chunk at row rows_.
    std::shared_ptr<Chunk> chunk = std::move(next_);
    chunk->rows = staged_;
    staged_ = 0;
    auto work = [chunk] {
        // Both parts must compress or packed stays false, which writeChunk reports as a failure.
        chunk->packed =
            shuffleDeflate(chunk->seconds.data(), chunk->seconds.size() * sizeof(double),
                           sizeof(double), chunk->packedSeconds) &&
            shuffleDeflate(chunk->values.data(), chunk->values.size() * sizeof(float),
                           sizeof(float), chunk->packedValues);
        chunk->seconds = {};
        chunk->values = {};
    };
    if (!pipeline_.submit(work, [this, chunk] { return writeChunk(*chunk); }))
        return fail(path_.string() + ": HDF5 write failed");
    return true;
}

bool Hdf5Writer::writeChunk(const Chunk& chunk) {
    if (!chunk.packed)
        return fail(path_.string() + ": compression failed");
    // Example: the second chunk holding 100 rows has firstRow 16384, so both extents become 16484.
    // For the rank-1 /time dataset only size[0] is read.
    const hsize_t end = chunk.firstRow + chunk.rows;
    hsize_t size[2] = {end, channels_};
    hsize_t offset[2] = {chunk.firstRow, 0};
    const bool ok =
        H5Dset_extent(time_, size) >= 0 &&
        H5Dwrite_chunk(time_, H5P_DEFAULT, 0, offset, chunk.packedSeconds.size(),
                       chunk.packedSeconds.data()) >= 0 &&
        (channels_ == 0 ||
         (H5Dset_extent(values_, size) >= 0 &&
          H5Dwrite_chunk(values_, H5P_DEFAULT, 0, offset, chunk.packedValues.size(),
                         chunk.packedValues.data()) >= 0));
    return ok || fail(path_.string() + ": HDF5 write failed");
}

bool Hdf5Writer::finish() {
    // The partial chunk is submitted only if it holds records; the flush runs only if everything
    // was written. closeAll runs in every case, so the handles are released even on failure.
    const bool written = (staged_ == 0 || submitChunk()) && pipeline_.finish();
    const bool flushed = written && H5Fflush(file_, H5F_SCOPE_GLOBAL) >= 0;
    closeAll();
    if (!flushed)
        return fail(path_.string() + ": HDF5 write failed");
    return true;
}

} // namespace zr90
