// The lives counter follows UserModel.Life.
#include "widgets/LifeRefresh.h"

#include "state/UserModel.h"

namespace lumorisle {

int LifeRefresh::Value() const { return UserModel::Instance().Life; }

} // namespace lumorisle
