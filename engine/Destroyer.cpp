// Frees destroyed objects between frames, after their destroy hooks.
#include "engine/Destroyer.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine {

void Destroyer::Queue(GameObject* object)
{
    queue_.push_back(object);
}

namespace {
bool HasQueuedAncestor(GameObject* o, const std::vector<GameObject*>& queue)
{
    for (GameObject* p = o->Parent(); p; p = p->Parent())
        if (std::find(queue.begin(), queue.end(), p) != queue.end()) return true;
    return false;
}
} // namespace

void Destroyer::Sweep()
{
    while (!queue_.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(queue_);
        // An object whose ancestor is also going is freed with that ancestor.
        std::vector<GameObject*> tops;
        for (GameObject* o : batch)
            if (!HasQueuedAncestor(o, batch)) tops.push_back(o);
        for (GameObject* o : tops) o->RunDestroyHooks();
        // Dropping the parent's owning pointer frees the subtree. A parentless object belongs to
        // whoever made it and is only marked.
        for (GameObject* o : tops)
            if (GameObject* parent = o->Parent()) parent->EraseChild(o->SiblingIndex());
    }
}

} // namespace engine
