// The first-legal-move player of whole attempts.
#include "level/AttemptBot.h"

#include <algorithm>
#include <utility>

namespace lumorisle {

// Only reads the given board. from and to are written when a better swap turns up, so use them
// only after a true result.
bool AttemptBot::Choose(const Board& board, Policy policy, Point& from, Point& to)
{
    if (policy == Policy::FirstLegalMove) return board.FindFirstMove(&from, &to, nullptr);
    // Each legal swap is tried on a copy of the board and judged by the line search alone: a cleared
    // cell under a chip counts most (more the higher the chip still stands), any cleared cell a little,
    // and lower swaps win ties (they disturb less above).
    double best = -1;
    bool found = false;
    Board trial(board);
    // Without a host, nothing tried on the copy can be reported to the attempt.
    trial.SetHost(nullptr);
    for (int r = 0; r < Board::Rows; ++r)
        for (int c = 0; c < Board::Columns; ++c)
            for (int d = 0; d < 2; ++d) {
                // Looking only one row on (d 0) or one column on (d 1) meets each neighbouring
                // pair once.
                int tr = r + (d == 0 ? 1 : 0), tc = c + (d == 1 ? 1 : 0);
                if (!Board::OnBoard(tr, tc) || board.CheckExchange(r, c, tr, tc) != ExchangeResult::NeedMove) continue;
                std::swap(trial.Jewels[r][c], trial.Jewels[tr][tc]);
                LineSearch search;
                trial.FindLines(search);
                // Undoes the trial swap, so the next candidate starts from the real position
                // again.
                std::swap(trial.Jewels[r][c], trial.Jewels[tr][tc]);
                // Rows 3 and 4 give 0.35; a swap within row 3 gives 0.3.
                double score = (r + tr) * 0.05;
                for (int i = 0; i < search.runCount; ++i)
                    for (int k = 0; k < search.runs[i].cellCount; ++k) {
                        int cr = search.runs[i].cells[k].row, cc = search.runs[i].cells[k].column;
                        score += 0.1;
                        // Walks from the cell towards row 0 and stops at the nearest chip, so one
                        // cell is credited with one chip at most. A chip in row 2 adds 12.
                        for (int up = cr - 1; up >= 0; --up)
                            if (trial.At(up, cc).kind == JewelKind::chip) {
                                score += 10 + up;
                                break;
                            }
                    }
                // Strictly greater, so among equal scores the first one found stays.
                if (score > best) {
                    best = score;
                    from = Point(r, c);
                    to = Point(tr, tc);
                    found = true;
                }
            }
    return found;
}

AttemptResult AttemptBot::Play(LevelAttempt& attempt, long maxFrames, Policy policy, Stepping stepping)
{
    AttemptResult result;
    if (!attempt.GameIntial()) return result;
    result.started = true;
    Board& board = attempt.board;
    while (result.frames < maxFrames) {
        // A swap starts only when nothing moves and no jewel is already picked; otherwise the
        // first press below would count as the second.
        if (attempt.IsAtRest() && board.FirstPressPosition == Jewel::DefaultPosition) {
            Point from, to;
            if (Choose(board, policy, from, to)) {
                board.At(from.X, from.Y).OnPointerDown({0, 0});
                board.At(to.X, to.Y).OnPointerDown({0, 0});
            }
        }
        // Keeps a skip inside the frame budget, and the 1048576 cap makes the cast to int
        // lossless.
        long most = std::min(maxFrames - result.frames, 1L << 20);
        int ran = stepping == Stepping::Events ? attempt.SkipQuietFrames(FrameSeconds, static_cast<int>(most)) : 0;
        // Nothing could be skipped, so one real Tick runs. This keeps the loop advancing.
        if (ran == 0) {
            attempt.Tick(FrameSeconds);
            ran = 1;
        }
        result.frames += ran;
        // A pause that did not come from the pause screen is the continue offer, which is declined
        // here. The end test follows, so an attempt ended by this stops in the same pass.
        if (attempt.CurGameState == GameState::Pause && !attempt.PauseFromScreen()) attempt.UnSave();
        if (attempt.isFail || attempt.isComplete) break;
    }
    // If the frame budget ran out, won is false and the values below are those of the unfinished
    // attempt.
    result.won = attempt.isComplete;
    result.stars = attempt.timeStepStar.StarCount;
    result.moves = attempt.timeStepStar.MainCountStep;
    result.seconds = attempt.timeStepStar.MainCountTime;
    result.chipsLeft = board.LeftChipsCount;
    return result;
}

} // namespace lumorisle
