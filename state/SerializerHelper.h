// Stored records as XML documents: writing them in the saved form and reading them back leniently.
#pragma once

#include "state/MemberTraits.h"
#include "state/XmlText.h"

#include <pugixml.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lumorisle {

// The document form: the declaration <?xml version="1.0" encoding="utf-8"?>, two-space indent,
// "\n" line ends, no namespace declarations; the root is named after the type (a record's
// TypeName, or "int", "ArrayOfInt"... for a bare value); each member is a child named like the
// member, in declaration order; an empty optional is left out; lists hold one "int", "boolean",
// "ArrayOfInt"... child per entry.
// Reading: the root must be named after the type; members not in the document keep the values the
// record was constructed with; elements that match no member are ignored; a std::vector is
// replaced by the stored entries; a std::array takes the stored entries by position (entries
// missing keep their values, extra ones are ignored, so a damaged list never changes its size).
// Text that is not UTF-8, not one well-formed document, holds stray text between elements, or a
// value that is not of its member's form makes the whole read fail.
// Used by Storage for every saved model and by the level-file reader.
class SerializerHelper {
public:
    // The document of o; the empty string when it cannot be written.
    template <class T> static std::string Serialize(const T& o)
    {
        pugi::xml_document doc;
        pugi::xml_node root = StartDocument(doc, RootName<T>().c_str());
        WriteContent(root, o);
        return SaveDocument(doc);
    }

    // The record read from xml over a default-constructed T; nothing when the text is not a
    // document of type T.
    template <class T> static std::optional<T> Deserialize(std::string_view xml)
    {
        T value {};
        if (!DeserializeInto(xml, value)) return std::nullopt;
        return value;
    }

    // Reads xml over the current values of into. False, into possibly partly changed, on failure.
    template <class T> static bool DeserializeInto(std::string_view xml, T& into)
    {
        pugi::xml_document doc;
        pugi::xml_node root = LoadDocument(doc, xml);
        if (!root || RootName<T>() != root.name()) return false;
        return ReadContent(root, into);
    }

    // Writes the document of o to path, creating its folder. False on any failure. Only the XML
    // form exists: isBinaryFile true is refused (false), since nothing keeps binary objects.
    template <class T> static bool Serialize(const T& o, const std::filesystem::path& path, bool isBinaryFile)
    {
        if (isBinaryFile) return false;
        std::string text = Serialize(o);
        return !text.empty() && WriteFile(path, text);
    }
    // The record read from the file at path; nothing when it is missing or not a document of T.
    template <class T>
    static std::optional<T> Deserialize(const std::filesystem::path& path, bool isBinaryFile)
    {
        if (isBinaryFile) return std::nullopt;
        auto text = ReadFile(path);
        if (!text) return std::nullopt;
        return Deserialize<T>(*text);
    }
    template <class T> static bool XmlSerialize(const T& o, const std::filesystem::path& path)
    {
        return Serialize(o, path, false);
    }
    template <class T> static std::optional<T> XmlDeserialize(const std::filesystem::path& path)
    {
        return Deserialize<T>(path, false);
    }

    // The parts that do not depend on the record type.
    static pugi::xml_node StartDocument(pugi::xml_document& doc, const char* rootName);
    static std::string SaveDocument(const pugi::xml_document& doc);
    // The root element of xml, or a null node when xml is not one well-formed UTF-8 document.
    static pugi::xml_node LoadDocument(pugi::xml_document& doc, std::string_view xml);
    // The text of an element that may hold only text; nothing when it holds elements or the text
    // is not in one piece of character data.
    static std::optional<std::string> ElementText(pugi::xml_node element);
    // False when the element holds text other than white space between its child elements.
    static bool OnlyElements(pugi::xml_node element);
    static bool WriteFile(const std::filesystem::path& path, const std::string& text);
    static std::optional<std::string> ReadFile(const std::filesystem::path& path);

private:
    template <class T> static std::string RootName()
    {
        if constexpr (members::Record<T>)
            return T::TypeName;
        else
            return members::ItemName<T>();
    }

    // Fills element with the content of value (text, entries or members).
    template <class T> static void WriteContent(pugi::xml_node element, const T& value)
    {
        if constexpr (members::Scalar<T>) {
            std::string text = XmlText::Format(value);
            if (!text.empty()) element.append_child(pugi::node_pcdata).set_value(text.c_str());
        } else if constexpr (members::Sequence<T>) {
            const std::string item = members::ItemName<typename T::value_type>();
            for (const auto& entry : value) WriteContent(element.append_child(item.c_str()), entry);
        } else {
            static_assert(members::Record<T>, "not a stored member type");
            T::VisitMembers(
                value, [&](const char* name, const auto& member) { WriteMember(element, name, member); });
        }
    }

    template <class M> static void WriteMember(pugi::xml_node parent, const char* name, const M& member)
    {
        if constexpr (members::IsOptional<M>) {
            if (member) WriteMember(parent, name, *member);
        } else if constexpr (members::IsFlatList<M>) {
            for (const auto& entry : member.items) WriteContent(parent.append_child(name), entry);
        } else {
            WriteContent(parent.append_child(name), member);
        }
    }

    template <class T> static bool ReadContent(pugi::xml_node element, T& value)
    {
        if constexpr (members::Scalar<T>) {
            auto text = ElementText(element);
            return text && XmlText::Parse(*text, value);
        } else if constexpr (members::IsVector<T>) {
            if (!OnlyElements(element)) return false;
            const std::string item = members::ItemName<typename T::value_type>();
            T entries;
            for (pugi::xml_node child : element.children(item.c_str())) {
                typename T::value_type entry {};
                if (!ReadContent(child, entry)) return false;
                entries.push_back(std::move(entry));
            }
            value = std::move(entries);
            return true;
        } else if constexpr (members::IsArray<T>) {
            if (!OnlyElements(element)) return false;
            const std::string item = members::ItemName<typename T::value_type>();
            std::size_t i = 0;
            for (pugi::xml_node child : element.children(item.c_str())) {
                if (i == value.size()) break;
                if (!ReadContent(child, value[i++])) return false;
            }
            return true;
        } else {
            static_assert(members::Record<T>, "not a stored member type");
            if (!OnlyElements(element)) return false;
            bool ok = true;
            T::VisitMembers(value, [&](const char* name, auto&& member) {
                if (ok) ok = ReadMember(element, name, member);
            });
            return ok;
        }
    }

    template <class M> static bool ReadMember(pugi::xml_node parent, const char* name, M& member)
    {
        if constexpr (members::IsFlatList<std::remove_const_t<M>>) {
            using List = std::remove_reference_t<decltype(member.items)>;
            List entries;
            for (pugi::xml_node child : parent.children(name)) {
                typename List::value_type entry {};
                if (!ReadContent(child, entry)) return false;
                entries.push_back(std::move(entry));
            }
            if (!entries.empty()) member.items = std::move(entries);
            return true;
        } else if constexpr (members::IsOptional<M>) {
            pugi::xml_node element = LastChild(parent, name);
            if (!element) return true;
            typename M::value_type v {};
            if (!ReadContent(element, v)) return false;
            member = std::move(v);
            return true;
        } else {
            // A member written twice takes its last value, as reading in order would.
            pugi::xml_node element = LastChild(parent, name);
            return !element || ReadContent(element, member);
        }
    }

    static pugi::xml_node LastChild(pugi::xml_node parent, const char* name);
};

} // namespace lumorisle
