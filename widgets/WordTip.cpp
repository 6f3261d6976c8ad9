// The praise word banner.
#include "widgets/WordTip.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Tween.h"

namespace lumorisle {

// Shows one word picture by index, growing it in, holding it and shrinking it away. ShowWord
// starts the tweens, and the end of the last one calls ShowWordComplete, which hides the banner.
void WordTip::Configure(const nlohmann::json& f)
{
    if (!f.contains("SpriteList") || !f["SpriteList"].is_array()) return;
    SpriteList.clear();
    // Entries that are not strings are skipped and take no index, so the words after them move
    // down by one.
    for (const auto& path : f["SpriteList"])
        if (path.is_string()) SpriteList.push_back(engine::Resources::LoadSprite(path.get<std::string>()));
}

void WordTip::Awake()
{
    if (!CurImage) CurImage = gameObject()->GetComponentInChildren<engine::Image>();
}

bool WordTip::ShowWord(int inType)
{
    if (inType < 0 || inType >= static_cast<int>(SpriteList.size())) return false;
    engine::GameObject* go = gameObject();
    go->SetActive(true);
    go->SetLocalPosition({0, 0, 0});
    if (CurImage) {
        CurImage->gameObject()->SetActive(true);
        CurImage->SetSprite(SpriteList[static_cast<size_t>(inType)]);
        CurImage->SetNativeSize();
    }
    engine::Tweens::KillAll(go);
    go->SetLocalScale({0.1f, 0.1f, 0.1f});
    engine::Tweens::Scale(go, {1, 1, 1}, 0.3f);
    // Grown by 0.3 s, held until 1.3 s, gone at 1.8 s, since the delay counts from ShowWord.
    engine::Tweens::Scale(go, {0, 0, 0}, 0.5f).SetDelay(1.3f).OnComplete([this] { ShowWordComplete(); });
    return true;
}

void WordTip::ShowWordComplete()
{
    engine::GameObject* go = gameObject();
    go->SetActive(false);
    engine::Vec3 p = go->LocalPosition();
    // Parks the banner off to the left; ShowWord puts it back at the origin.
    go->SetLocalPosition({-680, p.y, p.z});
    if (CurImage) CurImage->gameObject()->SetActive(false);
}

} // namespace lumorisle
