// The results of many attempts at one level: wins, moves or seconds used by the wins, stars.
#pragma once

#include <string>
#include <vector>

namespace lumorisle::levels {

struct AttemptOutcome;

class LevelStats {
public:
    int world = 0, map = 0;
    bool timeLevel = false;
    int runs = 0;
    int wins = 0;
    int stalled = 0;
    int chipsLost = 0; // attempts that lost a chip under a falling piece
    int stars[4] = { 0, 0, 0, 0 }; // attempts ending with 0 (lost), 1, 2 and 3 stars
    std::vector<int> usedByWins; // moves (or seconds) each win used, in play order
    long moves = 0; // swaps made in all the runs
    double seconds = 0; // wall time the runs took
    std::string runWins; // '1' for each won run, '0' for each lost one, in play order

    // Luck: first boards replayed with other move choices (LevelPlayer). A board decides the attempt
    // when nearly every choice gives the same end.
    int luckBoards = 0; // first boards replayed
    int decidedWon = 0, decidedLost = 0; // of them, boards won (lost) whatever the choices

    // The win rate of `blocks` equal blocks of runs in play order: lowest, highest and standard deviation.
    struct Spread {
        int blocks = 0;
        double low = 0, high = 0, deviation = 0;
    };
    Spread BlockSpread(int blocks = 10) const;
    // Share of the replayed first boards that decided the attempt (0 without replays).
    double DecidedShare() const;
    // The outcome depends mostly on the first board: at least half the boards decide it, and they go
    // both ways (each way at least 15 % of the boards).
    bool LuckFlagged() const;

    // One line of text that Parse reads back into the same results (for workers in other processes).
    std::string Serialize() const;
    static bool Parse(const std::string& line, LevelStats& out);

    void Add(const AttemptOutcome& outcome);

    std::string Label() const { return std::to_string(world) + "-" + std::to_string(map); }
    double WinRate() const { return runs > 0 ? static_cast<double>(wins) / runs : 0.0; }
    // Mean and median of what the wins used; 0 without a win (HasUsed is then false).
    bool HasUsed() const { return !usedByWins.empty(); }
    double UsedMean() const;
    double UsedMedian() const;

    // {"level":"W-M","runs":N,"wins":K,"win_rate":K/N,"used_mean":x,"used_median":y,"stars":[n0,n1,n2,n3],
    // "moves":M,"seconds":S,"spread":{"blocks":B,"min":a,"max":b,"sd":d},"decided":x,"luck":bool} with
    // null for the used values when no attempt was won, and for "decided" without replayed boards.
    std::string JsonLine() const;
    // One readable line: level, wins, rate, used by wins, stars, and the Notes.
    std::string TextLine() const;
    // What went wrong in some attempts ("  (2 stalled)  (1 lost a chip)"), or nothing.
    std::string Notes() const;
};

} // namespace lumorisle::levels
