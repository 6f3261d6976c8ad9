// The help screen's behaviour.
#include "screens/HelpControllers.h"

#include <string>

#include "app/Translation.h"
#include "engine/GameObject.h"
#include "app/ScreenLookup.h"
#include "screens/SupportMail.h"

namespace lumorisle {

// Shows the help pages one at a time. Awake gathers the pages and wires the buttons, OnView goes
// back to the first page, and each tap on the next button advances index until it passes the last
// page and the screen closes.
void HelpControllers::Awake()
{
    BaseSceneController::Awake();
    engine::GameObject* root = gameObject();
    HelpList.clear();
    // Pages are numbered from 1 in the layout but from 0 in HelpList, so HelpPage_1 is entry 0.
    for (int i = 1; i <= PageCount; ++i)
        if (engine::GameObject* page = ScreenLookup::Find(root, "HelpPage_" + std::to_string(i)))
            HelpList.push_back(page);
    Btn_Text = ScreenLookup::FindText(root, "Btn_Text");
    Btn_Mail = ScreenLookup::Find(root, "Btn_Mail");
    Btn_Next = ScreenLookup::Find(root, "Btn_Next");
    ScreenLookup::Wire(root, "Btn_Next", [this] { OnNextBtnClick(); });
    ScreenLookup::Wire(root, "Btn_Mail", [this] { OnMailBtnClick(); });
}

void HelpControllers::OnView()
{
    BaseSceneController::OnView();
    index = 0;
    Select(0);
}

void HelpControllers::OnBackKeyPressed()
{
    BaseSceneController::OnBackKeyPressed();
    Close();
}

void HelpControllers::Select(int inIndex)
{
    if (index < 0 || index >= PageCount) return;
    for (int i = 0; i < static_cast<int>(HelpList.size()); ++i)
        ScreenLookup::SetShown(HelpList[i], i == inIndex);
    // The last page's button reads "Ok" because the next tap closes the screen.
    ScreenLookup::SetText(Btn_Text, inIndex < PageCount - 1 ? _("Next") : _("Ok"));
}

void HelpControllers::OnNextBtnClick()
{
    ++index;
    // index has already moved on, so reaching PageCount means the tap came from the last page.
    if (index >= PageCount) {
        Close();
        return;
    }
    Select(index);
}

void HelpControllers::OnMailBtnClick()
{
    SupportMail::SendHelp();
}

} // namespace lumorisle
