// The JSON view of stored records: members by name, date-times in their stored text form.
#pragma once

#include "state/MemberTraits.h"
#include "state/XmlText.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <string>

namespace lumorisle {

// Serves the scenario runner's `models` and `set` commands and the framework JSON helper, from
// the same member lists the XML serializer uses.
class MemberJson {
public:
    // Records become objects, lists arrays, date-times their stored text; an empty optional is null.
    template <class T, class Json = nlohmann::json> static Json ToJson(const T& value)
    {
        // DateTime also satisfies Scalar, so it has to be tested first to come out as text.
        if constexpr (std::same_as<T, DateTime>) {
            return value.ToString();
        } else if constexpr (members::Scalar<T>) {
            return value;
        } else if constexpr (members::IsOptional<T>) {
            return value ? ToJson<typename T::value_type, Json>(*value) : Json(nullptr);
        } else if constexpr (members::Sequence<T>) {
            Json list = Json::array();
            for (const auto& entry : value)
                list.push_back(ToJson<std::remove_cvref_t<decltype(entry)>, Json>(entry));
            return list;
        } else {
            static_assert(members::Record<T>, "not a stored member type");
            Json object = Json::object();
            // The record's own member list drives the output, so a member added to VisitMembers
            // shows up here without further change.
            T::VisitMembers(value, [&](const char* name, const auto& member) {
                using M = std::remove_cvref_t<decltype(member)>;
                // FlatListRef is only a wrapper holding a reference, neither a Sequence nor a
                // Record, so its items are written here as an ordinary array.
                if constexpr (members::IsFlatList<M>) {
                    Json list = Json::array();
                    for (const auto& entry : member.items)
                        list.push_back(ToJson<std::remove_cvref_t<decltype(entry)>, Json>(entry));
                    object[name] = std::move(list);
                } else {
                    object[name] = ToJson<M, Json>(member);
                }
            });
            return object;
        }
    }

    // Reads json over value: a record takes the members present (others keep their values and
    // unknown names are ignored); a std::array needs exactly its number of entries; a date-time
    // is its stored text. False, with where and why in error, on a mismatch; value may then be
    // partly changed.
    template <class T, class Json = nlohmann::json>
    static bool FromJson(const Json& json, T& value, std::string& error, const std::string& where = "")
    {
        // Returns false so that a caller can set the error and leave in one statement. At the top
        // level where is empty and the reason stands alone.
        auto fail = [&](const std::string& why) {
            error = (where.empty() ? std::string() : where + ": ") + why;
            return false;
        };
        if constexpr (std::same_as<T, bool>) {
            // No conversion from numbers: 1 is refused for a bool.
            if (!json.is_boolean()) return fail("expected true or false");
            value = json.template get<bool>();
            return true;
        } else if constexpr (std::same_as<T, int>) {
            // A number written with a fraction, such as 2.0, is held as floating point and
            // refused.
            if (json.is_number_integer()) {
                auto v = json.template get<long long>();
                // Must be tested as unsigned: 18446744073709551615 read as long long becomes -1,
                // which would pass the range test below.
                if (json.is_number_unsigned() && json.template get<unsigned long long>() > INT_MAX)
                    return fail("integer out of range");
                if (v < INT_MIN || v > INT_MAX) return fail("integer out of range");
                value = static_cast<int>(v);
                return true;
            }
            return fail("expected an integer");
        } else if constexpr (std::same_as<T, float>) {
            // Whole numbers are accepted too; the value is narrowed to float.
            if (!json.is_number()) return fail("expected a number");
            value = json.template get<float>();
            return true;
        } else if constexpr (std::same_as<T, std::string>) {
            if (!json.is_string()) return fail("expected a string");
            value = json.template get<std::string>();
            return true;
        } else if constexpr (std::same_as<T, DateTime>) {
            if (!json.is_string()) return fail("expected a date-time text");
            auto parsed = DateTime::Parse(json.template get<std::string>());
            if (!parsed) return fail("not a date-time: " + json.template get<std::string>());
            value = *parsed;
            return true;
        } else if constexpr (members::IsOptional<T>) {
            if (json.is_null()) {
                value.reset();
                return true;
            }
            // Parsed into a fresh value, so a failure leaves the optional as it was. A record in
            // here starts from its defaults, not from the current content.
            typename T::value_type v {};
            if (!FromJson<typename T::value_type, Json>(json, v, error, where)) return false;
            value = std::move(v);
            return true;
        } else if constexpr (members::IsVector<T>) {
            if (!json.is_array()) return fail("expected a list");
            // The list is replaced as a whole and only after every entry has parsed: [1,2] over
            // five entries leaves two, and a bad entry leaves the old five.
            T entries;
            for (size_t i = 0; i < json.size(); ++i) {
                // Members missing from a record entry get their defaults, since nothing is merged
                // with the old entry at this index.
                typename T::value_type entry {};
                if (!FromJson<typename T::value_type, Json>(json[i], entry, error, Index(where, i)))
                    return false;
                entries.push_back(std::move(entry));
            }
            value = std::move(entries);
            return true;
        } else if constexpr (members::IsArray<T>) {
            if (!json.is_array()) return fail("expected a list");
            if (json.size() != value.size())
                return fail("expected " + std::to_string(value.size()) + " entries");
            // Entries are read in place, unlike those of a vector: if entry 3 fails, entries 0 to
            // 2 already hold new values.
            for (size_t i = 0; i < value.size(); ++i)
                if (!FromJson<typename T::value_type, Json>(json[i], value[i], error, Index(where, i)))
                    return false;
            return true;
        } else {
            static_assert(members::Record<T>, "not a stored member type");
            if (!json.is_object()) return fail("expected an object");
            // VisitMembers can't be stopped midway, so after a failure the remaining members are
            // skipped through this flag, which also keeps the first error text.
            bool ok = true;
            T::VisitMembers(value, [&](const char* name, auto&& member) {
                // The contains test also guards json[name] below: on a const object, operator[]
                // requires the key to exist.
                if (!ok || !json.contains(name)) return;
                // Builds the path shown in errors: member hasItem under GameModel gives
                // "GameModel.hasItem", and Index then adds "[4]" for an entry.
                std::string at = where.empty() ? std::string(name) : where + "." + name;
                using M = std::remove_cvref_t<decltype(member)>;
                if constexpr (members::IsFlatList<M>) {
                    // items is a reference to the record's own vector, so writing through the
                    // wrapper changes the record itself.
                    ok = FromJson<std::remove_cvref_t<decltype(member.items)>, Json>(
                        json[name], member.items, error, at);
                } else {
                    ok = FromJson<M, Json>(json[name], member, error, at);
                }
            });
            return ok;
        }
    }

private:
    static std::string Index(const std::string& where, size_t i)
    {
        return where + "[" + std::to_string(i) + "]";
    }
};

} // namespace lumorisle
