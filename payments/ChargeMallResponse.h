// The pack being paid: the commodity record of the game server's mall listing, also built by the store.
#pragma once

#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace lumorisle {

// The mall listing's group of records. The game server's answer that carries the listing is its own
// answer type (net/); the payment screens only need the commodity.
struct ChargeMallResponse {
    struct Commodity {
        int id = 0; // charge id of the pack, sent to the servers as the charge id
        std::string type; // pack type of the mall listing; not used by the payment flow
        double amount = 0; // price in US dollars
        // Rewards and extras by key: "1" cash, "2" coins, "start_time", "pack_id", "card_number".
        std::optional<std::map<std::string, double>> extra_items;
        int posision = 0; // position in the listing; the coin store puts the coin count here
        std::optional<int> first_buy;
        std::string productId; // product id of the coin pack ("500 Coins")
        std::string productType; // not used by the payment flow
        int extra_recommend = 0; // extra coins of a recommended offer

        bool IsFirstBuy() const { return first_buy && *first_buy > 0; }
        bool UseChannelRecommend() const { return extra_recommend > 0; }
        double RewardCash() const { return Extra("1"); }
        double RewardDiamond() const { return Extra("2"); }
        double StartTime() const { return Extra("start_time"); }
        // Truncated toward zero; 0 when absent or out of the int range.
        int PackId() const { return ExtraInt("pack_id"); }
        int CardNum() const { return ExtraInt("card_number"); }

        // The listing's JSON object, keys named as the members. Members of the wrong type keep their
        // defaults; anything that is not an object gives a default commodity.
        static Commodity FromJson(const nlohmann::json& json);
        nlohmann::json ToJson() const;

    private:
        double Extra(const std::string& key) const;
        int ExtraInt(const std::string& key) const;
    };
};

} // namespace lumorisle
