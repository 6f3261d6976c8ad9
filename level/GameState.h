// The states of one attempt at a level.
#pragma once

namespace lumorisle {

// Numbers the phases an attempt can be in, and maps each to a constant string the caller must not
// free.
enum class GameState : int { Start = 0, Playing = 1, Pause = 2, GameOver = 3, Complete = 4, ShowItem = 5 };

inline const char* GameStateName(GameState s)
{
    switch (s) {
    case GameState::Start: return "Start";
    case GameState::Playing: return "Playing";
    case GameState::Pause: return "Pause";
    case GameState::GameOver: return "GameOver";
    case GameState::Complete: return "Complete";
    case GameState::ShowItem: return "ShowItem";
    }
    // Reached only by a value outside the six, such as a cast 6.
    return "Start";
}

} // namespace lumorisle
