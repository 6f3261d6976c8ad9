// Stored records as XML documents: writing them in the saved form and reading them back leniently.
#include "state/SerializerHelper.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace lumorisle {

namespace {

// Well-formed UTF-8 without NUL (which XML does not allow), overlong forms or surrogates.
bool IsUtf8(std::string_view s)
{
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c == 0) return false;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The lead byte sets how many continuation bytes follow and min, the smallest code point
        // that needs that length. C0 AF decodes to 0x2F, below min 0x80, so the range check after
        // the loop refuses it as overlong.
        int extra;
        unsigned min;
        unsigned cp;
        if ((c & 0xE0) == 0xC0)
            extra = 1, min = 0x80, cp = c & 0x1F;
        else if ((c & 0xF0) == 0xE0)
            extra = 2, min = 0x800, cp = c & 0x0F;
        else if ((c & 0xF8) == 0xF0)
            extra = 3, min = 0x10000, cp = c & 0x07;
        else
            return false;
        // The sum is the index of the sequence's last byte. E2 82 alone gives 0 + 2 >= 2, so a
        // truncated sequence is refused before the loop reads past the end.
        if (i + static_cast<size_t>(extra) >= s.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            auto d = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

bool IsText(pugi::xml_node node)
{
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

} // namespace

pugi::xml_node SerializerHelper::StartDocument(pugi::xml_document& doc, const char* rootName)
{
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("utf-8");
    return doc.append_child(rootName);
}

std::string SerializerHelper::SaveDocument(const pugi::xml_document& doc)
{
    StringWriter writer;
    doc.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
    // The document ends with the root's end tag, without a line end after it.
    while (!writer.text.empty() && writer.text.back() == '\n') writer.text.pop_back();
    return writer.text;
}

pugi::xml_node SerializerHelper::LoadDocument(pugi::xml_document& doc, std::string_view xml)
{
    // pugixml does not validate UTF-8 itself, so bad bytes are stopped here. Every refusal is a
    // null node, which DeserializeInto turns into false.
    if (xml.empty() || !IsUtf8(xml)) return {};
    // As a fragment, text outside the document element is kept as nodes, so it can be refused.
    pugi::xml_parse_result parsed = doc.load_buffer(
        xml.data(), xml.size(), pugi::parse_default | pugi::parse_fragment, pugi::encoding_utf8);
    if (!parsed) return {};
    pugi::xml_node root;
    // White space between top-level nodes is dropped under parse_default, so only real text or
    // CDATA reaches the IsText refusal.
    for (pugi::xml_node child : doc.children()) {
        if (child.type() == pugi::node_element) {
            if (root) return {}; // a second document element
            root = child;
        } else if (IsText(child)) {
            return {};
        }
    }
    // Still null when there was no element, which fragment parsing does not report as an error.
    // The node is a handle into doc, so doc must outlive it.
    return root;
}

// Text and CDATA pieces are joined in order, so a text piece "a" followed by a CDATA piece "b"
// gives "ab". An element without children gives an empty string, not nothing, which leaves the
// verdict to XmlText::Parse.
std::optional<std::string> SerializerHelper::ElementText(pugi::xml_node element)
{
    std::string text;
    for (pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_element) return std::nullopt;
        if (IsText(child)) text += child.value();
    }
    return text;
}

bool SerializerHelper::OnlyElements(pugi::xml_node element)
{
    for (pugi::xml_node child : element.children())
        if (IsText(child)) return false;
    return true;
}

pugi::xml_node SerializerHelper::LastChild(pugi::xml_node parent, const char* name)
{
    pugi::xml_node found;
    for (pugi::xml_node child : parent.children(name)) found = child;
    return found;
}

bool SerializerHelper::WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::error_code ec;
    // create_directories also returns false for folders that already exist, so ec is what tells a
    // failure.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a late write error such as a full disk shows in the stream
    // state tested next.
    out.close();
    return static_cast<bool>(out);
}

std::optional<std::string> SerializerHelper::ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

} // namespace lumorisle
