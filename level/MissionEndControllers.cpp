// The result screen: pays a win (life back, star coins, best stars, the frontier, the new island's
// booster), shows a loss, and leads on to the next level, a new island, the level list, the map or home.
#include "level/MissionEndControllers.h"

#include <algorithm>
#include <string>

#include "app/ConfigModel.h"
#include "app/MainController.h"
#include "app/Translation.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "level/GamePlayControllers.h"
#include "level/NewIslandControllers.h"
#include "level/ScreenParts.h"
#include "services/AdsController.h"
#include "state/GameModel.h"
#include "state/UserModel.h"
#include "widgets/Particles.h"

namespace lumorisle {

void MissionEndControllers::Awake()
{
    BaseSceneController::Awake();
    Instance = this;
    engine::GameObject* root = gameObject();
    CompleteGo = ScreenParts::Find(root, "CompleteGo");
    FailGo = ScreenParts::Find(root, "FailGo");
    Tex_CompleteTitle = ScreenParts::FindText(root, "Tex_CompleteTitle");
    Tex_FailTitle = root->FindDeep("Tex_FailTitle") ? ScreenParts::FindText(root, "Tex_FailTitle") : nullptr;
    FailHint = root->FindDeep("FailHint") ? ScreenParts::FindText(root, "FailHint") : nullptr;
    StarList.clear();
    for (int i = 1; i <= 3; ++i)
        if (engine::GameObject* star = ScreenParts::Find(root, "Star_" + std::to_string(i)))
            StarList.push_back(star);
    Tex_TimeStep = ScreenParts::FindText(root, "Tex_TimeStep");
    Tex_CurTimeStep = ScreenParts::FindText(root, "Tex_CurTimeStep");
    Tex_CurRewards = ScreenParts::FindText(root, "Tex_CurRewards");
    ParticlesGo = ScreenParts::Find(root, "ParticlesGo");
    ParticleGo = ScreenParts::Find(root, "ParticleGo");
    // The templates are copied, never shown themselves.
    ScreenParts::SetShown(ParticlesGo, false);
    ScreenParts::SetShown(ParticleGo, false);

    ScreenParts::Wire(root, "Btn_CompleteExit", [this] { OnCompleteExitBtnClick(); });
    ScreenParts::Wire(root, "Btn_CompleteRetry", [this] { OnCompleteRetryBtnClick(); });
    ScreenParts::Wire(root, "Btn_CompleteNext", [this] { OnCompleteNextBtnClick(); });
    ScreenParts::Wire(root, "Btn_FailHome", [this] { OnFailHomeBtnClick(); });
    ScreenParts::Wire(root, "Btn_FailExit", [this] { OnFailExitBtnClick(); });
    ScreenParts::Wire(root, "Btn_FailRetry", [this] { OnFailRetryBtnClick(); });
}

void MissionEndControllers::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

void MissionEndControllers::OnView()
{
    BaseSceneController::OnView();
    if (GameModel::Instance().isPass)
        CompleteIntial();
    else
        FailIntial();
    // A level's end is a moment the player's progress must not be lost (desktops often quit without
    // going to the background first).
    // The save at a level's end also refreshes the last good copy of the saved game.
    if (engine::Engine* e = engine::Engine::Instance())
        if (platform::PreferenceStore* store = e->Platform().preferences.get()) store->KeepLastGoodCopy();
    if (MainController* main = Main()) main->DataSave();
}

void MissionEndControllers::CompleteIntial()
{
    GameModel& game = GameModel::Instance();
    UserModel& user = UserModel::Instance();
    user.Life += 1;
    moneyGet = 0;
    isRepeat = false;

    int world = std::clamp(game.currentWorldNo, 1, GameModel::WorldCount);
    int map = std::clamp(game.currentMapNo, 1, GameModel::LevelsPerWorld);
    int& best = game.unlockMission[world - 1][map - 1];
    if (best != 0) {
        isRepeat = true;
    } else {
        // The first pass moves the frontier on; the last level of an island opens the next one, whose
        // booster comes as a gift.
        game.mapNo += 1;
        if (game.mapNo == GameModel::LevelsPerWorld + 1) {
            game.mapNo = 1;
            game.worldNo += 1;
            if (game.worldNo > GameModel::WorldCount) {
                game.isAllPass = true;
                game.worldNo = GameModel::WorldCount;
                game.mapNo = GameModel::LevelsPerWorld;
            } else if (game.worldNo >= 1) {
                game.hasItem[game.worldNo] = true; // booster worldNo + 1, the one the new island unlocks
            }
        }
    }
    // A win is worth one to three stars, whatever was stored: a best of 0 would leave the level
    // unpassed and let the next win move the frontier a second time.
    game.PassLevel = std::clamp(game.PassLevel, 1, 3);
    if (best < game.PassLevel) {
        moneyGet += (game.PassLevel - best) * CoinsPerStar;
        best = game.PassLevel;
    }
    user.Money += moneyGet;

    ScreenParts::SetShown(CompleteGo, true);
    ScreenParts::SetShown(FailGo, false);
    ScreenParts::SetText(Tex_CompleteTitle, F_("LEVEL {0} COMPLETE", game.currentMapNo));
    StarAnimation(game.PassLevel);
    if (game.PassAorB) {
        ScreenParts::SetText(Tex_TimeStep, _("TIME"));
        // TRANSLATORS: the seconds a level took, shown under TIME.
        ScreenParts::SetText(Tex_CurTimeStep, F_("{0}s", game.PassTimeStep));
    } else {
        ScreenParts::SetText(Tex_TimeStep, _("MOVES"));
        ScreenParts::SetText(Tex_CurTimeStep, std::to_string(game.PassTimeStep));
    }
    ScreenParts::SetText(Tex_CurRewards, Translation::Number(moneyGet));
    ScreenParts::Sound("Win");
}

void MissionEndControllers::FailIntial()
{
    ScreenParts::SetShown(CompleteGo, false);
    ScreenParts::SetShown(FailGo, true);
    ScreenParts::SetText(
        Tex_CompleteTitle, F_("LEVEL {0} FAILED", GameModel::Instance().currentMapNo));
    if (GamePlayControllers* play = GamePlayControllers::Instance) {
        const Board& b = play->board();
        int collected = b.TotalChipsCount - b.LeftChipsCount;
        bool countdown = false;
        for (int r = 0; r < Board::Rows; ++r)
            for (int c = 0; c < Board::Columns; ++c) countdown |= b.At(r, c).timeLimit == 0;
        ScreenParts::SetText(Tex_FailTitle, FailHeadline(collected, b.TotalChipsCount, b.AorB, countdown));
        ScreenParts::SetText(FailHint, F_("{0} of {1} pieces collected", collected, b.TotalChipsCount));
    }
    ScreenParts::Sound("MissionFail");
}

std::string MissionEndControllers::FailHeadline(int collected, int total, bool timeLevel, bool countdown)
{
    int left = total - collected;
    if (total > 0 && left == 1) return _("SO CLOSE!");
    if (collected > 0 && collected * 2 >= total) return _("NEARLY THERE!");
    if (countdown) return _("THE COUNTDOWN RAN OUT!");
    return timeLevel ? _("OUT OF TIME!") : _("OUT OF MOVES!");
}

void MissionEndControllers::StarAnimation(int stars)
{
    for (engine::GameObject* star : StarList) {
        engine::Tweens::KillAll(star);
        star->SetActive(false);
    }
    int shown = std::min<int>(stars, static_cast<int>(StarList.size()));
    for (int i = 0; i < shown; ++i) {
        engine::GameObject* star = StarList[i];
        star->SetActive(true);
        star->SetLocalScale({ 0, 0, 1 });
        float d = 0.1f + 0.4f * static_cast<float>(i);
        engine::Tweens::Scale(star, { 0.1f, 0.1f, 1 }, 0.01f).SetDelay(d).OnComplete([this, star] {
            Burst(star);
        });
        engine::Tweens::Scale(star, { 1.2f, 1.2f, 1 }, 0.2f).SetDelay(d + 0.01f);
        engine::Tweens::Scale(star, { 1, 1, 1 }, 0.2f).SetDelay(d + 0.21f);
    }
}

void MissionEndControllers::Burst(engine::GameObject* star)
{
    if (!ParticlesGo || !CompleteGo || !star) return;
    engine::GameObject* burst = engine::GameObject::Instantiate(*ParticlesGo, CompleteGo);
    burst->SetActive(true);
    engine::Vec3 at = CompleteGo->InverseTransformPoint(star->WorldPosition());
    burst->SetLocalPosition(at);
    burst->SetAsLastSibling();
    if (auto* particles = burst->GetComponent<Particles>()) {
        particles->SetSpriteListComplete();
        particles->CreateParticle(ParticleGo);
    }
}

void MissionEndControllers::OnCompleteRetryBtnClick()
{
    // No life check here: the win has just given the attempt's life back.
    Close();
    if (RetryAction) RetryAction();
}

void MissionEndControllers::OnCompleteNextBtnClick()
{
    GameModel& game = GameModel::Instance();
    int cw = game.currentWorldNo, cl = game.currentMapNo;
    if (cl == GameModel::LevelsPerWorld && !isRepeat) {
        if (cw > GameModel::WorldCount - 1) {
            Popup(ConfigModel::EndOfGame);
            return;
        }
        NewIslandControllers::MapAction = [this] { OnToMap(); };
        NewIslandControllers::ContinueAction = [this] { OnToNewIslandNext(); };
        Popup(ConfigModel::NewIsland);
    } else if (cl != GameModel::LevelsPerWorld) {
        Close();
        game.currentMapNo += 1;
        if (NextAction) NextAction();
    } else if (cw < GameModel::WorldCount) {
        OnToNewIslandNext();
    } else {
        Popup(ConfigModel::EndOfGame);
    }
    ShowAds();
}

void MissionEndControllers::ShowAds()
{
    // The ads component lives on the boot object for the whole run; without one nothing is shown.
    adsController = AdsController::Instance();
    if (adsController) adsController->ShowAds();
}

void MissionEndControllers::OnFailHomeBtnClick()
{
    Close();
    NavigateTo(ConfigModel::Home);
}

void MissionEndControllers::OnFailExitBtnClick()
{
    Close();
    NavigateTo(ConfigModel::Level);
}

void MissionEndControllers::OnFailRetryBtnClick()
{
    if (UserModel::Instance().Life <= 0) {
        Popup(ConfigModel::TipLive);
        return;
    }
    Close();
    if (RetryAction) RetryAction();
}

void MissionEndControllers::OnToLevel()
{
    Close();
    NavigateTo(ConfigModel::Level);
}

void MissionEndControllers::OnToMap()
{
    Close();
    NavigateTo(ConfigModel::Map);
}

void MissionEndControllers::OnToNewIslandNext()
{
    GameModel& game = GameModel::Instance();
    if (game.currentWorldNo > GameModel::WorldCount - 1) return;
    Close();
    game.currentWorldNo += 1;
    game.currentMapNo = 1;
    if (NextAction) NextAction();
}

} // namespace lumorisle
