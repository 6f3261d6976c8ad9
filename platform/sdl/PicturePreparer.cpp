// The picture queue and its preparing threads.
#include "platform/sdl/PicturePreparer.h"

#include <algorithm>
#include <system_error>

#include <spdlog/spdlog.h>

namespace platform {

// A job travels through three places under one mutex: the queue, the busy set while its picture is
// made with the lock released, and the ready map until the picture is taken. Step carries one job
// the whole way, whether a background thread's Run loop or another caller drives it. Hurry
// reorders what still waits, and Want adds jobs that pack finished pictures no frame waits for.
// Take and TakeReady remove a finished picture from the map and hand its surface to the caller.
PicturePreparer::PicturePreparer(Maker maker, int threads)
    : maker_(std::move(maker))
{
    for (int i = 0; i < threads; ++i) {
        try {
            threads_.emplace_back([this] { Run(); });
        } catch (const std::system_error& e) {
            // A build without threads: pictures are made while the game is idle instead.
            spdlog::info("Pictures are prepared between frames: {}", e.what());
            break;
        }
    }
}

PicturePreparer::~PicturePreparer()
{
    {
        // Set under the lock, so a thread that has just found stop_ false cannot fall asleep after
        // the notification and miss it.
        std::lock_guard lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    // Joined before the surfaces are freed: a thread still inside Step puts its picture into
    // ready_ at the end.
    for (std::thread& thread : threads_) thread.join();
    for (auto& [key, made] : ready_)
        if (made.surface) SDL_FreeSurface(made.surface);
}

void PicturePreparer::Queue(int key, const std::string& path, float pixelScale, bool ahead)
{
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(Job { key, path, pixelScale, {}, ahead });
    }
    wake_.notify_one();
}

void PicturePreparer::Queue(int key, std::function<SDL_Surface*()> make)
{
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(Job { key, {}, 1, std::move(make) });
    }
    wake_.notify_one();
}

void PicturePreparer::Hurry(const std::vector<int>& keys)
{
    std::lock_guard lock(mutex_);
    std::deque<Job> first;
    for (int key : keys) {
        auto it = std::find_if(queue_.begin(), queue_.end(), [&](const Job& job) { return job.key == key; });
        if (it == queue_.end()) continue;
        it->ahead = false; // a frame waits for it: packing and unpacking would only delay it
        first.push_back(std::move(*it));
        queue_.erase(it);
    }
    // Inserted as one block, so the order of keys holds: with 3, 5, 7 queued, hurrying 7 and 3
    // gives 7, 3, 5.
    queue_.insert(
        queue_.begin(), std::make_move_iterator(first.begin()), std::make_move_iterator(first.end()));
}

void PicturePreparer::Want(const std::vector<int>& keys)
{
    bool queued = false;
    {
        std::lock_guard lock(mutex_);
        wanted_ = keys;
        wantsKnown_ = true;
        for (const auto& [key, made] : ready_) {
            // A null surface means the picture failed or is packed already; packing_ keeps a
            // second call from queueing the same key again before its job is reached.
            if (!made.surface || packing_.contains(key) || std::binary_search(keys.begin(), keys.end(), key))
                continue;
            packing_.insert(key);
            queue_.push_back(Job { key, {}, 1, {}, false, true });
            queued = true;
        }
    }
    if (queued) wake_.notify_all();
}

SDL_Surface* PicturePreparer::Take(int key, bool& made)
{
    std::unique_lock lock(mutex_);
    // Busy covers packing too: a picture being packed is out of ready_ for that time, and without
    // the wait it would be reported as not made.
    done_.wait(lock, [&] { return !busy_.contains(key); });
    if (auto it = ready_.find(key); it != ready_.end()) {
        Made picture = std::move(it->second);
        ready_.erase(it);
        made = true;
        lock.unlock(); // the preparing threads go on while it is unpacked
        return Open(std::move(picture));
    }
    // Not made yet: the caller needs it now, so it leaves the queue.
    std::erase_if(queue_, [&](const Job& job) { return job.key == key; });
    made = false;
    return nullptr;
}

bool PicturePreparer::TakeReady(int key, SDL_Surface*& surface)
{
    Made picture;
    {
        std::lock_guard lock(mutex_);
        auto it = ready_.find(key);
        if (it == ready_.end()) return false;
        picture = std::move(it->second);
        ready_.erase(it);
    }
    surface = Open(std::move(picture));
    return true;
}

SDL_Surface* PicturePreparer::Open(Made made)
{
    if (!made.packed) return made.surface;
    SDL_Surface* surface = made.packed->Unpack();
    if (!surface) spdlog::error("A picture kept packed could not be unpacked");
    return surface;
}

bool PicturePreparer::Idle()
{
    std::lock_guard lock(mutex_);
    // A job being worked on has already left the queue, so both must be empty.
    return queue_.empty() && busy_.empty();
}

std::vector<int> PicturePreparer::ReadyKeys(bool withPacked)
{
    std::lock_guard lock(mutex_);
    std::vector<int> keys;
    keys.reserve(ready_.size());
    for (const auto& [key, made] : ready_)
        if (withPacked || !made.packed) keys.push_back(key);
    return keys;
}

std::size_t PicturePreparer::PackedBytes()
{
    std::lock_guard lock(mutex_);
    std::size_t bytes = 0;
    for (const auto& [key, made] : ready_)
        if (made.packed) bytes += made.packed->Bytes();
    return bytes;
}

bool PicturePreparer::Step()
{
    Job job;
    Made made;
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return false;
        job = std::move(queue_.front());
        queue_.pop_front();
        if (job.pack) {
            // Cleared even when the job turns out to be needless, so a later Want can queue this
            // key again.
            packing_.erase(job.key);
            // Taken meanwhile, packed already, or waited for again: nothing to pack.
            auto it = ready_.find(job.key);
            if (it == ready_.end() || !it->second.surface
                || std::binary_search(wanted_.begin(), wanted_.end(), job.key))
                return true;
            made = std::move(it->second);
            ready_.erase(it);
        }
        // Under the same lock that took the job from the queue or the picture from ready_, so Take
        // cannot find the key in none of the three places.
        busy_.insert(job.key);
    }
    if (!job.pack) made.surface = job.make ? job.make() : maker_(job.path, job.pixelScale);
    bool pack = job.ahead || job.pack;
    if (!pack && made.surface) {
        std::lock_guard lock(mutex_);
        // Asked again after making, because the wants may have changed meanwhile: with wanted_ 2
        // and 5, a finished key 9 is packed and 5 stays a plain surface.
        pack = wantsKnown_ && !std::binary_search(wanted_.begin(), wanted_.end(), job.key);
    }
    // Made ahead, it may wait long for its first draw (an effect, a word at a level's end), and one no
    // frame waits for any more may never be drawn: packed, it takes a fraction of its pixels' bytes.
    if (pack && made.surface) {
        made.packed = PackedPicture::Pack(made.surface);
        // When packing gives nothing, the surface stays as it is and is handed out unpacked.
        if (made.packed) {
            SDL_FreeSurface(made.surface);
            made.surface = nullptr;
        }
    }
    {
        std::lock_guard lock(mutex_);
        ready_[job.key] = std::move(made);
        busy_.erase(job.key);
    }
    // Wakes every waiter, since each may wait for a different key.
    done_.notify_all();
    return true;
}

void PicturePreparer::Run()
{
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
            if (stop_) return;
        }
        // Runs without the lock, so another thread may have emptied the queue by now; Step then
        // returns false and the loop waits again.
        Step();
    }
}

} // namespace platform
