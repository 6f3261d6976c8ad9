// The notices about saving: a lasting one while the saved game cannot be written, one about a restore.
#include "app/SaveNotices.h"

#include <fmt/format.h>

#include "app/PlayerNotice.h"
#include "app/Translation.h"
#include "engine/Engine.h"

namespace lumorisle {

using SaveProblem = platform::PreferenceStore::SaveProblem;
using Recovery = platform::PreferenceStore::Recovery;

// Turns the state of the save store into notice cards. Start asks once what opening the saved game
// found and shows the matching text, while Update compares the store's current problem with the
// one last shown and raises, rewords or clears a single card. The two text functions are static
// and keep no state, and an empty text means there is nothing to tell.
std::string SaveNotices::ProblemText(SaveProblem problem)
{
    switch (problem) {
    case SaveProblem::None:
        return "";
    case SaveProblem::DiskFull:
        return _("Your progress can't be saved: the disk is full");
    case SaveProblem::ReadOnly:
        return _("Your progress can't be saved: the save folder is read-only");
    case SaveProblem::Failed:
        return _("Your progress can't be saved: the disk reports an error");
    }
    return "";
}

std::string SaveNotices::RecoveryText(const Recovery& recovery, std::chrono::seconds utcOffset)
{
    switch (recovery.kind) {
    case Recovery::Kind::None:
        return "";
    case Recovery::Kind::StartedFresh:
        return _("Your saved game was damaged and could not be restored; a new game was started.");
    case Recovery::Kind::Restored: {
        using namespace std::chrono;
        const long long local
            = duration_cast<seconds>(recovery.savedAt.time_since_epoch() + utcOffset).count();
        // The second remainder keeps times before 1970 in range: -3600 becomes 82800, shown as
        // 23:00, where a plain % would stay negative.
        const long long ofDay = ((local % 86400) + 86400) % 86400;
        const std::string time = fmt::format("{:02}:{:02}", ofDay / 3600, ofDay % 3600 / 60);
        return F_("Your saved game was damaged; progress from {0} was restored.", time);
    }
    }
    return "";
}

void SaveNotices::Start()
{
    const Recovery recovery = store_.OpenRecovery();
    // Without a device the offset stays zero and the time is shown in UTC.
    std::chrono::seconds offset { 0 };
    if (engine::Engine* e = engine::Engine::Instance())
        if (e->Platform().device) offset = e->Platform().device->UtcOffset(recovery.savedAt);
    const std::string text = RecoveryText(recovery, offset);
    if (!text.empty()) PlayerNotice::ShowSticky("save-recovery", text);
}

void SaveNotices::Update()
{
    const SaveProblem problem = store_.Problem();
    // Acts only on a change, so a card the player taps away does not come back while the same
    // problem lasts.
    if (problem == shown_) return;
    if (problem == SaveProblem::None)
        PlayerNotice::Clear(StickyKey);
    else if (!PlayerNotice::ShowSticky(StickyKey, ProblemText(problem)))
        return; // no notice could be made this frame: try again on the next
    shown_ = problem;
}

} // namespace lumorisle
