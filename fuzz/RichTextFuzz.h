// The rich-text fuzz target's body: any text as a label's colour-tagged text, as UTF-8 decoded for
// a text field, and typed into and erased from fields of each content type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/Math.h"
#include "engine/RichText.h"
#include "fuzz/FuzzCheck.h"

namespace lumorisle::fuzz {

namespace richtext {

// Shortest-form UTF-8 of code points up to U+10FFFF, surrogates excluded: text whose decoding and
// encoding must give back the very same bytes.
inline bool IsWellFormedUtf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t extra;
        char32_t cp, least;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, cp = c & 0x1F, least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, cp = c & 0x0F, least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, cp = c & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (i + extra >= s.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

inline std::size_t CharacterCount(const std::string& s) { return engine::DecodeUtf8(s).size(); }

} // namespace richtext

// Bytes of the input set into a field and then typed into it.
inline constexpr std::size_t RichTextTypedBytes = 128;

// Returns 0; throws BrokenPromise when the tag parser or the UTF-8 helpers break a promise.
inline int FuzzRichText(const std::uint8_t* data, std::size_t size)
{
    using namespace richtext;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const engine::Color base {0.25f, 0.5f, 0.75f, 1};

    // Colour tags.
    const auto segments = engine::RichText::Parse(text, base);
    std::string joined;
    for (const auto& segment : segments) {
        Expect(!segment.text.empty(), "no run is empty");
        joined += segment.text;
    }
    Expect(joined.size() <= text.size(), "parsing only takes tags away");
    Expect(engine::RichText::Strip(text) == joined, "the stripped text is the runs' text");
    if (text.find('<') == std::string::npos)
        Expect(text.empty() ? segments.empty()
                            : segments.size() == 1 && segments[0].text == text && segments[0].color == base,
               "text without tags is one run in the base colour");

    // UTF-8.
    const std::u32string chars = engine::DecodeUtf8(text);
    Expect(chars.size() <= text.size(), "no byte decodes to more than one character");
    const std::string encoded = engine::EncodeUtf8(chars);
    Expect(engine::DecodeUtf8(encoded) == chars, "encoding then decoding gives the characters back");
    if (IsWellFormedUtf8(text)) Expect(encoded == text, "well-formed UTF-8 decodes and encodes to itself");

    // Typing into a field: the limit counts characters, erasing takes them all away again.
    const int limit = static_cast<int>(size % 5) * 3; // 0: no limit
    const auto type = static_cast<engine::InputField::ContentType>(
        size == 0 ? 0 : data[0] % (static_cast<int>(engine::InputField::ContentType::Custom) + 1));
    engine::GameObject go("Field");
    auto* field = go.AddComponent<engine::InputField>();
    field->contentType = type;
    field->characterLimit = limit;
    // Typing and erasing re-read the field per character; what a player types or pastes is short.
    const std::string entered = text.substr(0, RichTextTypedBytes);
    field->SetText(entered);
    const std::size_t set = CharacterCount(field->text());
    Expect(limit == 0 || set <= static_cast<std::size_t>(limit), "SetText keeps the character limit");
    Expect(field->caretPosition() == static_cast<int>(set), "SetText puts the caret at the end");
    field->TypeText(entered);
    const std::size_t typed = CharacterCount(field->text());
    Expect(limit == 0 || typed <= static_cast<std::size_t>(limit), "typing keeps the character limit");
    Expect(typed >= set && field->caretPosition() == static_cast<int>(typed), "typing adds at the caret");
    for (std::size_t i = 0; i < typed; ++i) field->Backspace();
    Expect(field->text().empty() && field->caretPosition() == 0, "erasing every character empties the field");
    return 0;
}

} // namespace lumorisle::fuzz
