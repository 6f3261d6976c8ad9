// The player's coins and lives.
#include "state/UserModel.h"

namespace lumorisle {

void UserModel::Intial()
{
    Money = 500;
    Life = 6;
}

} // namespace lumorisle
