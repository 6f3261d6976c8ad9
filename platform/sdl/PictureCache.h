// Keeps rasterised SVG pictures on disk between runs, so a start shows its first screen without
// rasterising it again (the Home background alone takes 30 to 100 ms to rasterise).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>

namespace platform {

// One file per picture and size in the folder: a header naming the SVG file (its path, size and
// modification time) and the pixels, packed with zstd. A file that does not match its SVG any more, or
// cannot be read whole, is made again. Writing happens on a thread of its own, so the picture is
// drawn without waiting for the disk.
class PictureCache {
public:
    // The folder is made when the first picture is written. Past limitBytes of pictures in it, those
    // written longest ago are removed. shipped, when named, is a folder of pictures made when the game
    // was built (in the same format, by picturebake): it is only read, before the folder, so even a
    // first start finds its first screens' pictures made; a stale or damaged one there is made again
    // and kept in the folder.
    explicit PictureCache(std::filesystem::path folder, std::uintmax_t limitBytes = 64u << 20,
        std::filesystem::path shipped = {});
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

    // The pictures the first frame of the last run read or made are read again now, on a thread of
    // their own, while the program opens its window (which takes longer on most desktops than
    // reading them): by the first frame they are ready. Call once, before pictures are asked for.
    void ReadStartPictures();
    // The first frame is shown: the pictures asked for so far are the ones its next run reads at
    // once; those read ahead and not asked for (the window has another size) are let go.
    void StartShown();

    // The file a picture is kept in (in the folder, not the shipped one).
    std::filesystem::path FileOf(const std::string& svgPath, int width, int height) const;
    // The file of a picture in any folder of pictures.
    static std::filesystem::path FileIn(
        const std::filesystem::path& folder, const std::string& svgPath, int width, int height);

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
    // The picture from the shipped folder, else from the folder.
    SDL_Surface* ReadFile(const std::string& svgPath, int width, int height);
    static SDL_Surface* ReadFileIn(
        const std::filesystem::path& folder, const std::string& svgPath, int width, int height);
    // Notes a picture the first frame asks for (until StartShown).
    void NoteStart(const std::string& key);
    std::filesystem::path StartListFile() const { return folder_ / "start-pictures.txt"; }

    std::filesystem::path folder_;
    std::uintmax_t limitBytes_;
    std::filesystem::path shipped_;
    std::mutex mutex_;
    std::condition_variable wake_; // a job was queued, or the cache closes
    std::condition_variable idle_; // the queue emptied
    std::deque<Job> queue_;
    bool writing_ = false;
    bool stop_ = false;
    std::thread thread_; // started with the first job

    // Pictures of the first frame, by "width height path".
    bool starting_ = true; // until StartShown
    std::vector<std::string> startKeys_, lastStartKeys_; // asked for in this run, read ahead from the last
    std::map<std::string, SDL_Surface*> readAhead_; // read, not yet asked for (null: could not be read)
    std::set<std::string> readingAhead_; // still to be read ahead
    std::string readingNow_; // being read ahead
    std::condition_variable readAheadDone_;
    std::thread readAheadThread_;
};

} // namespace platform
