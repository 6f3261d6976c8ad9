// Filling one day of the login bonus strip.
#include "screens/DailyBonusItem.h"

#include <string>

#include "app/Translation.h"
#include "engine/GameObject.h"
#include "app/ScreenLookup.h"
#include "state/LoginModel.h"

namespace lumorisle {

void DailyBonusItem::Configure(const nlohmann::json& fields)
{
    if (auto it = fields.find("Day"); it != fields.end() && it->is_number_integer()) Day = it->get<int>();
}

void DailyBonusItem::Awake()
{
    engine::GameObject* root = gameObject();
    dayText = ScreenLookup::FindText(root, "dayText");
    coinText = ScreenLookup::FindText(root, "coinText");
    lifeText = ScreenLookup::FindText(root, "lifeText");
    getGo = ScreenLookup::Find(root, "getGo");
    maskGo = ScreenLookup::Find(root, "maskGo");
}

void DailyBonusItem::Show()
{
    // TRANSLATORS: the day of a run of daily visits.
    ScreenLookup::SetText(dayText, F_("Day {0}", Day));
    bool known = Day >= 1 && Day <= LoginModel::BonusDays;
    ScreenLookup::SetText(coinText, known ? std::to_string(LoginModel::login_money[Day - 1]) : "");
    ScreenLookup::SetText(lifeText, known ? std::to_string(LoginModel::login_energy[Day - 1]) : "");
    ScreenLookup::SetShown(getGo, false);
    ScreenLookup::SetShown(maskGo, false);
}

} // namespace lumorisle
