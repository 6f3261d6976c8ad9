// A node of the scene tree: name, active flag, transform, ordered children and components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class GameObject {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // The active flag of this object alone, and whether it and all its parents are active.
    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    // Changes whenever an object of this thread is switched on or off or moves in the tree, so a pass
    // over objects found active can tell they still are without walking up to the root for each.
    static std::uint64_t HierarchyVersion() { return hierarchyVersion_; }

    // Children in sibling order; the last child is drawn in front.
    GameObject* Parent() const { return parent_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    std::vector<GameObject*> Children() const;
    // Creates a child at the end of the sibling list.
    GameObject* AddChild(const std::string& name);
    // Moves this object under parent (at the end). With keepWorld the world position stays.
    void SetParent(GameObject* parent, bool keepWorld = false);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    // A path of direct children, "A/B/C"; nullptr when a step is missing.
    GameObject* Find(const std::string& path) const;
    // The first object named name below this one, depth first in sibling order (not this object).
    GameObject* FindDeep(const std::string& name) const;
    // "Screen/A/B": the names from below the top of the tree (the world) down to this object.
    std::string Path() const;

    // Transform, relative to the parent. Positions are the centre of the object's rectangle.
    Vec3 LocalPosition() const { return position_; }
    void SetLocalPosition(Vec3 p) { position_ = p; }
    Vec3 LocalScale() const { return scale_; }
    void SetLocalScale(Vec3 s) { scale_ = s; }
    float LocalRotation() const { return rotation_; } // degrees, counter-clockwise
    void SetLocalRotation(float degrees) { rotation_ = degrees; }
    Vec2 Size() const { return size_; } // canvas units, before scale
    void SetSize(Vec2 s) { size_ = s; }
    // While its scale differs from rest (a dialog popping in or out), the object and its children are
    // drawn at rest and shown scaled as one picture, where the renderer can: one stretched picture a
    // frame instead of each of theirs. Not copied by Instantiate.
    void DrawAsOneWhileScaled(Vec3 rest)
    {
        asOne_ = true;
        asOneRest_ = rest;
    }
    void StopDrawingAsOne() { asOne_ = false; }
    bool DrawnAsOne() const { return asOne_; }
    Vec3 AsOneRestScale() const { return asOneRest_; }
    // The object and its children are drawn faded by this (0..1), multiplied into the alpha of their
    // colours, or of their picture when drawn as one. Not copied by Instantiate.
    float GroupAlpha() const { return groupAlpha_; }
    void SetGroupAlpha(float alpha) { groupAlpha_ = alpha; }

    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 p);
    Vec3 WorldScale() const;
    float WorldRotation() const;
    // The object's rectangle in canvas units of its screen (scale applied, rotation ignored).
    Rect WorldRect() const;
    // Converts between this object's local space and canvas units.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    template <typename T, typename... Args> T* AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AttachComponent(std::move(owned));
        return raw;
    }
    // Takes a component made elsewhere (factories of screen assets).
    Component* AttachComponent(std::unique_ptr<Component> component);

    template <typename T> T* GetComponent() const
    {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : children_) {
            if (!includeInactive && !child->active_) continue;
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        CollectComponents<T>(out, includeInactive);
        return out;
    }
    template <typename T> T* GetComponentInParent() const
    {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Marks this object and its subtree for removal at the end of the frame; hooks run then.
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }

    // A deep copy of templ under parent (at the end), with the copyable components.
    static GameObject* Instantiate(const GameObject& templ, GameObject* parent);

    // Runs Awake on every component of the subtree that has not woken yet.
    void AwakeAll();
    // Runs OnDestroy on every component of the subtree that has not had it yet.
    void RunDestroyHooks();

private:
    friend class Engine;
    friend class Destroyer;
    friend class SceneManager;
    void EraseChild(int index) { children_.erase(children_.begin() + index); }
    template <typename T> void CollectComponents(std::vector<T*>& out, bool includeInactive) const
    {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& child : children_)
            if (includeInactive || child->active_) child->CollectComponents<T>(out, includeInactive);
    }
    void CopyInto(GameObject& target) const;
    std::unique_ptr<GameObject> DetachFromParent();

    static inline thread_local std::uint64_t hierarchyVersion_ = 0;

    std::string name_;
    bool active_ = true;
    bool destroyed_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 position_;
    Vec3 scale_ { 1, 1, 1 };
    float rotation_ = 0;
    Vec2 size_ { 100, 100 };
    bool asOne_ = false;
    Vec3 asOneRest_ { 1, 1, 1 };
    float groupAlpha_ = 1;
};

} // namespace engine
