// The coin counter follows UserModel.Money.
#include "widgets/CoinRefresh.h"

#include "state/UserModel.h"

namespace lumorisle {

int CoinRefresh::Value() const { return UserModel::Instance().Money; }

} // namespace lumorisle
