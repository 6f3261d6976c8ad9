// The game server's answer to a committed card form: the same shape as a card charge creation.
#pragma once

#include "net/ChargeCreateCreditResponse.h"

namespace lumorisle::NetWork {

class ChargeFormCommitResponse : public ChargeCreateCreditResponse {
public:
    static constexpr const char* TypeName = "ChargeFormCommitResponse";

    std::string ToJson() const override { return Dump(*this); }
};

} // namespace lumorisle::NetWork
