// The picture queue and its preparing threads.
#include "platform/sdl/PicturePreparer.h"

#include <algorithm>
#include <system_error>

#include <spdlog/spdlog.h>

namespace platform {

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
        std::lock_guard lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
    for (auto& [key, surface] : ready_)
        if (surface) SDL_FreeSurface(surface);
}

void PicturePreparer::Queue(int key, const std::string& path, float pixelScale)
{
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(Job { key, path, pixelScale, {} });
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
        first.push_back(std::move(*it));
        queue_.erase(it);
    }
    queue_.insert(
        queue_.begin(), std::make_move_iterator(first.begin()), std::make_move_iterator(first.end()));
}

SDL_Surface* PicturePreparer::Take(int key, bool& made)
{
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return !busy_.contains(key); });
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

bool PicturePreparer::TakeReady(int key, SDL_Surface*& surface)
{
    std::lock_guard lock(mutex_);
    auto it = ready_.find(key);
    if (it == ready_.end()) return false;
    surface = it->second;
    ready_.erase(it);
    return true;
}

bool PicturePreparer::Idle()
{
    std::lock_guard lock(mutex_);
    return queue_.empty() && busy_.empty();
}

std::vector<int> PicturePreparer::ReadyKeys()
{
    std::lock_guard lock(mutex_);
    std::vector<int> keys;
    keys.reserve(ready_.size());
    for (const auto& entry : ready_) keys.push_back(entry.first);
    return keys;
}

bool PicturePreparer::Step()
{
    Job job;
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return false;
        job = std::move(queue_.front());
        queue_.pop_front();
        busy_.insert(job.key);
    }
    SDL_Surface* surface = job.make ? job.make() : maker_(job.path, job.pixelScale);
    {
        std::lock_guard lock(mutex_);
        ready_[job.key] = surface;
        busy_.erase(job.key);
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
