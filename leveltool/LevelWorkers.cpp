// Worker processes (fork) sharing a counter of the next level, results sent back over pipes, one line
// per level.
#include "leveltool/LevelWorkers.h"

#include <atomic>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lumorisle::levels {

namespace {

// Spreads the levels over forked processes and hands the results back to the caller in list order.
// Each child takes the next index from a shared counter, plays that level with a new bot and
// writes the index and the serialized LevelStats as one line into its own pipe. The parent polls
// the pipes, rebuilds lines from the pieces it reads and keeps each result until those before it
// have been delivered. The end of a pipe marks the end of its worker, so the parent must hold no
// write end open.
LevelStats PlayJob(const LevelJob& job, const PlayOptions& options)
{
    std::unique_ptr<LevelBot> bot = LevelBot::Create(options.bot, options.lookahead);
    return LevelPlayer::PlayLevel(job.world, job.map, *bot, options);
}

// A write to a pipe may take only part of the text or be interrupted by a signal, so it goes on
// from where the last one stopped.
bool WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

int LevelWorkers::DefaultJobs()
{
    // The library returns 0 when it cannot tell the number of cores.
    unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? static_cast<int>(n) : 1;
}

bool LevelWorkers::Play(const std::vector<LevelJob>& list, const PlayOptions& options, int jobs,
    const std::function<void(size_t, const LevelStats&)>& done)
{
    // More workers than levels would find nothing to do. An empty list also takes the branch below
    // and returns true without a callback.
    jobs = std::min<int>(jobs, static_cast<int>(list.size()));
    if (jobs <= 1) {
        for (size_t i = 0; i < list.size(); ++i) done(i, PlayJob(list[i], options));
        return true;
    }
    // The counter of the next job to take lives in memory the workers share.
    void* shared = ::mmap(
        nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) return false;
    // Built before the first fork, so that every child inherits the same mapping and counts on the
    // same atomic.
    auto* next = new (shared) std::atomic<int>(0);

    struct Worker {
        pid_t pid = -1;
        int fd = -1;
        std::string pending;
    };
    std::vector<Worker> workers;
    bool ok = true;
    for (int k = 0; k < jobs; ++k) {
        int fds[2];
        if (::pipe(fds) != 0) {
            ok = false;
            break;
        }
        pid_t pid = ::fork();
        if (pid < 0) {
            ::close(fds[0]);
            ::close(fds[1]);
            // Workers already started are not stopped: they still take the levels and their
            // results are delivered, but Play returns false.
            ok = false;
            break;
        }
        if (pid == 0) {
            ::close(fds[0]);
            // Closes the read ends inherited from earlier workers, leaving the parent as their
            // only reader.
            for (const Worker& w : workers) ::close(w.fd);
            int code = 0;
            // fetch_add hands out each index once, so a worker with short levels simply takes more
            // of them.
            for (int i; (i = next->fetch_add(1)) < static_cast<int>(list.size());) {
                std::string line = std::to_string(i) + " "
                    + PlayJob(list[static_cast<size_t>(i)], options).Serialize() + "\n";
                if (!WriteAll(fds[1], line)) {
                    code = 1;
                    break;
                }
            }
            ::close(fds[1]);
            ::_exit(code);
        }
        ::close(fds[1]);
        workers.push_back({ pid, fds[0], {} });
    }

    std::vector<std::optional<LevelStats>> results(list.size());
    size_t shown = 0;
    int open = static_cast<int>(workers.size());
    while (open > 0) {
        std::vector<pollfd> polls;
        for (const Worker& w : workers)
            if (w.fd >= 0) polls.push_back({ w.fd, POLLIN, 0 });
        if (::poll(polls.data(), polls.size(), -1) < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        for (const pollfd& p : polls) {
            if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Worker& w = *std::find_if(
                workers.begin(), workers.end(), [&](const Worker& x) { return x.fd == p.fd; });
            char buffer[4096];
            ssize_t n = ::read(w.fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ::close(w.fd);
                w.fd = -1;
                --open;
                continue;
            }
            w.pending.append(buffer, static_cast<size_t>(n));
            // A read can end in the middle of a line or bring several, so complete lines are cut
            // off and the rest waits in pending.
            for (size_t end; (end = w.pending.find('\n')) != std::string::npos;) {
                std::string line = w.pending.substr(0, end);
                w.pending.erase(0, end + 1);
                size_t space = line.find(' ');
                size_t index = static_cast<size_t>(std::stoul(line.substr(0, space)));
                LevelStats stats;
                if (index >= results.size() || !LevelStats::Parse(line.substr(space + 1), stats)) {
                    ok = false;
                    continue;
                }
                results[index] = std::move(stats);
            }
        }
        // If levels 0 and 2 have arrived, only 0 is delivered; 2 waits until 1 is there.
        while (shown < results.size() && results[shown]) {
            done(shown, *results[shown]);
            ++shown;
        }
    }
    for (const Worker& w : workers) {
        // After a failed poll some pipes are still open. Closing them first makes a worker's next
        // write fail, so waitpid does not wait on one blocked by a full pipe.
        if (w.fd >= 0) ::close(w.fd);
        int status = 0;
        ::waitpid(w.pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ok = false;
    }
    ::munmap(shared, sizeof(std::atomic<int>));
    return ok && shown == results.size();
}

} // namespace lumorisle::levels
