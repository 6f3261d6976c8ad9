// The scene tree: ownership, sibling order, transforms, lookup, copying and deferred destruction.
#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Destroyer.h"
#include "engine/Scheduler.h"
#include "engine/Tween.h"

namespace engine {

namespace {
// Keeps a tree of objects in which a parent owns its children and a plain back pointer leads
// upwards. World values come from walking those back pointers, so nothing is cached and a moved
// parent shows at once in what its children report. Changes to active flags or tree structure
// raise a shared per-thread counter. Components get Awake once their object is active all the way
// up. Destroy only marks and queues an object; the destructor runs hooks that are still due, then
// frees components before children.
Vec3 Rotate(Vec3 p, float degrees)
{
    if (degrees == 0) return p;
    float r = degrees * std::numbers::pi_v<float> / 180.f;
    float c = std::cos(r), s = std::sin(r);
    return { p.x * c - p.y * s, p.x * s + p.y * c, p.z };
}
} // namespace

// A component that was never attached has a null gameObject_ and so reports false.
bool Component::IsActiveAndEnabled() const
{
    return enabled_ && gameObject_ && gameObject_->ActiveInHierarchy() && !gameObject_->IsDestroyed();
}

GameObject::GameObject(std::string name)
    : name_(std::move(name))
{
}

GameObject::~GameObject()
{
    // A subtree freed without Destroy (its owner let go of it) still runs its destroy hooks, while
    // the whole subtree exists.
    RunDestroyHooks();
    if (Destroyer::onFree) Destroyer::onFree(*this);
    Tweens::KillAll(this);
    // Has to come before components_.clear(), because the component's address is the key here and
    // must still belong to a living component.
    for (auto& c : components_) Scheduler::CancelOwner(c.get());
    // Components go before the children: a component may hold pointers into its children (a form
    // and its fields) and let go of them when it is freed.
    components_.clear();
    // Each child's destructor calls RunDestroyHooks again, and destroyHooked_ keeps hooks that
    // already ran from running twice.
    children_.clear();
}

void GameObject::RunDestroyHooks()
{
    // Index loops: a hook may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        // The raw pointer stays good if the hook adds a component: the vector may move its
        // unique_ptrs, but the component itself does not move.
        Component* c = components_[i].get();
        if (c->destroyHooked_) continue;
        // Set before the call, so a hook that leads back into RunDestroyHooks does not run a
        // second time.
        c->destroyHooked_ = true;
        c->OnDestroy();
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RunDestroyHooks();
}

bool GameObject::ActiveInHierarchy() const
{
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::SetActive(bool active)
{
    if (active_ == active) return;
    active_ = active;
    ++hierarchyVersion_;
    // Switching on under an inactive parent wakes nothing yet; the parent's own SetActive reaches
    // this subtree later through AwakeAll. Components that have woken before are not woken again.
    if (active && ActiveInHierarchy() && !Destroyer::Deferring()) AwakeAll();
}

GameObject* GameObject::GetChild(int index) const
{
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[index].get();
}

// A snapshot of borrowed pointers: the caller may reorder or add children while walking it, but a
// pointer dangles once its child is freed.
std::vector<GameObject*> GameObject::Children() const
{
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

GameObject* GameObject::AddChild(const std::string& name)
{
    children_.push_back(std::make_unique<GameObject>(name));
    children_.back()->parent_ = this;
    ++hierarchyVersion_;
    return children_.back().get();
}

// Hands ownership to the caller, who must store the result in another children_ list and set
// parent_; dropping it deletes this object. Returns null for an object without a parent.
std::unique_ptr<GameObject> GameObject::DetachFromParent()
{
    if (!parent_) return nullptr;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    // Ownership is taken out before the erase, which would otherwise delete this object in the
    // middle of its own method.
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    ++hierarchyVersion_;
    return self;
}

void GameObject::SetParent(GameObject* parent, bool keepWorld)
{
    // An object without a parent cannot be moved, since no children_ list holds its ownership to
    // pass on.
    if (!parent || parent == parent_ || !parent_) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) return; // never under its own subtree
    // Read before detaching, while the old parent chain still gives the right answer.
    Vec3 world = WorldPosition();
    auto self = DetachFromParent();
    parent->children_.push_back(std::move(self));
    parent_ = parent;
    ++hierarchyVersion_;
    // Only the position is restored; rotation and scale stay local values and take on the new
    // parent's.
    if (keepWorld) SetWorldPosition(world);
}

int GameObject::SiblingIndex() const
{
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return 0;
}

// The index counts places after this object has been taken out: with siblings A, B, C, moving A to
// 1 gives B, A, C. Values outside the list are clamped to its ends.
void GameObject::SetSiblingIndex(int index)
{
    if (!parent_) return;
    GameObject* parent = parent_;
    auto self = DetachFromParent();
    auto& siblings = parent->children_;
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, std::move(self));
    parent_ = parent;
    ++hierarchyVersion_;
}

void GameObject::SetAsLastSibling()
{
    // ChildCount still includes this object, so with three children it passes 3, which is clamped
    // to 2 once this one is detached.
    if (parent_) SetSiblingIndex(parent_->ChildCount());
}

void GameObject::SetAsFirstSibling()
{
    SetSiblingIndex(0);
}

// Takes the first living child that matches each step and never backtracks: with two children
// named A, "A/B" looks only in the first. For "A/B" the first step ends at the slash, start
// becomes 2, and the second step runs to the end.
GameObject* GameObject::Find(const std::string& path) const
{
    const GameObject* current = this;
    size_t start = 0;
    // The <= lets an empty path or a trailing slash search for a child with an empty name, instead
    // of returning the object reached so far.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string step = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (auto& c : current->children_)
            if (c->name_ == step && !c->destroyed_) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(current);
}

GameObject* GameObject::FindDeep(const std::string& name) const
{
    for (auto& c : children_) {
        // A destroyed child hides its whole subtree from the search, even before it is freed.
        if (c->destroyed_) continue;
        if (c->name_ == name) return c.get();
        if (GameObject* found = c->FindDeep(name)) return found;
    }
    return nullptr;
}

std::string GameObject::Path() const
{
    if (!parent_ || !parent_->parent_) return name_;
    return parent_->Path() + "/" + name_;
}

// Scale, then rotation, then position, then the same in each parent. With scale 2, rotation 90 and
// position (5, 0), the local point (10, 0) becomes (20, 0), then (0, 20), then (5, 20).
Vec3 GameObject::TransformPoint(Vec3 local) const
{
    Vec3 scaled { local.x * scale_.x, local.y * scale_.y, local.z * scale_.z };
    Vec3 inParent = Rotate(scaled, rotation_) + position_;
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse order, starting from the top of the tree, so the recursion
// comes before this object's own step.
Vec3 GameObject::InverseTransformPoint(Vec3 world) const
{
    Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vec3 p = Rotate(inParent - position_, -rotation_);
    // An axis scaled to zero has no inverse; it gives 0 rather than infinity or NaN.
    auto div = [](float a, float b) { return b == 0 ? 0 : a / b; };
    return { div(p.x, scale_.x), div(p.y, scale_.y), div(p.z, scale_.z) };
}

Vec3 GameObject::WorldPosition() const
{
    // position_ is already in the parent's space, so the object's own scale and rotation play no
    // part.
    return parent_ ? parent_->TransformPoint(position_) : position_;
}

void GameObject::SetWorldPosition(Vec3 p)
{
    position_ = parent_ ? parent_->InverseTransformPoint(p) : p;
}

Vec3 GameObject::WorldScale() const
{
    Vec3 s = scale_;
    for (GameObject* o = parent_; o; o = o->parent_)
        s = { s.x * o->scale_.x, s.y * o->scale_.y, s.z * o->scale_.z };
    return s;
}

float GameObject::WorldRotation() const
{
    float r = rotation_;
    for (GameObject* o = parent_; o; o = o->parent_) r += o->rotation_;
    return r;
}

Rect GameObject::WorldRect() const
{
    Vec3 c = WorldPosition();
    Vec3 s = WorldScale();
    // A negative scale mirrors the object but must not give a negative size: width 100 at scale -2
    // gives 200.
    return { c.x, c.y, std::fabs(size_.x * s.x), std::fabs(size_.y * s.y) };
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component)
{
    // Set before Awake runs, so that Awake can already reach its object.
    component->gameObject_ = this;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    if (!Destroyer::Deferring() && ActiveInHierarchy()) {
        raw->awoken_ = true;
        raw->Awake();
    }
    return raw;
}

void GameObject::AwakeAll()
{
    // Looks at this object's own flag only; callers check the parents first through
    // ActiveInHierarchy.
    if (!active_) return;
    // Index loops: an Awake may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->AwakeAll();
}

void GameObject::Destroy()
{
    if (destroyed_) return;
    // The object stays in its parent's list for now, but Find, FindDeep and CopyInto skip it from
    // here on.
    destroyed_ = true;
    Destroyer::Queue(this);
}

void GameObject::CopyInto(GameObject& target) const
{
    // Written directly, because SetActive could run Awake on a half-built copy.
    target.active_ = active_;
    ++hierarchyVersion_;
    target.position_ = position_;
    target.scale_ = scale_;
    target.rotation_ = rotation_;
    target.size_ = size_;
    for (auto& c : components_) {
        // A null Clone marks a component that is not copied.
        if (auto copy = c->Clone()) {
            // A clone made by copy construction would still point at the template's object.
            copy->gameObject_ = &target;
            copy->enabled_ = c->enabled_;
            target.components_.push_back(std::move(copy));
        }
    }
    for (auto& child : children_) {
        if (child->destroyed_) continue;
        GameObject* copy = target.AddChild(child->name_);
        child->CopyInto(*copy);
    }
}

GameObject* GameObject::Instantiate(const GameObject& templ, GameObject* parent)
{
    if (!parent) return nullptr;
    GameObject* copy = parent->AddChild(templ.name_);
    templ.CopyInto(*copy);
    // Waking waits until the whole subtree is copied, so an Awake can look up sibling components
    // and children.
    if (!Destroyer::Deferring() && copy->ActiveInHierarchy()) copy->AwakeAll();
    return copy;
}

} // namespace engine
