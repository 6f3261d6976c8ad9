// The level start banner.
#include "widgets/StartTip.h"

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Tween.h"

namespace lumorisle {

// Slides a text banner in from the side and out again with two tweens queued together by Show.
// Hide cancels both and deactivates the object.
void StartTip::Awake()
{
    if (!Tex_Tip) {
        engine::GameObject* t = gameObject()->FindDeep("Tex_Tip");
        Tex_Tip = t ? t->GetComponent<engine::Text>() : gameObject()->GetComponentInChildren<engine::Text>();
    }
}

void StartTip::Show(const std::string& text, std::function<void()> onOut)
{
    engine::GameObject* go = gameObject();
    go->SetActive(true);
    if (Tex_Tip) Tex_Tip->SetText(text);
    go->SetLocalPosition({UnShowPosition.x, UnShowPosition.y, 0});
    // Drops tweens left from an earlier Show, which would otherwise pull the new banner away.
    engine::Tweens::KillAll(go);
    engine::Tweens::Move(go, {ShowPosition.x, UnShowPosition.y, 0}, InSeconds);
    // The delay counts from Show: in by 0.6 s, still until 2.6 s, out at 3.2 s.
    engine::Tweens::Move(go, {UnShowPosition.x, UnShowPosition.y, 0}, OutSeconds)
        .SetDelay(OutDelay)
        .OnComplete([onOut] {
            if (onOut) onOut();
        });
}

void StartTip::Hide()
{
    // A banner cut short must not slide back on its way out.
    engine::Tweens::KillAll(gameObject());
    gameObject()->SetActive(false);
}

} // namespace lumorisle
