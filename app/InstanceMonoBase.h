// Base of components that exist once and outlive screen changes; a second copy removes itself.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace lumorisle {

template <typename T>
class InstanceMonoBase : public engine::Component {
public:
    static inline T* Instance = nullptr;

    // Not for subclasses to override: their own set-up goes into Intial().
    void Awake() final
    {
        if (Instance && Instance != this && !Instance->gameObject()->IsDestroyed()) {
            gameObject()->Destroy();
            return;
        }
        Instance = static_cast<T*>(this);
        survivesSceneLoads_ = true; // screens are never unloaded, so nothing else is needed
        Intial();
    }
    void OnDestroy() override
    {
        if (Instance == this) Instance = nullptr;
    }
    bool SurvivesSceneLoads() const { return survivesSceneLoads_; }

protected:
    virtual void Intial() {}

private:
    bool survivesSceneLoads_ = false;
};

} // namespace lumorisle
