// The risk-control test of a created charge.
#include "net/ChargeCreateResponse.h"

#include "payments/ServerTimeTool.h"

namespace lumorisle::NetWork {

bool ChargeCreateResponse::Data::IsInRisk() const
{
    return IsRiskStep() && risk_charge_end_time
        && ServerTimeTool::ServerTimeSpanSecondsInt32() < *risk_charge_end_time;
}

} // namespace lumorisle::NetWork
