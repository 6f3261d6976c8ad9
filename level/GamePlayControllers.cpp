// The board screen's controller.
#include "level/GamePlayControllers.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "app/ConfigModel.h"
#include "app/MainController.h"
#include "board/JewelAndEffectSprites.h"
#include "board/JewelView.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "level/BoardKeyCursor.h"
#include "level/PauseControllers.h"
#include "level/PropDetail.h"
#include "level/PropItems.h"
#include "level/ScreenParts.h"
#include "state/GameModel.h"
#include "state/SharedModel.h"
#include "state/UserModel.h"
#include "widgets/AudioManager.h"
#include "widgets/CoinRefresh.h"
#include "widgets/EffectFrame.h"
#include "widgets/FrameImage.h"
#include "widgets/Particles.h"
#include "widgets/Res.h"
#include "widgets/StartTip.h"
#include "widgets/WordTip.h"

namespace lumorisle {

namespace {

constexpr float kBeamLength = 658.8225f; // length of the beam picture at scale 1
constexpr float kPopSeconds = 0.16f;     // a cleared jewel's swell and fade in its cell

} // namespace

// Looks the screen's parts up by name once and keeps the pointers. Nearly all later code tests
// them for null, so a layout without some part still plays, just without that picture or label.
void GamePlayControllers::Awake()
{
    BaseSceneController::Awake();
    // Other components, such as BoardKeyCursor, reach the board through this pointer.
    Instance = this;
    // From here the attempt calls back into this object, so OnDestroy has to take the host away
    // again.
    attempt.SetHost(this);
    engine::GameObject* root = gameObject();
    sprites_ = root->GetComponent<JewelAndEffectSprites>();
    if (!sprites_) sprites_ = root->GetComponentInChildren<JewelAndEffectSprites>();
    Ima_Bg = ScreenParts::FindImage(root, "Ima_Bg");
    // World w sits at index w - 1. An entry is pushed even when no sprite was found, which keeps
    // the later worlds at their right index; OnLevelStart tests for null.
    for (int w = 1; w <= 8; ++w) BgSprites.push_back(engine::Resources::LoadSprite("Textures/Backgrounds/Bg_" + std::to_string(w)));
    LevelText = ScreenParts::FindText(root, "LevelText");
    Go_Board = ScreenParts::Find(root, "Go_Board");
    // The check keeps a layout that already carries the cursor from getting a second one.
    if (engine::GameObject* layer = ScreenParts::Find(root, "BoardLayer"))
        if (!layer->GetComponent<BoardKeyCursor>()) layer->AddComponent<BoardKeyCursor>();
    Go_Game = ScreenParts::Find(root, "Go_Game");
    Go_GameFront = ScreenParts::Find(root, "Go_GameFront");
    Go_Front = ScreenParts::Find(root, "Go_Front");
    GameTimeStepStar = ScreenParts::Find(root, "GameTimeStepStar");
    Tex_MoveTime = ScreenParts::FindText(root, "Tex_MoveTime");
    Tex_MoveLeft = ScreenParts::FindText(root, "Tex_MoveLeft");
    Tex_LimitCaption = ScreenParts::FindText(root, "Tex_LimitCaption");
    // Place and font size are noted before LayoutLimitPill changes them. It needs the originals of
    // both labels to switch between time and move levels.
    if (Tex_MoveTime) {
        moveTimeHome_ = Tex_MoveTime->gameObject()->LocalPosition();
        moveTimeFont_ = Tex_MoveTime->fontSize();
    }
    if (Tex_MoveLeft) {
        moveLeftHome_ = Tex_MoveLeft->gameObject()->LocalPosition();
        moveLeftFont_ = Tex_MoveLeft->fontSize();
    }
    // Star_1 lands at index 0, the index SyncView hands to StarShown.
    for (int i = 1; i <= 3; ++i)
        if (engine::GameObject* s = ScreenParts::Find(root, "Star_" + std::to_string(i))) Stars.push_back(s);
    // Chip number n has its dark and light icon at index n - 1, and OnChipFlight relies on that.
    for (int i = 1; i <= 4; ++i) {
        if (engine::Image* d = ScreenParts::FindImage(root, "Ima_ChipsDark_" + std::to_string(i))) Ima_ChipsDark.push_back(d);
        if (engine::Image* l = ScreenParts::FindImage(root, "Ima_ChipsLight_" + std::to_string(i))) Ima_ChipsLight.push_back(l);
    }
    Text_ChipsCollect = ScreenParts::FindText(root, "Text_ChipsCollect");
    if (engine::GameObject* t = ScreenParts::Find(root, "StartTip")) CurStartTip = t->GetComponent<StartTip>();
    if (engine::GameObject* t = ScreenParts::Find(root, "WordTip")) CurWordTip = t->GetComponent<WordTip>();
    CurCompleteTip = ScreenParts::Find(root, "CurCompleteTip");
    if (engine::GameObject* c = ScreenParts::Find(root, "CurCoinRefresh")) CurCoinRefresh = c->GetComponent<CoinRefresh>();
    // The parts from here to CreateBuffJewelEffectGoIntial, apart from ParticlesGo's helper
    // ParticleGo, are templates: the effect methods instantiate copies and leave the originals as
    // they are.
    JewelGoIntial = ScreenParts::Find(root, "JewelGoIntial");
    ParticlesGo = ScreenParts::Find(root, "ParticlesGo");
    ParticleGo = ScreenParts::Find(root, "ParticleGo");
    FlyGo = ScreenParts::Find(root, "FlyGo");
    BuffEffectGoIntial = ScreenParts::Find(root, "BuffEffectGoIntial");
    CreateBuffJewelEffectGoIntial = ScreenParts::Find(root, "CreateBuffJewelEffectGoIntial");
    ScreenParts::Wire(root, "Btn_Pause", [this] { Pause(); });
    Btn_SkipStart = ScreenParts::Find(root, "Btn_SkipStart");
    ScreenParts::Wire(root, "Btn_SkipStart", [this] { OnSkipStartClick(); });
}

void GamePlayControllers::OnDestroy()
{
    // Another board screen may have taken over Instance already; clearing it regardless would cut
    // that one off.
    if (Instance == this) Instance = nullptr;
    // The attempt must not call a host that is being destroyed.
    attempt.SetHost(nullptr);
}

void GamePlayControllers::OnView()
{
    BaseSceneController::OnView();
    GameIntial();
}

void GamePlayControllers::OnBackKeyPressed()
{
    BaseSceneController::OnBackKeyPressed();
    Pause();
}

// The rules advance first and the pictures follow, so what is drawn belongs to this frame. The
// guide comes last and sees the board as it stands after the tick.
void GamePlayControllers::Update()
{
    BaseSceneController::Update();
    attempt.Tick(engine::Time::DeltaTime());
    SyncView();
    // The guide gets unscaled time, so it keeps its pace whatever the game's time scale is.
    if (guide.stage() != GuidedStart::Stage::Off)
        guide.Update(attempt.board, engine::Time::UnscaledDeltaTime(), Preferences());
}

// Null for a cell off the board and also while no views exist. BoardKeyCursor asks for cell (0, 0)
// to learn whether there is a board to play on.
engine::GameObject* GamePlayControllers::CellObject(int row, int column) const
{
    if (!Board::OnBoard(row, column)) return nullptr;
    JewelView* v = ViewOf(attempt.board.At(row, column));
    return v ? v->gameObject() : nullptr;
}

JewelView* GamePlayControllers::ViewOf(const Jewel& jewel) const
{
    // The jewel's address gives its index, so it must be an element of attempt.board's own cells,
    // not a copy. views uses the same order, row * Columns + column.
    long index = &jewel - &attempt.board.cells[0];
    return index >= 0 && index < 64 ? views[static_cast<size_t>(index)] : nullptr;
}

// ---- The player's models, sounds, screens -------------------------------------------------------

bool GamePlayControllers::SoundOn() const { return SharedModel::Instance().IsSound; }
void GamePlayControllers::PlaySound(const std::string& name) { AudioManager::PlayOnShoot(name, 1); }
void GamePlayControllers::AddMoney(int coins) { UserModel::Instance().Money += coins; }
void GamePlayControllers::SpendMoney(int coins) { UserModel::Instance().Money -= coins; }
int GamePlayControllers::WorldNo() const { return GameModel::Instance().currentWorldNo; }
int GamePlayControllers::MapNo() const { return GameModel::Instance().currentMapNo; }

void GamePlayControllers::TakeLife()
{
    UserModel& user = UserModel::Instance();
    // Lives stop at zero: 3 becomes 2, 0 stays 0.
    user.Life = user.Life - 1 < 0 ? 0 : user.Life - 1;
}

bool GamePlayControllers::IsAutoHint() const { return GameModel::Instance().isAutoHint; }

// Changes the shared model in memory only; nothing is saved at this point.
void GamePlayControllers::WriteResult(bool isPass, int passLevel, bool passAorB, int passTimeStep)
{
    GameModel& g = GameModel::Instance();
    g.isPass = isPass;
    g.PassLevel = passLevel;
    g.PassAorB = passAorB;
    g.PassTimeStep = passTimeStep;
}

void GamePlayControllers::OpenScreen(const std::string& name, bool popup)
{
    // Without a main controller the request is dropped.
    if (MainController* main = MainController::Instance()) main->NavigateTo(name, popup);
}

bool GamePlayControllers::PauseScreenClosed() const
{
    // False as well when no pause screen exists, so one that has not been created does not count
    // as closed.
    return PauseControllers::Instance && !PauseControllers::Instance->IsPause;
}

bool GamePlayControllers::PropDetailShown() const { return PropDetail::Shown(); }

void GamePlayControllers::ResetBoosters() { PropItems::IntialAll(); }

// Logs the reason and leaves for the level screen, opened as a full screen and not as a popup.
void GamePlayControllers::OnLevelUnavailable(const std::string& error)
{
    spdlog::error("<color=orange>the level cannot be played: {}</color>", error);
    OpenScreen(ConfigModel::Level, false);
}

// ---- Pictures -----------------------------------------------------------------------------------

platform::PreferenceStore* GamePlayControllers::Preferences()
{
    engine::Engine* e = engine::Engine::Instance();
    // The store stays owned by the engine's platform; callers only borrow the pointer and must
    // expect null when there is no engine.
    return e ? e->Platform().preferences.get() : nullptr;
}

void GamePlayControllers::OnLevelStart()
{
    // A guide left over from the previous attempt would point at a board that is about to change.
    guide.Stop();
    int world = WorldNo();
    // Worlds count from 1, so world 3 takes BgSprites[2]. A number out of range or a missing
    // sprite leaves the background as it was.
    if (Ima_Bg && world >= 1 && world <= static_cast<int>(BgSprites.size()) && BgSprites[static_cast<size_t>(world - 1)])
        Ima_Bg->SetSprite(BgSprites[static_cast<size_t>(world - 1)]);
    if (CurCoinRefresh) CurCoinRefresh->SetTar();
    // The screen is reused between levels, so tips still showing from the last one are put away.
    if (CurCompleteTip) CurCompleteTip->SetActive(false);
    if (CurWordTip) CurWordTip->gameObject()->SetActive(false);
}

// Each chip has two icons at the same place. Only the dark one is shown here; the light one is
// prepared but stays hidden until OnChipFlight.
void GamePlayControllers::GoalIcons()
{
    const Board& b = attempt.board;
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<engine::Image*>& icons = pass == 0 ? Ima_ChipsDark : Ima_ChipsLight;
        for (size_t i = 0; i < icons.size(); ++i) {
            engine::GameObject* go = icons[i]->gameObject();
            // A flight still running from an earlier level would otherwise go on moving the icon
            // after it is placed.
            engine::Tweens::KillAll(go);
            go->SetActive(false);
            icons[i]->SetSprite(nullptr);
            go->SetLocalPosition({0, 0, 0});
            // Icons beyond the level's chips stay hidden and blank. With two chips, icons 0 and 1
            // are set up and the remaining ones end here.
            if (static_cast<int>(i) >= b.TotalChipsCount || i >= b.CurrentChipPosition.size()) continue;
            icons[i]->SetSprite(Res::ChipGet(b.worldNo, b.mapNo, static_cast<int>(i) + 1));
            Vec2 p = b.CurrentChipPosition[i];
            go->SetLocalPosition({p.x, p.y, 0});
            if (pass == 0) go->SetActive(true);
        }
    }
}

void GamePlayControllers::OnStartTip(const std::string& text)
{
    if (LevelText) LevelText->SetText(attempt.board.LevelText);
    if (Go_Board) Go_Board->SetActive(attempt.board.hasBoard);
    GoalIcons();
    LayoutLimitPill();
    // Brings labels, stars and jewels up to date before the tip appears over them.
    SyncView();
    if (CurStartTip) CurStartTip->Show(text);
    if (Btn_SkipStart) Btn_SkipStart->SetActive(true);
}

void GamePlayControllers::OnStartTipHidden()
{
    if (CurStartTip) CurStartTip->Hide();
    if (Btn_SkipStart) Btn_SkipStart->SetActive(false);
    // The very first level opens with a guided first swap, once play can begin.
    if (GuidedStart::Due(WorldNo(), MapNo(), Preferences())) guide.Begin(attempt.board, Go_GameFront, Go_Front);
}

void GamePlayControllers::OnSkipStartClick()
{
    attempt.SkipStartTip();
}

bool GamePlayControllers::OnShowWord(int type) { return CurWordTip ? CurWordTip->ShowWord(type) : true; }

// Grows the banner in 0.3 seconds, holds it, then shrinks it from 1.3 to 1.8 seconds and hides it.
void GamePlayControllers::OnCompleteTip()
{
    if (!CurCompleteTip) return;
    engine::Vec3 p = CurCompleteTip->LocalPosition();
    CurCompleteTip->SetActive(true);
    // Only the horizontal place is reset; the height set in the layout is kept.
    CurCompleteTip->SetLocalPosition({0, p.y, 0});
    CurCompleteTip->SetLocalScale({0.1f, 0.1f, 0.1f});
    // The delayed shrink of an earlier call would otherwise hide the banner in the middle of this
    // showing.
    engine::Tweens::KillAll(CurCompleteTip);
    engine::Tweens::Scale(CurCompleteTip, {1, 1, 1}, 0.3f);
    engine::GameObject* tip = CurCompleteTip;
    engine::Tweens::Scale(tip, {0, 0, 0}, 0.5f).SetDelay(1.3f).OnComplete([tip] { tip->SetActive(false); });
}

void GamePlayControllers::LayoutLimitPill()
{
    if (!Tex_MoveTime) return;
    // On a time level the clock takes the big middle line and a caption names it; on a move level
    // the "Moves" label is the caption itself.
    bool timed = attempt.timeStepStar.AorB;
    if (Tex_LimitCaption) Tex_LimitCaption->gameObject()->SetActive(timed);
    // Both cases are written out, because the same labels serve the next level, which may be of
    // the other kind.
    Tex_MoveTime->gameObject()->SetLocalPosition(timed ? moveLeftHome_ : moveTimeHome_);
    Tex_MoveTime->SetFontSize(timed ? moveLeftFont_ : moveTimeFont_);
}

void GamePlayControllers::ShowHurry()
{
    const auto& t = attempt.timeStepStar;
    // count is the label of the limit the level really has: the clock on a time level, the moves
    // left otherwise.
    engine::Text* count = t.AorB ? Tex_MoveTime : Tex_MoveLeft;
    engine::Text* other = t.AorB ? Tex_MoveLeft : Tex_MoveTime;
    bool hurry = t.IsHurry && t.IsPlaying && !t.IsGameOver;
    if (!count) return;
    if (hurry) {
        // Two beats a second, in step with the warning sound's once-a-second tick.
        double phase = engine::Time::RealtimeSinceStartup() * 2.0;
        // The absolute sine peaks twice a second. At 0.25 seconds the phase is 0.5, the beat 1 and
        // the scale 1.18; at 0.5 seconds the scale is back to 1.
        float beat = static_cast<float>(std::fabs(std::sin(phase * 3.14159265)));
        float k = 1 + 0.18f * beat;
        count->SetColor({ 1, 0.22f, 0.2f, 1 });
        count->gameObject()->SetLocalScale({ k, k, 1 });
        hurryShown_ = true;
    } else if (hurryShown_) {
        count->SetColor(engine::Color::White());
        count->gameObject()->SetLocalScale({ 1, 1, 1 });
        // The next level may count the other limit, so the colour of both labels is restored.
        if (other) other->SetColor(engine::Color::White());
        hurryShown_ = false;
    }
}

// Throws away the old jewels and effects by dropping their two containers, then makes empty ones.
// Without Go_Game or Go_GameFront it leaves both pointers null, which the effect methods test for.
void GamePlayControllers::GameContainerIntial()
{
    for (engine::GameObject** c : {&Go_GameContainer, &Go_GameFrontContainer})
        if (*c) {
            (*c)->SetActive(false);
            (*c)->Destroy();
            *c = nullptr;
        }
    // The views lived in the container just destroyed; SyncView must not reach them again.
    views.fill(nullptr);
    if (!Go_Game || !Go_GameFront) return;
    Go_GameContainer = Go_Game->AddChild("GameContainer");
    Go_GameContainer->SetLocalPosition({0, 0, 0});
    // First among its siblings, the container is drawn beneath whatever else the layout puts
    // there.
    Go_GameContainer->SetAsFirstSibling();
    Go_GameFrontContainer = Go_GameFront->AddChild("GameFrontContainer");
    Go_GameFrontContainer->SetLocalPosition({0, 0, 0});
    Go_GameFrontContainer->SetAsFirstSibling();
}

// Makes one view for each cell, empty ones included. Views belong to cells and stay for the whole
// board; SyncView then refreshes what they show.
void GamePlayControllers::OnBoardBuilt()
{
    GameContainerIntial();
    if (!Go_GameContainer || !JewelGoIntial) return;
    Board& b = attempt.board;
    for (int r = 0; r < Board::Rows; ++r)
        for (int c = 0; c < Board::Columns; ++c) {
            engine::GameObject* go = engine::GameObject::Instantiate(*JewelGoIntial, Go_GameContainer);
            go->SetName("Jewel_" + std::to_string(r) + "_" + std::to_string(c));
            go->SetActive(true);
            go->SetLocalPosition({-480, 0, 0});
            JewelView* view = go->GetComponent<JewelView>();
            if (!view) view = go->AddComponent<JewelView>();
            Jewel& cell = b.cells[static_cast<size_t>(r * Board::Columns + c)];
            // Sync is not told which cell to show, so each view depends on this binding and the
            // board's cells must stay where they are in memory.
            view->Bind(&cell);
            // Must be the same index that ViewOf works out from the jewel's address.
            views[static_cast<size_t>(r * Board::Columns + c)] = view;
        }
    SyncView();
}

// Copies the attempt's state to the screen and changes no rules, so it may be called at any time,
// also between ticks.
void GamePlayControllers::SyncView()
{
    Board& b = attempt.board;
    // Entries are null until OnBoardBuilt has run, although Update already calls this method.
    for (JewelView* v : views)
        if (v) v->Sync(sprites_, b.worldNo, b.mapNo, !b.IsReseting);
    const auto& t = attempt.timeStepStar;
    // Labels are set only when their text differs, which spares laying out the same text every
    // frame.
    if (Tex_MoveTime && Tex_MoveTime->text() != t.Tex_MoveTime) Tex_MoveTime->SetText(t.Tex_MoveTime);
    if (Tex_MoveLeft) {
        Tex_MoveLeft->gameObject()->SetActive(t.Tex_MoveLeftShown);
        if (Tex_MoveLeft->text() != t.Tex_MoveLeft) Tex_MoveLeft->SetText(t.Tex_MoveLeft);
    }
    for (size_t i = 0; i < Stars.size(); ++i) Stars[i]->SetActive(t.StarShown(static_cast<int>(i)));
    // Comes after the texts, since it colours and scales the label just written.
    ShowHurry();
    if (Text_ChipsCollect && Text_ChipsCollect->text() != b.Text_ChipsCollect) Text_ChipsCollect->SetText(b.Text_ChipsCollect);
}

void GamePlayControllers::Pop(Vec2 position, int kind)
{
    // The cleared jewel swells and fades in its own cell while its shards fly, so the eye sees
    // where the line went even though the cell is already empty for the fall.
    const char* name = JewelAndEffectSprites::SpriteGet(kind);
    // A kind without a picture name, or a screen without sprites, simply shows no pop.
    const engine::Sprite* picture = sprites_ && name ? sprites_->Picture(name) : nullptr;
    if (!picture || !Go_GameFrontContainer) return;
    engine::GameObject* go = Go_GameFrontContainer->AddChild("Pop");
    go->SetLocalPosition({position.x, position.y, 0});
    go->SetSize({56, 56});
    auto* image = go->AddComponent<engine::Image>();
    image->SetSprite(picture);
    // The pop lies over the board and must not swallow taps meant for the cells below.
    image->raycastTarget = false;
    // The 56 unit picture grows to 75.6 units.
    engine::Tweens::Scale(go, {1.35f, 1.35f, 1}, kPopSeconds).SetEase(engine::Ease::OutQuad);
    // Swell and fade last equally long, so the object can be removed when the fade ends.
    engine::Tweens::Color(image, {1, 1, 1, 0}, kPopSeconds).SetEase(engine::Ease::InQuad).OnComplete([go] {
        go->Destroy();
    });
}

void GamePlayControllers::OnBurst(Vec2 position, int kind, Dot dot, bool behind)
{
    // Only kinds 0 to 5 cleared without a dot pop; for the rest the shards alone are shown.
    if (kind >= 0 && kind <= 5 && dot == Dot::None) Pop(position, kind);
    if (!ParticlesGo || !Go_GameFrontContainer) return;
    engine::GameObject* go = engine::GameObject::Instantiate(*ParticlesGo, Go_GameFrontContainer);
    go->SetActive(true);
    go->SetLocalPosition({position.x, position.y, 0});
    if (behind) go->SetAsFirstSibling();
    Particles* burst = go->GetComponent<Particles>();
    if (!burst) burst = go->AddComponent<Particles>();
    // Lock and frozen shards are chosen by the dot; for the other dots the jewel's kind decides.
    if (dot == Dot::Lock || dot == Dot::Frozen)
        burst->SetSpriteList(dot);
    else
        burst->SetSpriteList(static_cast<JewelKind>(kind));
    burst->CreateParticle(ParticleGo);
    // With no sprites there are no shards, so the empty copy is removed.
    if (burst->SpriteList.empty()) go->Destroy();
}

void GamePlayControllers::OnCreateBuffEffect(Vec2 position)
{
    if (!CreateBuffJewelEffectGoIntial || !Go_GameContainer) return;
    engine::GameObject* go = engine::GameObject::Instantiate(*CreateBuffJewelEffectGoIntial, Go_GameContainer);
    go->SetActive(true);
    go->SetLocalPosition({position.x, position.y, 0});
    // Puts the flash over the jewels, which are in the same container.
    go->SetAsLastSibling();
    // The flash plays its own frames once and removes itself; without frames there is nothing to show.
    auto* frames = go->GetComponent<FrameImage>();
    if (!frames || frames->SpriteList.empty()) go->Destroy();
}

void GamePlayControllers::OnBuffEffect(Buff buff, Vec2 position, float rotation)
{
    if (!BuffEffectGoIntial || !Go_GameFrontContainer) return;
    engine::GameObject* go = engine::GameObject::Instantiate(*BuffEffectGoIntial, Go_GameFrontContainer);
    go->SetActive(true);
    go->SetLocalPosition({position.x, position.y, 0});
    go->SetLocalRotation(rotation);
    auto* effect = go->GetComponent<EffectFrame>();
    // A copy that cannot start its effect is removed now, or it would stay on the board with
    // nothing to play.
    if (!effect || !effect->Intial(buff)) go->Destroy();
}

void GamePlayControllers::OnPropEffect(int propId, Vec2 position)
{
    // A booster's strike plays its own animation on the aimed cell, at 0.06 s a frame.
    if (!BuffEffectGoIntial || !Go_GameFrontContainer) return;
    engine::GameObject* go = engine::GameObject::Instantiate(*BuffEffectGoIntial, Go_GameFrontContainer);
    go->SetActive(true);
    go->SetLocalPosition({position.x, position.y, 0});
    auto* effect = go->GetComponent<EffectFrame>();
    if (!effect || !effect->Intial(propId)) go->Destroy();
}

void GamePlayControllers::OnBeam(Vec2 from, Vec2 to)
{
    if (!BuffEffectGoIntial || !Go_GameFrontContainer) return;
    float dx = to.x - from.x, dy = to.y - from.y;
    // The lower bound avoids dividing by zero when both ends are the same point.
    float length = std::max(std::sqrt(dx * dx + dy * dy), 0.001f);
    // acos yields 0 to 180 degrees, so the sign of dy picks the half. From (0, 0) to (0, -100) it
    // gives 90, turned to -90, and -45 after the 45 is added. The clamp catches rounding just past
    // 1.
    float angle = std::acos(std::clamp(dx / length, -1.0f, 1.0f)) * 180.0f / 3.14159265f;
    if (dy < 0) angle = -angle;
    angle += 45;
    engine::GameObject* go = engine::GameObject::Instantiate(*BuffEffectGoIntial, Go_GameFrontContainer);
    go->SetActive(true);
    // The beam's pivot is its left end: its centre sits half a beam along from the start.
    float s = length / kBeamLength;
    go->SetLocalPosition({from.x + dx / 2, from.y + dy / 2, 0});
    go->SetLocalRotation(angle);
    go->SetLocalScale({s, s, 1});
    auto* effect = go->GetComponent<EffectFrame>();
    if (!effect || !effect->Intial(Buff::SameColor)) go->Destroy();
}

engine::Vec3 GamePlayControllers::BoardToFront(Vec2 boardLocal) const
{
    // Without both objects the board position is passed through unconverted.
    if (!Go_GameContainer || !Go_Front) return {boardLocal.x, boardLocal.y, 0};
    // The two objects have different parents, so the point goes through world space.
    return Go_Front->InverseTransformPoint(Go_GameContainer->TransformPoint({boardLocal.x, boardLocal.y, 0}));
}

void GamePlayControllers::OnPickupFlight(int type, Vec2 from)
{
    if (!FlyGo || !Go_Front) return;
    engine::GameObject* go = engine::GameObject::Instantiate(*FlyGo, Go_Front);
    go->SetActive(true);
    // The copy hangs under Go_Front, so the start has to be given in that object's coordinates.
    go->SetLocalPosition(BoardToFront(from));
    if (auto* image = go->GetComponent<engine::Image>()) {
        image->SetSprite(sprites_ ? sprites_->Picture(type == 1 ? JewelAndEffectSprites::Jewel_Coin_Dot
                                                                : JewelAndEffectSprites::Jewel_TimeLimitAdd_Dot)
                                  : nullptr);
        // Native size comes from the sprite, so it is applied only when there is one.
        if (image->sprite()) image->SetNativeSize();
    }
    // Fixed points in Go_Front's coordinates. They do not follow the counters, so moving those in
    // the layout means changing these numbers too.
    engine::Vec3 target = type == 1 ? engine::Vec3{-182, 387, 0} : engine::Vec3{-182, 320, 0};
    engine::Tweens::Move(go, target, 0.7f).OnComplete([go] {
        go->SetActive(false);
        go->Destroy();
    });
}

// Grows for 0.3 seconds and is back at 1 after 0.6. It ends at scale 1 whatever the scale was
// before.
void GamePlayControllers::Pulse(engine::GameObject* go)
{
    if (!go) return;
    engine::Tweens::Scale(go, {1.2f, 1.2f, 1.2f}, 0.3f);
    engine::Tweens::Scale(go, {1, 1, 1}, 0.3f).SetDelay(0.3f);
}

void GamePlayControllers::OnPickupArrived(int type)
{
    if (type == 1) {
        if (CurCoinRefresh) Pulse(CurCoinRefresh->gameObject());
    } else {
        // Anything but a coin pulses the label of the limit this level counts.
        engine::Text* text = attempt.timeStepStar.AorB ? Tex_MoveTime : Tex_MoveLeft;
        if (text) Pulse(text->gameObject());
    }
}

void GamePlayControllers::OnChipFlight(int no, Vec2 from)
{
    size_t i = static_cast<size_t>(no - 1);
    // For no 0 the unsigned index wraps to a huge value, but the first test turns it away before
    // the index is used.
    if (no < 1 || i >= Ima_ChipsLight.size() || i >= Ima_ChipsDark.size()) return;
    engine::GameObject* light = Ima_ChipsLight[i]->gameObject();
    engine::GameObject* dark = Ima_ChipsDark[i]->gameObject();
    light->SetAsLastSibling();
    light->SetActive(true);
    // The chip starts on the board, which has another parent than the icon, so its place is set in
    // world coordinates.
    if (Go_GameContainer) light->SetWorldPosition(Go_GameContainer->TransformPoint({from.x, from.y, 0}));
    engine::Tweens::KillAll(light);
    engine::Tweens::Move(light, {0, -560, 0}, 0.5f);
    // Half a second down, then one second to the goal. GoalIcons gives both icons of a chip the
    // same local position, so the dark one's place is the right target for the light one.
    engine::Tweens::Move(light, dark->LocalPosition(), 1.0f).SetDelay(0.5f);
}

// Shows the new chip count at once instead of waiting for the next Update.
void GamePlayControllers::OnChipCounted(int) { SyncView(); }

// Moves only the picture; the jewel itself is passed as const and stays unchanged.
void GamePlayControllers::OnReshuffleMove(const Jewel& jewel, Vec2 target)
{
    JewelView* v = ViewOf(jewel);
    if (!v) return;
    engine::GameObject* go = v->gameObject();
    engine::Tweens::KillAll(go);
    // Gathers the jewel at the container's origin by 0.8 seconds, rests until 1.0 and reaches its
    // target at 1.8.
    engine::Tweens::Move(go, {0, 0, 0}, 0.8f);
    engine::Tweens::Move(go, {target.x, target.y, 0}, 0.8f).SetDelay(1.0f);
}

} // namespace lumorisle
