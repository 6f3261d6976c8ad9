// Reading and writing commodity records and their extras.
#include "payments/ChargeMallResponse.h"

#include <cmath>
#include <limits>

namespace lumorisle {

namespace {
// Reads a commodity from JSON, writes it back and looks up numbers in its extras. FromJson starts
// from a default record, and ReadNumber and ReadString leave their target alone when a key is
// absent or has the wrong type, so one bad member does not spoil the rest. ToJson writes the same
// keys, with null for absent optionals, which FromJson reads as absent again.
template <typename T> void ReadNumber(const nlohmann::json& j, const char* key, T& out)
{
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return;
    double v = it->get<double>();
    if constexpr (std::is_integral_v<T>) {
        // The range is tested before the cast because converting an out-of-range double to an
        // integer is undefined. For an int, 3000000000 is ignored and 4.9 becomes 4.
        if (!std::isfinite(v) || v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
            return;
        out = static_cast<T>(v);
    } else {
        out = v;
    }
}

void ReadString(const nlohmann::json& j, const char* key, std::string& out)
{
    auto it = j.find(key);
    if (it != j.end() && it->is_string()) out = it->get<std::string>();
}
} // namespace

double ChargeMallResponse::Commodity::Extra(const std::string& key) const
{
    if (!extra_items) return 0;
    auto it = extra_items->find(key);
    return it == extra_items->end() ? 0 : it->second;
}

int ChargeMallResponse::Commodity::ExtraInt(const std::string& key) const
{
    // Truncating first lets 2147483647.5 pass the range test as 2147483647.
    double v = std::trunc(Extra(key));
    if (!std::isfinite(v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(v);
}

ChargeMallResponse::Commodity ChargeMallResponse::Commodity::FromJson(const nlohmann::json& json)
{
    Commodity c;
    if (!json.is_object()) return c;
    ReadNumber(json, "id", c.id);
    ReadString(json, "type", c.type);
    ReadNumber(json, "amount", c.amount);
    if (auto it = json.find("extra_items"); it != json.end() && it->is_object()) {
        std::map<std::string, double> extras;
        // Entries that are not numbers are skipped one by one; an empty object still gives a map,
        // not an absent one.
        for (auto& [key, value] : it->items())
            if (value.is_number()) extras[key] = value.get<double>();
        c.extra_items = std::move(extras);
    }
    ReadNumber(json, "posision", c.posision);
    // null or 1.5 leaves first_buy unset. An integer beyond the int range leaves v at 0, so the
    // member is set but IsFirstBuy is false.
    if (auto it = json.find("first_buy"); it != json.end() && it->is_number_integer()) {
        int v = 0;
        ReadNumber(json, "first_buy", v);
        c.first_buy = v;
    }
    ReadString(json, "productId", c.productId);
    ReadString(json, "productType", c.productType);
    ReadNumber(json, "extra_recommend", c.extra_recommend);
    return c;
}

nlohmann::json ChargeMallResponse::Commodity::ToJson() const
{
    nlohmann::json j = { { "id", id }, { "type", type }, { "amount", amount } };
    j["extra_items"] = extra_items ? nlohmann::json(*extra_items) : nlohmann::json(nullptr);
    j["posision"] = posision;
    j["first_buy"] = first_buy ? nlohmann::json(*first_buy) : nlohmann::json(nullptr);
    j["productId"] = productId;
    j["productType"] = productType;
    j["extra_recommend"] = extra_recommend;
    return j;
}

} // namespace lumorisle
