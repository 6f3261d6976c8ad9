// A frame animation on an image.
#include "widgets/FrameImage.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Time.h"

namespace lumorisle {

// Steps an image through a list of sprites, one picture per FramePerTime seconds. The list comes
// from JSON, from a template through Clone, or from Intial, which restarts the animation. At the
// end it loops, rests on the last picture, or destroys its object.
void FrameImage::Configure(const nlohmann::json& f)
{
    IsLoop = f.value("IsLoop", IsLoop);
    FramePerTime = f.value("FramePerTime", FramePerTime);
    IsDestroySet = f.value("IsDestroySet", IsDestroySet);
    if (f.contains("frames") && f["frames"].is_string())
        SpriteList = engine::Resources::LoadFrames(f["frames"].get<std::string>());
    timeDelay_ = FramePerTime;
}

void FrameImage::Awake()
{
    if (!CurImage) CurImage = gameObject()->GetComponent<engine::Image>();
    // A copy of a template starts on its first picture: an image with no picture yet would draw as a
    // plain white rectangle until the first frame change.
    if (CurImage && !SpriteList.empty() && !CurImage->sprite()) {
        index_ = 0;
        Show();
    }
}

void FrameImage::Update() { Step(engine::Time::DeltaTime()); }

void FrameImage::Show()
{
    // The bounds check also covers an empty list.
    if (CurImage && index_ < static_cast<int>(SpriteList.size())) CurImage->SetSprite(SpriteList[static_cast<size_t>(index_)]);
}

void FrameImage::Step(float dt)
{
    // Looked up again because the image may not have been there at Awake.
    if (!CurImage) CurImage = gameObject()->GetComponent<engine::Image>();
    if (!CurImage || SpriteList.empty()) return;
    // With a delay of 0.1 and steps of 0.04, the picture changes on the third step. The overshoot
    // is dropped, and a long step still advances by just one picture.
    if (timeDelay_ > 0) {
        timeDelay_ -= dt;
        if (timeDelay_ > 0) return;
    }
    timeDelay_ = FramePerTime;
    ++index_;
    if (index_ >= static_cast<int>(SpriteList.size())) {
        if (IsLoop) {
            index_ = 0;
        } else {
            // Held at the last index so that later steps keep showing the last picture instead of
            // running past the list.
            index_ = static_cast<int>(SpriteList.size()) - 1;
            if (IsDestroySet) {
                // Reached only after the last picture has had its full delay. Returning at once
                // avoids drawing on an object that is being destroyed.
                gameObject()->SetActive(false);
                gameObject()->Destroy();
                return;
            }
        }
    }
    Show();
}

void FrameImage::Intial(const std::vector<const engine::Sprite*>& sprites)
{
    if (!CurImage) CurImage = gameObject()->GetComponent<engine::Image>();
    SpriteList = sprites;
    index_ = 0;
    timeDelay_ = FramePerTime;
    if (CurImage && !SpriteList.empty()) {
        CurImage->SetSprite(SpriteList[0]);
        // The size is taken from the first picture alone; later frames are drawn at that size.
        CurImage->SetNativeSize();
    }
}

void FrameImage::Intial(const engine::Sprite* sprite)
{
    if (!CurImage) CurImage = gameObject()->GetComponent<engine::Image>();
    // With an empty list Step returns early, so the single picture stays still.
    SpriteList.clear();
    index_ = 0;
    if (CurImage) {
        CurImage->SetSprite(sprite);
        // A null sprite clears the picture but leaves the size as it was.
        if (sprite) CurImage->SetNativeSize();
    }
}

void FrameImage::SetSize(engine::Vec2 size) { gameObject()->SetSize(size); }

void FrameImage::SetPivot(engine::Vec2 pivot)
{
    // Positions are rectangle centres; a pivot moves the picture against its object's origin.
    engine::Vec2 size = gameObject()->Size();
    // For a size of 100 by 40, pivot (0, 0) moves the picture's centre to (50, 20) and pivot (0.5,
    // 0.5) to the origin. This works only when the image sits on another object than this one.
    if (CurImage && CurImage->gameObject() != gameObject())
        CurImage->gameObject()->SetLocalPosition({(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0});
    else
        gameObject()->SetLocalPosition({0, 0, 0});
}

} // namespace lumorisle

namespace lumorisle {

std::unique_ptr<engine::Component> FrameImage::Clone() const
{
    // CurImage is left out so that the copy finds the image on its own object instead of drawing
    // on the template's.
    auto c = std::make_unique<FrameImage>();
    c->IsLoop = IsLoop;
    c->FramePerTime = FramePerTime;
    c->SpriteList = SpriteList;
    c->IsDestroySet = IsDestroySet;
    return c;
}

} // namespace lumorisle
