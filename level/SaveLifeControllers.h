// The continue offer, opened by the board when moves or time run out or a gem bomb explodes:
// 299 coins for 5 more moves or 15 more seconds (and 5 more moves on every bomb countdown).
#pragma once

#include <functional>

#include "app/BaseSceneController.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace lumorisle {

class SaveLifeControllers : public BaseSceneController {
public:
    static constexpr int Price = 299;

    // Set by the board just before it opens this screen.
    static inline std::function<void()> SaveAction; // the player buys the continue
    static inline std::function<void()> UnSaveAction; // the player gives up
    static inline bool IsBomb = false; // a countdown cell reached 0 (rather than the limit)
    static inline bool IsAOrB = false; // a time level

    engine::GameObject* Icon = nullptr; // the bomb picture
    engine::Text* Tittle = nullptr;
    engine::Text* Content = nullptr;

    void Awake() override;
    void OnView() override;
    void OnFocus() override { }
    void OnBackKeyPressed() override { OnCloseBtnClick(); }

    void Intial();
    void OnSaveBtnClick();
    void OnCloseBtnClick();
};

} // namespace lumorisle
