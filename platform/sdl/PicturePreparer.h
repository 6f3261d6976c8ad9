// Makes pictures (PNGs decoded, SVGs rasterised) ahead of their first draw: on a background thread
// where the platform has threads, otherwise one at a time while the main thread is idle.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include <SDL.h>

namespace platform {

class PicturePreparer {
public:
    // Makes one picture; nullptr when it cannot be read. Called on the preparing thread, so it may
    // only use what is safe there (SDL_image's loaders and surfaces are).
    using Maker = std::function<SDL_Surface*(const std::string& path, float pixelScale)>;

    // background false (or a platform without threads): pictures are made only by Step.
    PicturePreparer(Maker maker, bool background);
    // Stops the thread and frees every picture made and not taken.
    ~PicturePreparer();
    PicturePreparer(const PicturePreparer&) = delete;
    PicturePreparer& operator=(const PicturePreparer&) = delete;

    // Asks for the picture of key to be made, after those asked for before it.
    void Queue(int key, const std::string& path, float pixelScale);
    // The picture made for key, which the caller now owns; waits while it is being made. made is
    // false when the preparer has not made it (never asked for, or still waiting its turn: it is then
    // taken off the queue and the caller makes it itself); a picture that failed is made and nullptr.
    SDL_Surface* Take(int key, bool& made);
    // Makes the next picture waiting, on the calling thread; false when none waits.
    bool Step();
    bool Background() const { return thread_.joinable(); }

private:
    struct Job {
        int key;
        std::string path;
        float pixelScale;
    };
    void Run();

    Maker maker_;
    std::mutex mutex_;
    std::condition_variable wake_; // a job was queued, or the preparer stops
    std::condition_variable done_; // a picture was made
    std::deque<Job> queue_;
    std::unordered_map<int, SDL_Surface*> ready_;
    int busy_ = 0; // the key being made, 0 for none
    bool stop_ = false;
    std::thread thread_;
};

} // namespace platform
