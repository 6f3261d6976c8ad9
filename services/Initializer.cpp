// Building the utility package's root object.
#include "services/Initializer.h"

#include <stdexcept>

#include "engine/CanvasScaler.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"

namespace lumorisle {

// Keeps a single root component alive and builds its object tree on request. The constructor
// claims the static slot and throws if it is taken, while Create avoids the throw by returning the
// existing component first. Destroying the component frees the slot, after which another can be
// made.
Initializer::Initializer()
{
    if (instance_) throw std::logic_error(kOnlyOnce);
    instance_ = this;
}

Initializer::~Initializer()
{
    // The slot may already have been freed by OnDestroy and claimed by a successor, which must
    // stay registered.
    if (instance_ == this) instance_ = nullptr;
}

void Initializer::OnDestroy()
{
    if (instance_ == this) instance_ = nullptr;
}

Initializer* Initializer::Create()
{
    if (instance_) return instance_;
    engine::Engine* engine = engine::Engine::Instance();
    if (!engine) return nullptr;
    engine::GameObject* root = engine->World()->AddChild("Initializer");
    root->SetSize({ 480, 854 });
    root->AddComponent<engine::CanvasScaler>();
    engine::GameObject* mask = root->AddChild("WebViewMask");
    mask->SetSize({ 480, 854 });
    auto* image = mask->AddComponent<engine::Image>();
    image->SetColor({ 0, 0, 0, 0.5f });
    image->raycastTarget = true;
    // The mask starts inactive, so it neither dims the game nor takes taps until something
    // activates it.
    mask->SetActive(false);
    auto* initializer = root->AddComponent<Initializer>();
    initializer->WebViewMask = mask;
    return initializer;
}

} // namespace lumorisle
