// The login bonus popup: the five-day strip with today marked, paid when the popup closes.
#pragma once

#include <vector>

#include "app/BaseSceneController.h"

namespace lumorisle {

class DailyBonusItem;

class DailyBonusControllers : public BaseSceneController {
public:
    // The streak day shown and not yet paid; 0 once paid.
    int SerialDays = 0;
    std::vector<DailyBonusItem*> DailyBonusItems;

    void Awake() override;
    void OnView() override;
    void OnBackKeyPressed() override;

    // Closes and pays.
    void OnGotClick();

private:
    // Closes, then pays the day's coins and lives once and saves.
    void CloseAndPay();
};

} // namespace lumorisle
