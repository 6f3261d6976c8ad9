// How a stored record describes its members once, for the XML serializer, the JSON view and `set`.
#pragma once

#include "state/DateTime.h"

#include <array>
#include <cctype>
#include <concepts>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace lumorisle {

// A stored record names its type and lists its stored members in declaration order:
//
//   static constexpr const char* TypeName = "UserModel";
//   template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
//   {
//       visit("Money", self.Money);
//       visit("Life", self.Life);
//   }
//
// Self is the record or a const record, so one list serves writing and reading. A member may be a
// scalar (int, bool, float, std::string, DateTime), a std::vector or std::array of members, a
// std::optional member (left out when empty), another record, or FlatList(items) for a list of
// records written as repeated elements named after the member, with no wrapper element.

template <class V> struct FlatListRef {
    V& items;
};
// Marks a std::vector of records as repeated elements without a wrapper.
template <class V> FlatListRef<V> FlatList(V& items)
{
    return { items };
}

namespace members {

template <class T> inline constexpr bool IsVector = false;
template <class E, class A> inline constexpr bool IsVector<std::vector<E, A>> = true;

template <class T> inline constexpr bool IsArray = false;
template <class E, std::size_t N> inline constexpr bool IsArray<std::array<E, N>> = true;

template <class T> inline constexpr bool IsOptional = false;
template <class E> inline constexpr bool IsOptional<std::optional<E>> = true;

template <class T> inline constexpr bool IsFlatList = false;
template <class V> inline constexpr bool IsFlatList<FlatListRef<V>> = true;

template <class T>
concept Scalar = std::same_as<T, int> || std::same_as<T, bool> || std::same_as<T, float> || std::same_as<T,
    std::string> || std::same_as<T, DateTime>;

template <class T>
concept Sequence = IsVector<T> || IsArray<T>;

// Accepts any member and does nothing: used to check that a type lists its members.
struct AnyMember {
    template <class M> void operator()(const char*, M&&) const { }
};

template <class T>
concept Record = requires(T& t)
{
    {
        T::TypeName
        } -> std::convertible_to<const char*>;
    T::VisitMembers(t, AnyMember {});
};

// The element name of one entry of a list: "int", "boolean", "ArrayOfInt", or the record's type.
template <class T> std::string ItemName()
{
    if constexpr (std::same_as<T, int>)
        return "int";
    else if constexpr (std::same_as<T, bool>)
        return "boolean";
    else if constexpr (std::same_as<T, float>)
        return "float";
    else if constexpr (std::same_as<T, std::string>)
        return "string";
    else if constexpr (std::same_as<T, DateTime>)
        return "dateTime";
    else if constexpr (Sequence<T>) {
        std::string inner = ItemName<typename T::value_type>();
        inner[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(inner[0])));
        return "ArrayOf" + inner;
    } else {
        static_assert(Record<T>, "not a stored member type");
        return T::TypeName;
    }
}

} // namespace members
} // namespace lumorisle
