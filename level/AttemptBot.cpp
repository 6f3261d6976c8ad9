// The first-legal-move player of whole attempts.
#include "level/AttemptBot.h"

namespace lumorisle {

AttemptResult AttemptBot::Play(LevelAttempt& attempt, long maxFrames)
{
    AttemptResult result;
    if (!attempt.GameIntial()) return result;
    result.started = true;
    Board& board = attempt.board;
    while (result.frames < maxFrames) {
        if (attempt.IsAtRest() && board.FirstPressPosition == Jewel::DefaultPosition) {
            Point from, to;
            if (board.FindFirstMove(&from, &to, nullptr)) {
                board.At(from.X, from.Y).OnPointerDown({0, 0});
                board.At(to.X, to.Y).OnPointerDown({0, 0});
            }
        }
        attempt.Tick(FrameSeconds);
        ++result.frames;
        if (attempt.CurGameState == GameState::Pause && !attempt.PauseFromScreen()) attempt.UnSave();
        if (attempt.isFail || attempt.isComplete) break;
    }
    result.won = attempt.isComplete;
    result.stars = attempt.timeStepStar.StarCount;
    result.moves = attempt.timeStepStar.MainCountStep;
    result.seconds = attempt.timeStepStar.MainCountTime;
    result.chipsLeft = board.LeftChipsCount;
    return result;
}

} // namespace lumorisle
