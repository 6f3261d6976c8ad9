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
    // Sent to the background with the popup open: the day is already counted and saved as counted,
    // so it is paid (and saved) now; closing the popup later pays nothing more.
    void OnApplicationPause(bool paused) override;

private:
    // Closes, then pays.
    void CloseAndPay();
    // Pays the day's coins and lives once and saves.
    void Pay();
};

} // namespace lumorisle
