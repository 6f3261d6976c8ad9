// The introduction cards: which things of a level are new to the player, one card each.
#include "level/ObstacleIntroControllers.h"

#include "app/ConfigModel.h"
#include "app/MainController.h"
#include "app/Translation.h"
#include "board/GameConfigModel.h"
#include "board/LevelData.h"
#include "board/LevelSetting.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "level/PropItems.h"
#include "level/ScreenParts.h"
#include "platform/PreferenceStore.h"

namespace lumorisle {

namespace {

// Works out which cards a level still owes the player and leads through them one at a time.
// OpenFor builds the list with NewTopics and stores it, with the follow-up action, in the static
// pending_ and then_ before the screen is opened. OnView shows the front card. OnGotClick marks
// that card's key in the preferences, drops it, and shows the next one or closes the screen and
// runs then_.
platform::PreferenceStore* Prefs()
{
    engine::Engine* e = engine::Engine::Instance();
    return e ? e->Platform().preferences.get() : nullptr;
}

} // namespace

// Collects the cards that apply to the level first and filters out the seen ones last, so the
// order of the add calls is the order on screen. A booster id n qualifies while n <= world + 1:
// level 1-2 offers ids 1 and 2, and a level of world 2 also offers id 3, as far as
// PropItems::Count reaches. Nothing is marked as seen here; the store is only read.
std::vector<ObstacleIntroControllers::Topic> ObstacleIntroControllers::NewTopics(
    const LevelData& level, int world, int map, const platform::PreferenceStore& prefs)
{
    std::vector<Topic> all;
    // The sentences arrive untranslated, marked by N_, and are translated here only for things the
    // level has.
    auto add = [&](bool has, const char* key, const char* picture, const char* sentence) {
        if (has) all.push_back({ key, picture, _(sentence) });
    };
    add(!level.wood.empty(), "Intro_Wood", "Textures/Jewels/Jewel_Wood",
        N_("Crates break when a jewel next to them is cleared."));
    add(!level.stone.empty(), "Intro_Stone", "Textures/Jewels/Jewel_Stone",
        N_("Stones break only when a special jewel or a booster hits them."));
    add(!level.Locked.empty(), "Intro_Lock", "Textures/Jewels/Jewel_Lock_Dot",
        N_("Chained jewels cannot be swapped: clear them in a line to break the chain before it spreads."));
    add(!level.Frozen.empty(), "Intro_Ice", "Textures/Jewels/Jewel_Frozen_Dot",
        N_("Frozen jewels cannot be swapped: clear them in a line to break the ice."));
    add(!level.Limit.empty(), "Intro_Countdown", "Textures/Jewels/Jewel_TimeLimit_Dot",
        N_("Clear a countdown jewel before its number runs down to zero, or the level is lost."));
    add(level.Bulkhead, "Intro_Wall", "Textures/Board/Wall",
        N_("Jewels cannot be swapped across the wall in the middle of the board."));
    // The emptiness test comes first, so the first character is read only when there is one.
    add(!level.Time.empty() && level.Time[0] == 'A', "Intro_Time", "Textures/Icons/Clock",
        N_("This level has a time limit: bring every treasure down before the clock runs out."));
    // Booster n opens on island n - 1 (the first two from the start), as the booster bar shows.
    if (world > 1 || map > 1)
        for (int id = 1; id <= PropItems::Count && id <= world + 1; ++id)
            all.push_back(
                { "Intro_Booster_" + std::to_string(id), "Textures/Props/PropBig_" + std::to_string(id),
                    F_("New booster, the {0}: {1}", _(PropItems::PropsName[static_cast<size_t>(id - 1)]),
                        _(PropItems::PropsDes[static_cast<size_t>(id - 1)])) });
    std::vector<Topic> fresh;
    // A key that was never written reads as 0 and so counts as new.
    for (Topic& t : all)
        if (prefs.GetInt(t.key, 0) == 0) fresh.push_back(std::move(t));
    return fresh;
}

// The follow-up is not lost when cards cannot be shown: any missing part leaves the list empty,
// and then() runs at once.
bool ObstacleIntroControllers::OpenFor(int world, int map, std::function<void()> then)
{
    platform::PreferenceStore* prefs = Prefs();
    MainController* main = MainController::Instance();
    // The level table is loaded on first use. It is tested again below because the load may leave
    // it null.
    if (!GameConfigModel::LevelSetting) GameConfigModel::LevelDatasGet();
    const LevelData* level
        = GameConfigModel::LevelSetting ? GameConfigModel::LevelSetting->Get(world, map) : nullptr;
    std::vector<Topic> topics;
    // The pointers are tested before NewTopics dereferences them, and the scene must exist, or the
    // player would wait for a card screen that cannot open.
    if (prefs && main && level && level->IsValid()
        && engine::SceneManager::HasScene(ConfigModel::ObstacleIntro))
        topics = NewTopics(*level, world, map, *prefs);
    if (topics.empty()) {
        if (then) then();
        return false;
    }
    // Both statics are filled before the navigation because the screen reads them as soon as it is
    // shown.
    pending_ = std::move(topics);
    then_ = std::move(then);
    // main needs no test here: topics can be non-empty only if main was found above.
    main->NavigateTo(ConfigModel::ObstacleIntro, true);
    return true;
}

void ObstacleIntroControllers::Awake()
{
    BaseSceneController::Awake();
    Instance = this;
    Ima_Picture = ScreenParts::FindImage(gameObject(), "Ima_Picture");
    Tex_Sentence = ScreenParts::FindText(gameObject(), "Tex_Sentence");
    ScreenParts::Wire(gameObject(), "Btn_Got", [this] { OnGotClick(); });
}

void ObstacleIntroControllers::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

void ObstacleIntroControllers::OnView()
{
    BaseSceneController::OnView();
    ShowCard();
}

void ObstacleIntroControllers::ShowCard()
{
    // front() on an empty list is undefined, so a screen shown with nothing pending keeps what it
    // displays.
    if (pending_.empty()) return;
    const Topic& t = pending_.front();
    if (Ima_Picture) Ima_Picture->SetSprite(engine::Resources::LoadSprite(t.picture));
    ScreenParts::SetText(Tex_Sentence, t.text);
}

void ObstacleIntroControllers::OnGotClick()
{
    if (!pending_.empty()) {
        // Seen once is seen for good, even if the game stops before the level opens.
        if (platform::PreferenceStore* prefs = Prefs()) {
            // The key is written before the erase below, which destroys the topic that holds it.
            prefs->SetInt(pending_.front().key, 1);
            prefs->Commit();
        }
        // With cards A, B and C pending, the first tap marks A and leaves B at the front for
        // ShowCard.
        pending_.erase(pending_.begin());
    }
    if (!pending_.empty()) {
        ShowCard();
        return;
    }
    Close();
    // The action is moved to a local and the static cleared before the call, so then() may itself
    // call OpenFor and store a new action without disturbing the one that is running.
    auto then = std::move(then_);
    then_ = nullptr;
    if (then) then();
}

} // namespace lumorisle
