// The next-life countdown panel of the map and the level list.
#pragma once

#include <string>

#include "state/DateTime.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace lumorisle {

class NextLifeCountdown {
public:
    // The minutes and seconds components of left as "m:s", without leading zeros (4 min 5 s: "4:5").
    static std::string Text(TimeSpan left);
    // Asks the life timer for the time to the next life (which credits lives that have come due and
    // then saves the models); hides the panel when no countdown runs, else shows it with the time.
    static void Refresh(engine::GameObject* lifeAddInfo, engine::Text* lifeAddTime);
};

} // namespace lumorisle
