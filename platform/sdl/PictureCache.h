// Keeps rasterised SVG pictures on disk between runs, so a start shows its first screen without
// rasterising it again (the Home background alone takes 30 to 100 ms to rasterise).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>

namespace platform {

// One file per picture and size in the folder: a header naming the SVG file (its path, size and
// modification time) and the pixels, deflated. A file that does not match its SVG any more, or
// cannot be read whole, is made again. Writing happens on a thread of its own, so the picture is
// drawn without waiting for the disk.
class PictureCache {
public:
    // The folder is made when the first picture is written. Past limitBytes of pictures in it, those
    // written longest ago are removed.
    explicit PictureCache(std::filesystem::path folder, std::uintmax_t limitBytes = 64u << 20);
    // Pictures still waiting to be written are dropped (the next run makes them again); one being
    // written is abandoned and its unfinished file removed.
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The cache pictures are kept in while it exists, for the renderer's rasterising; null when
    // none was made (tests, tools, the browser).
    static PictureCache* Current();

    // The picture of the SVG file at svgPath rasterised at width × height in an earlier run, when
    // that file has not changed since; null otherwise. Safe on any thread.
    SDL_Surface* Read(const std::string& svgPath, int width, int height);
    // Keeps a copy of the picture of the SVG file for later runs. Safe on any thread.
    void Write(const std::string& svgPath, const SDL_Surface* picture);
    // Waits until every picture asked to be written is written (for tests).
    void Flush();

    // The file a picture is kept in.
    std::filesystem::path FileOf(const std::string& svgPath, int width, int height) const;

private:
    struct Job {
        std::string svgPath;
        int width = 0, height = 0;
        Uint32 format = 0;
        std::vector<Uint8> pixels; // packed rows of 4 bytes a pixel
    };
    void Run();
    bool WriteFile(const Job& job);
    void KeepWithinLimit();

    std::filesystem::path folder_;
    std::uintmax_t limitBytes_;
    std::mutex mutex_;
    std::condition_variable wake_; // a job was queued, or the cache closes
    std::condition_variable idle_; // the queue emptied
    std::deque<Job> queue_;
    bool writing_ = false;
    bool stop_ = false;
    std::thread thread_; // started with the first job
};

} // namespace platform
