// The picture queue and its one preparing thread.
#include "platform/sdl/PicturePreparer.h"

#include <algorithm>
#include <system_error>

#include <spdlog/spdlog.h>

namespace platform {

PicturePreparer::PicturePreparer(Maker maker, bool background)
    : maker_(std::move(maker))
{
    if (!background) return;
    try {
        thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error& e) {
        // A build without threads: pictures are made while the game is idle instead.
        spdlog::info("Pictures are prepared between frames: {}", e.what());
    }
}

PicturePreparer::~PicturePreparer()
{
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    for (auto& [key, surface] : ready_)
        if (surface) SDL_FreeSurface(surface);
}

void PicturePreparer::Queue(int key, const std::string& path, float pixelScale)
{
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(Job { key, path, pixelScale });
    }
    wake_.notify_one();
}

SDL_Surface* PicturePreparer::Take(int key, bool& made)
{
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return busy_ != key; });
    if (auto it = ready_.find(key); it != ready_.end()) {
        SDL_Surface* surface = it->second;
        ready_.erase(it);
        made = true;
        return surface;
    }
    // Not made yet: the caller needs it now, so it leaves the queue.
    std::erase_if(queue_, [&](const Job& job) { return job.key == key; });
    made = false;
    return nullptr;
}

bool PicturePreparer::Step()
{
    Job job;
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty() || busy_ != 0) return false;
        job = std::move(queue_.front());
        queue_.pop_front();
        busy_ = job.key;
    }
    SDL_Surface* surface = maker_(job.path, job.pixelScale);
    {
        std::lock_guard lock(mutex_);
        ready_[job.key] = surface;
        busy_ = 0;
    }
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
        Step();
    }
}

} // namespace platform
