// Finding the topmost shown back-key layer in drawing order.
#include "engine/BackKeyLayer.h"

#include "engine/GameObject.h"

namespace engine {

BackKeyLayer* BackKeyLayer::On(GameObject* go, std::function<void()> action)
{
    BackKeyLayer* layer = go->GetComponent<BackKeyLayer>();
    if (!layer) layer = go->AddComponent<BackKeyLayer>();
    layer->onBack = std::move(action);
    return layer;
}

namespace {
// The last shown layer in drawing order inside go's subtree (children are drawn after their parent).
BackKeyLayer* LastShown(GameObject& go)
{
    if (!go.ActiveSelf() || go.IsDestroyed()) return nullptr;
    std::vector<GameObject*> children = go.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (BackKeyLayer* layer = LastShown(**it)) return layer;
    BackKeyLayer* own = go.GetComponent<BackKeyLayer>();
    return own && own->enabled() && own->onBack ? own : nullptr;
}
} // namespace

BackKeyLayer* BackKeyLayer::TopmostAbove(GameObject* world, const GameObject* below)
{
    if (!world) return nullptr;
    std::vector<GameObject*> roots = world->Children();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        if (*it == below) return nullptr;
        if (BackKeyLayer* layer = LastShown(**it)) return layer;
    }
    return nullptr;
}

} // namespace engine
