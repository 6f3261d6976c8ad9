// Reading and writing the network answers' records as JSON, member by member, with strict types.
#pragma once

#include <climits>
#include <cmath>
#include <concepts>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace lumorisle::NetWork {

// A record lists its members once, in JSON order:
//
//   template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
//   {
//       visit("order_no", self.order_no);
//       visit("status", self.status);
//   }
//
// Members may be bool, int, long long, double, std::string, nlohmann::json (anything), records,
// std::optional, std::vector and std::map<std::string, ...> of those, or a type with static
// FromJson(json) and ToJson() (the mall's commodity record).
//
// Reading: an absent or null member keeps its value (an optional becomes empty on null); a member of
// the wrong type is an error naming its path ("data.monitor.sub_string[2]: expected a string"). A
// whole number written as 3.0 is read into an int, and a number into a string member as its JSON
// text. Unknown members are ignored.
class JsonFields {
public:
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    template <class T> static void Read(const nlohmann::json& json, T& value, const std::string& where = "")
    {
        if constexpr (std::same_as<T, nlohmann::json>) {
            value = json;
        } else if constexpr (std::same_as<T, bool>) {
            if (!json.is_boolean()) Fail(where, "expected true or false");
            value = json.get<bool>();
        } else if constexpr (std::same_as<T, int> || std::same_as<T, long long>) {
            value = static_cast<T>(Integer(json, where, std::same_as<T, int> ? INT_MIN : LLONG_MIN,
                std::same_as<T, int> ? INT_MAX : LLONG_MAX));
        } else if constexpr (std::same_as<T, double>) {
            if (!json.is_number()) Fail(where, "expected a number");
            value = json.get<double>();
        } else if constexpr (std::same_as<T, std::string>) {
            // A number where text is expected is taken as its JSON text ("amount": 4.99 → "4.99"):
            // servers differ there, and refusing it would fail a paid order's query.
            if (json.is_number()) {
                value = json.dump();
                return;
            }
            if (!json.is_string()) Fail(where, "expected a string");
            value = json.get<std::string>();
        } else if constexpr (IsOptional<T>::value) {
            if (json.is_null()) {
                value.reset();
                return;
            }
            typename T::value_type v {};
            Read(json, v, where);
            value = std::move(v);
        } else if constexpr (IsVector<T>::value) {
            if (!json.is_array()) Fail(where, "expected a list");
            T entries;
            for (std::size_t i = 0; i < json.size(); ++i) {
                typename T::value_type entry {};
                Read(json[i], entry, where + "[" + std::to_string(i) + "]");
                entries.push_back(std::move(entry));
            }
            value = std::move(entries);
        } else if constexpr (IsStringMap<T>::value) {
            if (!json.is_object()) Fail(where, "expected an object");
            T entries;
            for (auto& [key, item] : json.items()) {
                typename T::mapped_type entry {};
                Read(item, entry, Join(where, key));
                entries.emplace(key, std::move(entry));
            }
            value = std::move(entries);
        } else if constexpr (HasOwnJson<T>) {
            if (!json.is_object()) Fail(where, "expected an object");
            value = T::FromJson(json);
        } else {
            if (!json.is_object()) Fail(where, "expected an object");
            T::VisitMembers(value, [&](const char* name, auto& member) {
                auto it = json.find(name);
                if (it == json.end()) return;
                using M = std::remove_cvref_t<decltype(member)>;
                // null leaves a member alone, except that it empties an optional one
                if (it->is_null() && !IsOptional<M>::value) return;
                Read(*it, member, Join(where, name));
            });
        }
    }

    template <class T> static nlohmann::json Write(const T& value)
    {
        if constexpr (
            std::same_as<T,
                nlohmann::
                    json> || std::same_as<T, bool> || std::same_as<T, int> || std::same_as<T, long long> || std::same_as<T, double> || std::same_as<T, std::string>) {
            return value;
        } else if constexpr (IsOptional<T>::value) {
            return value ? Write(*value) : nlohmann::json(nullptr);
        } else if constexpr (IsVector<T>::value) {
            nlohmann::json list = nlohmann::json::array();
            for (const auto& entry : value) list.push_back(Write(entry));
            return list;
        } else if constexpr (IsStringMap<T>::value) {
            nlohmann::json object = nlohmann::json::object();
            for (const auto& [key, entry] : value) object[key] = Write(entry);
            return object;
        } else if constexpr (HasOwnJson<T>) {
            return value.ToJson();
        } else {
            nlohmann::json object = nlohmann::json::object();
            T::VisitMembers(
                value, [&](const char* name, const auto& member) { object[name] = Write(member); });
            return object;
        }
    }

private:
    template <class T> struct IsOptional : std::false_type {
    };
    template <class E> struct IsOptional<std::optional<E>> : std::true_type {
    };
    template <class T> struct IsVector : std::false_type {
    };
    template <class E, class A> struct IsVector<std::vector<E, A>> : std::true_type {
    };
    template <class T> struct IsStringMap : std::false_type {
    };
    template <class E, class C, class A> struct IsStringMap<std::map<std::string, E, C, A>> : std::true_type {
    };
    template <class T> static constexpr bool HasOwnJson = requires(const nlohmann::json& j, const T& t)
    {
        {
            T::FromJson(j)
            } -> std::same_as<T>;
        {
            t.ToJson()
            } -> std::same_as<nlohmann::json>;
    };

    [[noreturn]] static void Fail(const std::string& where, const std::string& why)
    {
        throw Error((where.empty() ? std::string("answer") : where) + ": " + why);
    }
    static std::string Join(const std::string& where, const std::string& name)
    {
        return where.empty() ? name : where + "." + name;
    }
    static long long Integer(
        const nlohmann::json& json, const std::string& where, long long min, long long max)
    {
        long long v = 0;
        if (json.is_number_unsigned()) {
            auto u = json.get<unsigned long long>();
            if (u > static_cast<unsigned long long>(max)) Fail(where, "integer out of range");
            v = static_cast<long long>(u);
        } else if (json.is_number_integer()) {
            v = json.get<long long>();
        } else if (json.is_number_float()) {
            double d = json.get<double>();
            if (!std::isfinite(d) || d != std::trunc(d) || d < -9.2e18 || d > 9.2e18)
                Fail(where, "expected an integer");
            v = static_cast<long long>(d);
        } else {
            Fail(where, "expected an integer");
        }
        if (v < min || v > max) Fail(where, "integer out of range");
        return v;
    }
};

} // namespace lumorisle::NetWork
