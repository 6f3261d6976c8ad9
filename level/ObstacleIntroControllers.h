// The one-card introduction of a new obstacle, a time limit or a booster, shown the first time a
// level that has it is opened; each card is shown once for good (one preference key per thing).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/BaseSceneController.h"

namespace platform {
class PreferenceStore;
}

namespace engine {
class Image;
class Text;
} // namespace engine

namespace lumorisle {

struct LevelData;

class ObstacleIntroControllers : public BaseSceneController {
public:
    // One thing a card introduces.
    struct Topic {
        std::string key; // preference key, set to 1 once the card has been shown
        std::string picture; // sprite path
        std::string text; // the sentence (already translated)
    };

    static inline ObstacleIntroControllers* Instance = nullptr;

    // The things of level (world, map) a player has not been introduced to yet, in the order the
    // cards come: wood, stone, lock, ice, countdown cell, wall, time limit, then the boosters that
    // are open on this island (from level 1-2 on; 1-1 has its guided start instead).
    static std::vector<Topic> NewTopics(
        const LevelData& level, int world, int map, const platform::PreferenceStore& prefs);
    // Opens the cards for level (world, map) over the shown screen when it has anything new, and
    // runs then() after the last card is closed; otherwise runs then() at once. False when nothing
    // was opened.
    static bool OpenFor(int world, int map, std::function<void()> then);

    engine::Image* Ima_Picture = nullptr;
    engine::Text* Tex_Sentence = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void OnView() override;
    void OnFocus() override { }
    void OnBackKeyPressed() override { OnGotClick(); }
    // A tap anywhere: the card is done; the next one shows, or the screen closes and the level opens.
    void OnGotClick();

private:
    void ShowCard();
    static inline std::vector<Topic> pending_;
    static inline std::function<void()> then_;
};

} // namespace lumorisle
