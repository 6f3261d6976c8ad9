// How long one committed 4 KB preference write takes (a model save writes about that much).
#include "platform/headless/MemoryPreferenceStore.h"
#include "platform/sqlite/SqlitePreferenceStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::filesystem::path MakeTempDir()
{
    // mkdtemp writes the chosen name over the trailing XXXXXX in place, so it needs this writable
    // string rather than the temporary path. An empty path is returned when no directory could be
    // made.
    std::string pattern = (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

void BM_SqliteCommitted4KBWrite(benchmark::State& state)
{
    auto dir = MakeTempDir();
    auto store = platform::SqlitePreferenceStore::Open(dir);
    if (!store) {
        state.SkipWithError("cannot open a store in the temp directory");
        return;
    }
    std::string value(4096, 'x');
    int n = 0;
    for (auto _ : state) {
        // Index and letter both move with n, so the saved text varies from commit to commit: n = 0
        // puts 'a' at index 0, n = 27 puts 'b' at index 27.
        value[n % value.size()] = static_cast<char>('a' + n % 26);
        store->SetString("__data/__GameModel", value);
        if (!store->Commit()) state.SkipWithError("commit failed");
        ++n;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 4096);
    // The store is destroyed first, so its files are closed before their directory is deleted.
    store.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SqliteCommitted4KBWrite)->Unit(benchmark::kMicrosecond);

void BM_MemoryCommitted4KBWrite(benchmark::State& state)
{
    platform::MemoryPreferenceStore store;
    std::string value(4096, 'x');
    for (auto _ : state) {
        store.SetString("__data/__GameModel", value);
        benchmark::DoNotOptimize(store.Commit());
    }
}
BENCHMARK(BM_MemoryCommitted4KBWrite)->Unit(benchmark::kMicrosecond);

} // namespace
