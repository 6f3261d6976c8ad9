// Coins and hearts in flight to a counting purse, made of plain pictures over every screen.
#include "screens/BonusFlight.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/CanvasScaler.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/Tween.h"

namespace lumorisle {

namespace {
// Builds a temporary purse under the engine's world and plays the gain into it. Play works out the
// gains, lays out the icons and counters, and lets Fly send pictures from the starting point to
// each icon while value tweens run the numbers up. Everything hangs under one root object, which a
// last tween destroys. The tween callbacks hold plain pointers to objects under that root, so it
// has to outlive every flight, and the durations are derived from the number of pieces for that
// reason.
engine::Image* Picture(
    engine::GameObject* parent, const std::string& name, const char* sprite, engine::Vec2 size)
{
    engine::GameObject* go = parent->AddChild(name);
    go->SetSize(size);
    auto* image = go->AddComponent<engine::Image>();
    image->SetSprite(engine::Resources::LoadSprite(sprite));
    image->raycastTarget = false;
    return image;
}

// Shows value at once, so the purse reads the old amount until the counting tween first writes to
// it.
engine::Text* Counter(engine::GameObject* parent, const std::string& name, engine::Vec3 at, int value)
{
    engine::GameObject* go = parent->AddChild(name);
    go->SetLocalPosition(at);
    go->SetSize({ 90, 36 });
    auto* text = go->AddComponent<engine::Text>();
    text->SetText(std::to_string(value));
    text->SetFontSize(26);
    text->alignment = engine::TextAnchor::MiddleLeft;
    text->SetColor(engine::Color::White());
    return text;
}

// Sends count pictures from from to to, one after another; each one that lands bumps the purse.
void Fly(
    engine::GameObject* root, const char* sprite, int count, engine::Vec3 from, engine::GameObject* target)
{
    for (int i = 0; i < count; ++i) {
        engine::Image* piece = Picture(root, "Piece", sprite, { 34, 34 });
        engine::GameObject* go = piece->gameObject();
        // Pieces start in rows of three, 12 apart across and 10 apart upwards, so they do not
        // cover each other. Piece 4 starts at x + 0 and y + 10, and leaves after 4 * 0.08 = 0.32
        // s.
        go->SetWorldPosition({ from.x + float((i % 3) - 1) * 12, from.y + float(i / 3) * 10, 0 });
        const float delay = float(i) * BonusFlight::StaggerSeconds;
        // The target's position is read once, here, so the purse must be in its final place before
        // Fly is called and must not move during the flight.
        engine::Tweens::MoveWorld(go, target->WorldPosition(), BonusFlight::FlightSeconds)
            .SetDelay(delay)
            .SetRealTime()
            .SetEase(engine::Ease::InOutSine)
            .OnComplete([go, target] {
                // Landed pieces are only hidden; they go away with the root.
                go->SetActive(false);
                // The icon jumps to 1.25 and shrinks back in 0.12 s. Pieces land 0.08 s apart, so
                // in a run it is bumped again before it has settled.
                target->SetLocalScale({ 1.25f, 1.25f, 1 });
                engine::Tweens::Scale(target, { 1, 1, 1 }, 0.12f).SetRealTime();
            });
    }
}
} // namespace

void BonusFlight::Play(engine::Vec3 from, int coinsBefore, int coinsAfter, int livesBefore, int livesAfter)
{
    engine::Engine* e = engine::Engine::Instance();
    if (!e) return;
    // An amount that went down counts as no gain and sends no pieces.
    const int coins = std::max(0, coinsAfter - coinsBefore);
    const int lives = std::max(0, livesAfter - livesBefore);
    // Leaves before anything is built, so a call without a gain shows no purse at all.
    if (coins == 0 && lives == 0) return;
    engine::GameObject* root = e->World()->AddChild("BonusFlight");
    root->AddComponent<engine::CanvasScaler>();
    root->SetSize({ 480, 854 });

    // The purse at the top of the screen.
    engine::GameObject* purse = root->AddChild("Purse");
    purse->SetLocalPosition({ 0, 360, 0 });
    purse->SetSize({ 300, 56 });
    auto* back = purse->AddComponent<engine::Image>();
    back->SetSprite(engine::Resources::LoadSprite("Textures/UI/Panel_Dark"));
    back->type = engine::Image::Type::Sliced;
    back->raycastTarget = false;
    engine::Image* coinIcon = Picture(purse, "CoinIcon", "Textures/Icons/Coin", { 36, 36 });
    coinIcon->gameObject()->SetLocalPosition({ -110, 0, 0 });
    engine::Text* coinText = Counter(purse, "Coins", { -40, 0, 0 }, coinsBefore);
    engine::Image* heartIcon = Picture(purse, "HeartIcon", "Textures/Icons/Heart", { 34, 34 });
    heartIcon->gameObject()->SetLocalPosition({ 40, 0, 0 });
    engine::Text* lifeText = Counter(purse, "Lives", { 100, 0, 0 }, livesBefore);
    // These replace the positions given to Counter: x becomes 5 for the coins and 105 for the
    // lives. The 45 is half of a counter's width of 90.
    coinText->gameObject()->SetLocalPosition({ -40 + 45, 0, 0 });
    lifeText->gameObject()->SetLocalPosition({ 100 + 45 - 40, 0, 0 });

    // A handful of coins stand for the amount; the numbers count while they arrive.
    const int coinPieces = coins > 0 ? std::clamp(coins / 25, 3, 8) : 0;
    const int heartPieces = std::min(lives, 3);
    // Both groups start together, so the larger one decides how long the arrival takes.
    Fly(root, "Textures/Icons/Coin", coinPieces, from, coinIcon->gameObject());
    Fly(root, "Textures/Icons/Heart", heartPieces, from, heartIcon->gameObject());
    // Lasts one stagger longer than the last landing: with 8 pieces the last lands at 0.6 + 7 *
    // 0.08 = 1.16 s and the numbers stop at 1.24 s.
    const float counting = FlightSeconds + StaggerSeconds * float(std::max(coinPieces, heartPieces));
    engine::Tweens::Value(
        float(coinsBefore), float(coinsAfter), counting,
        [coinText](float v) { coinText->SetText(std::to_string(int(std::lround(v)))); }, root)
        .SetRealTime();
    engine::Tweens::Value(
        float(livesBefore), float(livesAfter), counting,
        [lifeText](float v) { lifeText->SetText(std::to_string(int(std::lround(v)))); }, root)
        .SetRealTime();
    // Used purely as a timer. With 8 pieces it ends at 1.84 s, after the last landing and its 0.12
    // s bump, and then removes the purse and all pieces together.
    engine::Tweens::Value(
        0, 1, counting + HoldSeconds, [](float) {}, root)
        .SetRealTime()
        .OnComplete([root] { root->Destroy(); });
}

} // namespace lumorisle
