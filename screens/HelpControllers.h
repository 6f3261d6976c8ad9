// The help screen: six pages that teach the game, a next button and the support mail.
#pragma once

#include <vector>

#include "app/BaseSceneController.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace lumorisle {

class HelpControllers : public BaseSceneController {
public:
    static constexpr int PageCount = 6;

    // The pages in reading order (objects HelpPage_1 … HelpPage_6 of the layout).
    std::vector<engine::GameObject*> HelpList;
    // The page shown, 0 to 5.
    int index = 0;
    // The next button's caption: "Next", and "Ok" on the last page.
    engine::Text* Btn_Text = nullptr;
    engine::GameObject* Btn_Mail = nullptr;
    engine::GameObject* Btn_Next = nullptr;

    void Awake() override;
    void OnView() override;
    void OnBackKeyPressed() override;

    // Shows page inIndex (while the current index is a page) and sets the caption.
    void Select(int inIndex);
    // The next page; after the last one the screen closes.
    void OnNextBtnClick();
    void OnMailBtnClick();
};

} // namespace lumorisle
