// The player's coins and lives.
#pragma once

#include "state/StoredModel.h"

namespace lumorisle {

class UserModel : public StoredModel<UserModel> {
public:
    static constexpr const char* TypeName = "UserModel";
    static constexpr const char* StoreKey = "__UserModel";

    // Coins.
    int Money = 500;
    // Lives: regeneration never takes it above 6; the daily bonus and bought lives may.
    int Life = 6;

    UserModel() { Intial(); }
    // Back to 500 coins and 6 lives.
    void Intial();

    template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
    {
        visit("Money", self.Money);
        visit("Life", self.Life);
    }
};

} // namespace lumorisle
