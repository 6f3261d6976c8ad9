// Setting up and buying one life pack.
#include "screens/BuyLifeItem.h"

#include <string>

#include "app/ConfigModel.h"
#include "app/MainController.h"
#include "app/Translation.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "app/ScreenLookup.h"
#include "state/UserModel.h"

namespace lumorisle {

// Finds the pack's texts and ties its button to Get. The screen must call Set before a purchase
// means anything: it copies lives and price from the tables into the fields Get uses, which are 0
// until then.
void BuyLifeItem::Awake()
{
    engine::GameObject* root = gameObject();
    LifeText = ScreenLookup::FindText(root, "LifeText");
    PriceText = ScreenLookup::FindText(root, "PriceText");
    GetText = ScreenLookup::FindText(root, "GetText");
    if (auto* button = root->GetComponent<engine::Button>()) button->onClick.AddListener([this] { Get(); });
}

void BuyLifeItem::Set(int inIndex)
{
    if (inIndex < 0 || inIndex >= static_cast<int>(LifePrices.size())) return;
    Index = inIndex;
    Life = LifeCount[inIndex];
    Price = LifePrices[inIndex];
    ScreenLookup::SetText(LifeText, std::to_string(Life));
    ScreenLookup::SetText(PriceText, Translation::Number(Price));
    ScreenLookup::SetText(GetText, UserModel::Instance().Money < Price ? _("BUY COIN") : _("GET"));
}

void BuyLifeItem::Get()
{
    MainController* main = MainController::Instance();
    UserModel& user = UserModel::Instance();
    // The purse is checked again at the tap, whatever the caption says. Exactly the price is
    // enough: 299 coins buy the first pack and leave 0.
    if (user.Money < Price) {
        if (main) main->NavigateTo(ConfigModel::Store, true);
        return;
    }
    user.Life += Life;
    user.Money -= Price;
    // Saved after both changes, so the lives and their cost are stored together.
    if (main) main->DataSave();
}

} // namespace lumorisle
