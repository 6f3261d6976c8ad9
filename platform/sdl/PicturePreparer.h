// Makes pictures (PNGs decoded, SVGs rasterised) ahead of their first draw: on background threads
// where the platform has threads, otherwise one at a time while the main thread is idle.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <SDL.h>

#include "platform/sdl/PackedPicture.h"

namespace platform {

class PicturePreparer {
public:
    // Makes one picture; nullptr when it cannot be read. Called on the preparing threads, so it may
    // only use what is safe there (SDL_image's loaders and surfaces are).
    using Maker = std::function<SDL_Surface*(const std::string& path, float pixelScale)>;

    // threads 0 (or a platform without threads): pictures are made only by Step and Take.
    PicturePreparer(Maker maker, int threads);
    // Stops the threads and frees every picture made and not taken.
    ~PicturePreparer();
    PicturePreparer(const PicturePreparer&) = delete;
    PicturePreparer& operator=(const PicturePreparer&) = delete;

    // Asks for the picture of key to be made, after those asked for before it. One made ahead (no
    // frame waits for it yet) is kept packed until taken, unless it is hurried before it is made.
    void Queue(int key, const std::string& path, float pixelScale, bool ahead = false);
    // The same, the picture made by make (on a preparing thread, so with the same care) instead.
    void Queue(int key, std::function<SDL_Surface*()> make);
    // Moves the keys still waiting to the front of the queue, in the given order: a frame needs them.
    void Hurry(const std::vector<int>& keys);
    // The keys (sorted) the newest frame waits for: pictures made and not taken that it does not wait
    // for (asked for by a frame long gone, a screen left before they were made) are packed on the
    // preparing threads, and so is any made from now on that no frame waits for when it is done.
    void Want(const std::vector<int>& keys);
    // The picture made for key, which the caller now owns (unpacked on the calling thread if it was
    // kept packed); waits while it is being made. made is
    // false when the preparer has not made it (never asked for, or still waiting its turn: it is then
    // taken off the queue and the caller makes it itself); a picture that failed is made and nullptr.
    SDL_Surface* Take(int key, bool& made);
    // The picture made for key if it is ready, without waiting: true and the surface (nullptr for a
    // picture that failed), which the caller now owns; false while it is waiting or being made.
    bool TakeReady(int key, SDL_Surface*& surface);
    // Whether no picture waits to be made or is being made.
    bool Idle();
    // Keys of the pictures made and not yet taken, in no order; withPacked false leaves out those kept
    // packed.
    std::vector<int> ReadyKeys(bool withPacked = true);
    // Bytes of the pictures kept packed.
    std::size_t PackedBytes();
    // Makes the next picture waiting, on the calling thread; false when none waits.
    bool Step();
    bool Background() const { return !threads_.empty(); }

private:
    struct Job {
        int key;
        std::string path;
        float pixelScale;
        std::function<SDL_Surface*()> make; // empty: the maker makes it from path
        bool ahead = false; // kept packed when made
        bool pack = false; // packs the picture made for key, waiting in ready_
    };
    // A picture made and not yet taken: as it was made, or packed.
    struct Made {
        SDL_Surface* surface = nullptr;
        std::unique_ptr<PackedPicture> packed;
    };
    void Run();
    // The picture, unpacked when it was kept packed; nullptr for one that failed.
    static SDL_Surface* Open(Made made);

    Maker maker_;
    std::mutex mutex_;
    std::condition_variable wake_; // a job was queued, or the preparer stops
    std::condition_variable done_; // a picture was made
    std::deque<Job> queue_;
    std::unordered_map<int, Made> ready_;
    std::unordered_set<int> busy_; // the keys being made (or packed)
    std::vector<int> wanted_; // sorted: see Want
    bool wantsKnown_ = false; // Want was called: pictures no frame waits for are packed
    std::unordered_set<int> packing_; // keys queued to be packed
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

} // namespace platform
