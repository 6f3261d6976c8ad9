// Tells the player when the saved game cannot be written, and what became of a damaged one.
#pragma once

#include <chrono>
#include <string>

#include "engine/Component.h"
#include "platform/PreferenceStore.h"

namespace lumorisle {

// Sits on the boot object. When the app starts it says what opening the saved game found (a damaged
// file put back from its last good copy, or a new game); every frame it looks at whether saving works
// and keeps one lasting notice up while it does not. So a save that fails while playing is told once,
// every later save point tries again, and the notice goes once a save succeeds.
class SaveNotices : public engine::Component {
public:
    static constexpr const char* StickyKey = "save-problem";

    explicit SaveNotices(platform::PreferenceStore& store)
        : store_(store)
    {
    }

    // What the player reads; "" for None.
    static std::string ProblemText(platform::PreferenceStore::SaveProblem problem);
    // "" when nothing was damaged; utcOffset turns the copy's time into the player's clock.
    static std::string RecoveryText(
        const platform::PreferenceStore::Recovery& recovery, std::chrono::seconds utcOffset);

    void Start() override;
    void Update() override;

private:
    platform::PreferenceStore& store_;
    platform::PreferenceStore::SaveProblem shown_ = platform::PreferenceStore::SaveProblem::None;
};

} // namespace lumorisle
