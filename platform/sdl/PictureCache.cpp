// The picture files of the cache, and the thread that writes them.
#include "platform/sdl/PictureCache.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <system_error>

#include <SDL_image.h>
#include <spdlog/spdlog.h>
#include <unistd.h>
#ifndef __EMSCRIPTEN__
#include <zstd.h>
#endif

namespace platform {

namespace {

std::atomic<PictureCache*> current { nullptr };

// 02: the pixels are packed with zstd, which reads the pictures back in about half the time deflate took
// (a first frame waits for them) and packs them a little smaller; files of 01 are made again.
constexpr char kMagic[8] = { 'L', 'M', 'R', 'P', 'I', 'C', '0', '2' };
constexpr int kLargestSide = 8192; // as the renderer rasterises at most

struct Header {
    char magic[8];
    std::uint64_t svgSize;
    std::int64_t svgTime;
    std::int32_t width, height;
    std::uint32_t format;
    std::uint32_t rasteriser; // the SDL_image version that made the pixels
    std::uint32_t pathLength;
    std::uint32_t reserved;
    std::uint64_t packedSize;
};

std::uint32_t RasteriserVersion()
{
    const SDL_version* v = IMG_Linked_Version();
    return v ? std::uint32_t(v->major) << 16 | std::uint32_t(v->minor) << 8 | v->patch : 0;
}

// The SVG file as it is now: its size and modification time; false when it cannot be read.
bool Stamp(const std::string& svgPath, std::uint64_t& size, std::int64_t& time)
{
    std::error_code ec;
    size = std::filesystem::file_size(svgPath, ec);
    if (ec) return false;
    const auto written = std::filesystem::last_write_time(svgPath, ec);
    if (ec) return false;
    time = static_cast<std::int64_t>(written.time_since_epoch().count());
    return true;
}

#ifndef __EMSCRIPTEN__
std::size_t PackedBound(std::size_t bytes)
{
    return ZSTD_compressBound(bytes);
}

// Unpacks exactly bytes bytes; false for anything else (the frame's checksum tells a damaged file).
bool Unpack(void* to, std::size_t bytes, const std::vector<Uint8>& packed)
{
    const std::size_t made = ZSTD_decompress(to, bytes, packed.data(), packed.size());
    return !ZSTD_isError(made) && made == bytes;
}

// Packs pixels a slice at a time, asking between slices whether to go on; false when stopped or failed.
bool Pack(const std::vector<Uint8>& pixels, std::vector<Uint8>& packed, const std::function<bool()>& goOn)
{
    packed.resize(ZSTD_compressBound(pixels.size()));
    std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> packer(ZSTD_createCCtx(), &ZSTD_freeCCtx);
    // The checksum makes a damaged file fail to unpack instead of showing wrong pixels.
    if (!packer || ZSTD_isError(ZSTD_CCtx_setParameter(packer.get(), ZSTD_c_compressionLevel, 1))
        || ZSTD_isError(ZSTD_CCtx_setParameter(packer.get(), ZSTD_c_checksumFlag, 1))
        || ZSTD_isError(ZSTD_CCtx_setPledgedSrcSize(packer.get(), pixels.size())))
        return false;
    ZSTD_outBuffer out { packed.data(), packed.size(), 0 };
    constexpr std::size_t kSlice = 256 * 1024;
    for (std::size_t done = 0;;) {
        if (!goOn()) return false;
        const std::size_t slice = std::min(kSlice, pixels.size() - done);
        ZSTD_inBuffer in { pixels.data() + done, slice, 0 };
        done += slice;
        const bool last = done == pixels.size();
        // The output has room for the whole packed picture, so each slice is taken whole.
        const std::size_t left
            = ZSTD_compressStream2(packer.get(), &out, &in, last ? ZSTD_e_end : ZSTD_e_continue);
        if (ZSTD_isError(left) || in.pos != in.size) return false;
        if (last && left == 0) break;
    }
    packed.resize(out.pos);
    return true;
}
#else
// The browser keeps no pictures between runs (no cache is made there): nothing is packed or read.
std::size_t PackedBound(std::size_t)
{
    return 0;
}
bool Unpack(void*, std::size_t, const std::vector<Uint8>&)
{
    return false;
}
bool Pack(const std::vector<Uint8>&, std::vector<Uint8>&, const std::function<bool()>&)
{
    return false;
}
#endif

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

} // namespace

PictureCache::PictureCache(
    std::filesystem::path folder, std::uintmax_t limitBytes, std::filesystem::path shipped)
    : folder_(std::move(folder))
    , limitBytes_(limitBytes)
    , shipped_(std::move(shipped))
{
    current.store(this);
}

PictureCache::~PictureCache()
{
    PictureCache* self = this;
    current.compare_exchange_strong(self, nullptr);
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    if (readAheadThread_.joinable()) readAheadThread_.join();
    for (auto& [key, picture] : readAhead_) SDL_FreeSurface(picture);
}

PictureCache* PictureCache::Current()
{
    return current.load();
}

std::filesystem::path PictureCache::FileOf(const std::string& svgPath, int width, int height) const
{
    return FileIn(folder_, svgPath, width, height);
}

std::filesystem::path PictureCache::FileIn(
    const std::filesystem::path& folder, const std::string& svgPath, int width, int height)
{
    const std::size_t hash = std::hash<std::string> {}(svgPath);
    char name[64];
    std::snprintf(name, sizeof name, "%016zx-%dx%d.pic", hash, width, height);
    return folder / name;
}

namespace {
std::string StartKey(const std::string& svgPath, int width, int height)
{
    return std::to_string(width) + ' ' + std::to_string(height) + ' ' + svgPath;
}
} // namespace

void PictureCache::NoteStart(const std::string& key)
{
    if (starting_ && std::find(startKeys_.begin(), startKeys_.end(), key) == startKeys_.end())
        startKeys_.push_back(key);
}

SDL_Surface* PictureCache::Read(const std::string& svgPath, int width, int height)
{
    const std::string key = StartKey(svgPath, width, height);
    {
        std::unique_lock lock(mutex_);
        NoteStart(key);
        // One being read ahead is waited for; one still waiting its turn is read here, at once.
        readAheadDone_.wait(lock, [&] { return readingNow_ != key; });
        readingAhead_.erase(key);
        if (auto it = readAhead_.find(key); it != readAhead_.end()) {
            SDL_Surface* picture = it->second;
            readAhead_.erase(it);
            return picture;
        }
    }
    return ReadFile(svgPath, width, height);
}

void PictureCache::ReadStartPictures()
{
    std::ifstream list(StartListFile());
    std::string line;
    std::vector<std::string> keys;
    while (std::getline(list, line))
        if (!line.empty()) keys.push_back(line);
    std::lock_guard lock(mutex_);
    if (keys.empty() || readAheadThread_.joinable()) return;
    lastStartKeys_ = keys;
    readingAhead_.insert(keys.begin(), keys.end());
    try {
        readAheadThread_ = std::thread([this, keys] {
            for (const std::string& key : keys) {
                {
                    std::lock_guard lock(mutex_);
                    if (stop_ || !starting_) return;
                    if (!readingAhead_.erase(key)) continue; // asked for meanwhile, and read there
                    readingNow_ = key;
                }
                int width = 0, height = 0, used = 0;
                SDL_Surface* picture = nullptr;
                if (std::sscanf(key.c_str(), "%d %d %n", &width, &height, &used) == 2 && used > 0)
                    picture = ReadFile(key.substr(static_cast<size_t>(used)), width, height);
                std::lock_guard lock(mutex_);
                readingNow_.clear();
                if (starting_)
                    readAhead_[key] = picture;
                else
                    SDL_FreeSurface(picture);
                readAheadDone_.notify_all();
            }
        });
    } catch (const std::system_error&) {
        readingAhead_.clear(); // no threads here: the pictures are read when asked for
    }
}

void PictureCache::StartShown()
{
    std::vector<std::string> keys;
    std::map<std::string, SDL_Surface*> unused;
    {
        std::lock_guard lock(mutex_);
        if (!starting_) return;
        starting_ = false;
        keys = startKeys_;
        // What is still being read ahead is not waited for; it is let go when it is read.
        readingAhead_.clear();
        unused.swap(readAhead_);
        readAheadDone_.notify_all();
    }
    for (auto& [key, picture] : unused) SDL_FreeSurface(picture);
    // The preparing threads ask in no fixed order: the same pictures in another order are the same list.
    std::sort(keys.begin(), keys.end());
    std::vector<std::string> last = lastStartKeys_;
    std::sort(last.begin(), last.end());
    if (keys.empty() || keys == last) return;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    std::filesystem::path unfinished = StartListFile();
    unfinished += ".new-" + std::to_string(::getpid());
    {
        std::ofstream out(unfinished, std::ios::trunc);
        for (const std::string& key : keys) out << key << '\n';
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(unfinished, ec);
            return;
        }
    }
    std::filesystem::rename(unfinished, StartListFile(), ec);
    if (ec) std::filesystem::remove(unfinished, ec);
}

SDL_Surface* PictureCache::ReadFile(const std::string& svgPath, int width, int height)
{
    if (!shipped_.empty())
        if (SDL_Surface* picture = ReadFileIn(shipped_, svgPath, width, height)) return picture;
    return ReadFileIn(folder_, svgPath, width, height);
}

SDL_Surface* PictureCache::ReadFileIn(
    const std::filesystem::path& folder, const std::string& svgPath, int width, int height)
{
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) return nullptr;
    std::uint64_t svgSize = 0;
    std::int64_t svgTime = 0;
    if (!Stamp(svgPath, svgSize, svgTime)) return nullptr;
    File file(std::fopen(FileIn(folder, svgPath, width, height).c_str(), "rb"));
    if (!file) return nullptr;
    Header header {};
    if (std::fread(&header, sizeof header, 1, file.get()) != 1) return nullptr;
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.svgSize != svgSize
        || header.svgTime != svgTime || header.width != width || header.height != height
        || header.rasteriser != RasteriserVersion() || header.pathLength != svgPath.size()
        || header.packedSize == 0 || header.packedSize > PackedBound(bytes))
        return nullptr;
    std::string path(header.pathLength, '\0');
    if (std::fread(path.data(), 1, path.size(), file.get()) != path.size() || path != svgPath) return nullptr;
    std::vector<Uint8> packed(header.packedSize);
    if (std::fread(packed.data(), 1, packed.size(), file.get()) != packed.size()) return nullptr;

    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, header.format);
    if (!picture) return nullptr;
    if (picture->pitch != width * 4 || SDL_BYTESPERPIXEL(picture->format->format) != 4) {
        SDL_FreeSurface(picture);
        return nullptr;
    }
    if (!Unpack(picture->pixels, bytes, packed)) {
        SDL_FreeSurface(picture);
        return nullptr;
    }
    return picture;
}

void PictureCache::Write(const std::string& svgPath, const SDL_Surface* picture)
{
    if (!picture || picture->w <= 0 || picture->h <= 0 || picture->w > kLargestSide
        || picture->h > kLargestSide || picture->format->BytesPerPixel != 4)
        return;
    {
        std::lock_guard lock(mutex_);
        NoteStart(StartKey(svgPath, picture->w, picture->h));
    }
    Job job { svgPath, picture->w, picture->h, picture->format->format, {} };
    const std::size_t row = std::size_t(picture->w) * 4;
    job.pixels.resize(row * std::size_t(picture->h));
    for (int y = 0; y < picture->h; ++y)
        std::memcpy(job.pixels.data() + row * std::size_t(y),
            static_cast<const Uint8*>(picture->pixels) + std::size_t(picture->pitch) * std::size_t(y), row);
    std::lock_guard lock(mutex_);
    if (stop_) return;
    queue_.push_back(std::move(job));
    if (!thread_.joinable()) {
        try {
            thread_ = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
            queue_.clear(); // no threads here: nothing is kept between runs
            return;
        }
    }
    wake_.notify_one();
}

void PictureCache::Flush()
{
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return stop_ || (queue_.empty() && !writing_); });
}

void PictureCache::Run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        if (stop_) break;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        writing_ = true;
        lock.unlock();
        const bool written = WriteFile(job);
        lock.lock();
        writing_ = false;
        if (!written && !stop_)
            spdlog::debug("The picture of {} was not kept for the next start", job.svgPath);
        if (queue_.empty()) idle_.notify_all();
    }
    idle_.notify_all();
}

bool PictureCache::WriteFile(const Job& job)
{
    Header header {};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    if (!Stamp(job.svgPath, header.svgSize, header.svgTime)) return false;
    header.width = job.width;
    header.height = job.height;
    header.format = job.format;
    header.rasteriser = RasteriserVersion();
    header.pathLength = static_cast<std::uint32_t>(job.svgPath.size());

    // Packed in slices, so a closing game does not wait for a large picture to be finished.
    std::vector<Uint8> packed;
    if (!Pack(job.pixels, packed, [this] {
            std::lock_guard lock(mutex_);
            return !stop_;
        }))
        return false;
    header.packedSize = packed.size();

    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const std::filesystem::path target = FileOf(job.svgPath, job.width, job.height);
    std::filesystem::path unfinished = target;
    unfinished += ".new-" + std::to_string(::getpid());
    bool ok = false;
    {
        File file(std::fopen(unfinished.c_str(), "wb"));
        ok = file && std::fwrite(&header, sizeof header, 1, file.get()) == 1
            && std::fwrite(job.svgPath.data(), 1, job.svgPath.size(), file.get()) == job.svgPath.size()
            && std::fwrite(packed.data(), 1, header.packedSize, file.get()) == header.packedSize;
        ok = file && std::fclose(file.release()) == 0 && ok;
    }
    // Whole or not at all: a half-written picture never takes the name of a picture.
    if (ok) std::filesystem::rename(unfinished, target, ec);
    if (!ok || ec) {
        std::filesystem::remove(unfinished, ec);
        return false;
    }
    KeepWithinLimit();
    return true;
}

void PictureCache::KeepWithinLimit()
{
    // Every window size has pictures of its own: the folder would grow with each size the window took.
    struct Kept {
        std::filesystem::path path;
        std::uintmax_t size;
        std::filesystem::file_time_type written;
    };
    std::vector<Kept> kept;
    std::uintmax_t total = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
        if (entry.path().extension() != ".pic") continue;
        std::error_code statEc;
        const std::uintmax_t size = entry.file_size(statEc);
        const auto written = entry.last_write_time(statEc);
        if (statEc) continue;
        kept.push_back({ entry.path(), size, written });
        total += size;
    }
    if (total <= limitBytes_) return;
    // The pictures written longest ago go first, down to three quarters of the limit.
    std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.written < b.written; });
    for (const Kept& file : kept) {
        if (total <= limitBytes_ / 4 * 3) break;
        if (std::filesystem::remove(file.path, ec)) total -= file.size;
    }
}

} // namespace platform
