// The guided start of a new player's very first level: a hand shows one swap that makes a line while
// the rest of the board is dimmed, then one line names the goal. Shown once for good (its own
// preference key); input is never blocked, and the start banner and hints go on underneath.
#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace platform {
class PreferenceStore;
}

namespace lumorisle {

class Board;

class GuidedStart {
public:
    static constexpr const char* DoneKey = "Guide_FirstLevel";
    static constexpr float GoalSeconds = 4.0f; // how long the goal line stays after the swap

    enum class Stage { Off, Swap, Goal };

    // Whether the guide is due: level 1-1 and the preference key not set.
    static bool Due(int world, int map, const platform::PreferenceStore* prefs);
    // Starts the guide over a board at rest: boardLayer holds the cells' frame (the dim cells and
    // the hand go there), front is the screen's front layer (the line of text). False when the board
    // has no swap to show.
    bool Begin(const Board& board, engine::GameObject* boardLayer, engine::GameObject* front);
    // Each frame: the shown stage follows the board; dt in seconds.
    void Update(const Board& board, float dt, platform::PreferenceStore* prefs);
    // Removes whatever is shown (a new attempt, the screen going).
    void Stop();

    Stage stage() const { return stage_; }
    engine::Vec2 From() const { return from_; }
    engine::Vec2 To() const { return to_; }
    std::string Line() const;

private:
    Stage stage_ = Stage::Off;
    engine::Vec2 from_, to_;
    engine::GameObject* dim_ = nullptr; // the dimmed cells and the hand, in the board's frame
    engine::GameObject* hand_ = nullptr;
    engine::GameObject* label_ = nullptr; // the line of text
    engine::Text* text_ = nullptr;
    float goalLeft_ = 0;
};

} // namespace lumorisle
