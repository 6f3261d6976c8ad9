// One day of the login bonus strip: its day, coins and lives, today's marker and the cover of days to come.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/Component.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace lumorisle {

class DailyBonusItem : public engine::Component {
public:
    // 1 to 5, set in the layout.
    int Day = 1;
    engine::Text* dayText = nullptr;
    engine::Text* coinText = nullptr;
    engine::Text* lifeText = nullptr;
    engine::GameObject* getGo = nullptr;
    engine::GameObject* maskGo = nullptr;

    // Screen asset field: "Day".
    void Configure(const nlohmann::json& fields);
    void Awake() override;

    // Writes the day's captions and bonus and hides both markers. A day outside 1 to 5 shows no bonus.
    void Show();

private:
    // The coin and life rows: a day without lives shows its coins alone, in the middle of the card.
    engine::GameObject* coinRow_ = nullptr;
    engine::GameObject* lifeRow_ = nullptr;
    float coinRowY_ = 0;
};

} // namespace lumorisle
