// Deferred destruction of scene objects and deferred waking while a screen is being built.
#pragma once

#include <functional>
#include <vector>

namespace engine {

class GameObject;

class Destroyer {
public:
    // Called by GameObject::Destroy.
    static void Queue(GameObject* object);
    // Runs the destroy hooks of every queued object and frees it; the engine calls it at the end of
    // every frame. Safe to call from tests.
    static void Sweep();

    // Told about every object just before it is freed (the engine drops its keyboard focus there).
    static inline std::function<void(const GameObject&)> onFree;

    // While a screen asset is built, Awake waits until the whole tree exists.
    static bool Deferring() { return deferDepth_ > 0; }
    struct DeferScope {
        DeferScope() { ++deferDepth_; }
        ~DeferScope() { --deferDepth_; }
    };

private:
    static inline int deferDepth_ = 0;
    static inline std::vector<GameObject*> queue_;
};

} // namespace engine
