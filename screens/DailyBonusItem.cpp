// Filling one day of the login bonus strip.
#include "screens/DailyBonusItem.h"

#include <string>

#include "app/Translation.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "app/ScreenLookup.h"
#include "state/LoginModel.h"

namespace lumorisle {

// Takes the card's day from the layout, finds its texts and markers, and fills them from the
// LoginModel tables. Awake must run before Show, which relies on the rows and the resting height
// it records.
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
    // The row is the text's parent object, so the layout must keep each amount inside its own row.
    coinRow_ = coinText ? coinText->gameObject()->Parent() : nullptr;
    lifeRow_ = lifeText ? lifeText->gameObject()->Parent() : nullptr;
    // Remembered once, because Show moves the row; measuring there would make it drift with each
    // call.
    if (coinRow_) coinRowY_ = coinRow_->LocalPosition().y;
}

void DailyBonusItem::Show()
{
    // TRANSLATORS: the day of a run of daily visits.
    ScreenLookup::SetText(dayText, F_("Day {0}", Day));
    bool known = Day >= 1 && Day <= LoginModel::BonusDays;
    ScreenLookup::SetText(coinText, known ? std::to_string(LoginModel::login_money[Day - 1]) : "");
    ScreenLookup::SetText(lifeText, known ? std::to_string(LoginModel::login_energy[Day - 1]) : "");
    // "♥ 0" says nothing: a day without lives shows only its coins, centred.
    const bool lives = known && LoginModel::login_energy[Day - 1] > 0;
    // Rows are hidden and moved only when they are separate objects: hiding a shared row would
    // take the coins with it, and hiding the card itself would remove the whole day.
    if (lifeRow_ && coinRow_ && lifeRow_ != coinRow_ && lifeRow_ != gameObject()) {
        ScreenLookup::SetShown(lifeRow_, lives);
        engine::Vec3 p = coinRow_->LocalPosition();
        // Halfway between the two rows: with coins at 20 and lives at -20, the coins alone sit at
        // 0.
        p.y = lives ? coinRowY_ : (coinRowY_ + lifeRow_->LocalPosition().y) / 2;
        coinRow_->SetLocalPosition(p);
    }
    ScreenLookup::SetShown(getGo, false);
    ScreenLookup::SetShown(maskGo, false);
}

} // namespace lumorisle
