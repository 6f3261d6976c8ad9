// Text entry: filters, limits, caret and the focused field.
#include "engine/InputField.h"

#include <algorithm>
#include <map>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Time.h"

namespace engine {

// Holds the typed text as UTF-8 and decodes it to code points for each edit, so the caret and the
// character limit count code points, not bytes. An edit changes text_ and the caret, then calls
// Refresh to update the labels, and only then tells listeners. One shared pointer names the
// focused field, and Refresh reads it to choose between placeholder and caret. Update repeats
// Refresh, which keeps the caret blinking.
std::u32string DecodeUtf8(const std::string& s)
{
    // Ill-formed sequences (stray or missing continuation bytes, overlong forms, surrogates, values
    // past U+10FFFF) are dropped one byte at a time, so what follows them still reads.
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = s[i];
        char32_t cp;
        int extra;
        // The smallest value that needs this many bytes; anything below it is an overlong form. C0
        // 80, for example, decodes to 0, which is under 0x80, and is dropped.
        char32_t minimum;
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        // The top bits of the lead byte give the length: 110 means one more byte, 1110 two and
        // 11110 three.
        if ((c >> 5) == 6) {
            cp = c & 0x1F;
            extra = 1;
            minimum = 0x80;
        } else if ((c >> 4) == 14) {
            cp = c & 0x0F;
            extra = 2;
            minimum = 0x800;
        } else if ((c >> 3) == 30) {
            cp = c & 0x07;
            extra = 3;
            minimum = 0x10000;
        } else {
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; ok && k <= extra; ++k) {
            // The length check comes first, so a sequence cut off at the end of the text is never
            // read past its end.
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        if (!ok || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Does not check its input: a surrogate or a value past U+10FFFF gives bytes that DecodeUtf8 would
// drop again.
std::string EncodeUtf8(char32_t c)
{
    std::string out;
    if (c < 0x80)
        out += static_cast<char>(c);
    else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string EncodeUtf8(const std::u32string& s)
{
    std::string out;
    for (char32_t c : s) out += EncodeUtf8(c);
    return out;
}

// An unknown name falls back to Standard instead of failing.
InputField::ContentType InputField::ParseContentType(const std::string& name)
{
    static const std::map<std::string, ContentType> names = {
        { "Standard", ContentType::Standard },
        { "Autocorrected", ContentType::Autocorrected },
        { "IntegerNumber", ContentType::IntegerNumber },
        { "DecimalNumber", ContentType::DecimalNumber },
        { "Alphanumeric", ContentType::Alphanumeric },
        { "Name", ContentType::Name },
        { "EmailAddress", ContentType::EmailAddress },
        { "Password", ContentType::Password },
        { "Pin", ContentType::Pin },
        { "Custom", ContentType::Custom },
    };
    auto it = names.find(name);
    return it == names.end() ? ContentType::Standard : it->second;
}

InputField* InputField::Focused()
{
    return focused_;
}

// Labels that were set beforehand are kept; the others are looked up by name among the direct
// children. Clone relies on this, as it copies no label pointers.
void InputField::Awake()
{
    if (!textComponent)
        if (GameObject* t = gameObject()->Find("Text")) textComponent = t->GetComponent<Text>();
    if (!placeholder)
        if (GameObject* p = gameObject()->Find("Placeholder")) placeholder = p->GetComponent<Text>();
    Refresh();
}

void InputField::OnDestroy()
{
    // Otherwise Focused would go on returning a field that is about to be freed.
    if (focused_ == this) focused_ = nullptr;
}

// Cuts to the limit but does not apply the content type or onValidateInput. The round trip through
// code points also drops ill-formed bytes. The caret goes to the end even when the text is
// unchanged, though listeners hear only of real changes.
void InputField::SetText(const std::string& text)
{
    std::u32string chars = DecodeUtf8(text);
    if (characterLimit > 0 && static_cast<int>(chars.size()) > characterLimit) chars.resize(characterLimit);
    std::string value = EncodeUtf8(chars);
    caret_ = static_cast<int>(chars.size());
    if (value == text_) {
        Refresh();
        return;
    }
    text_ = value;
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::SetCaretPosition(int position)
{
    int length = static_cast<int>(DecodeUtf8(text_).size());
    caret_ = position < 0 ? 0 : (position > length ? length : position);
}

void InputField::ActivateInputField()
{
    focused_ = this;
}

void InputField::DeactivateInputField()
{
    if (focused_ != this) return;
    // Cleared before Refresh, so that the caret hides and an empty field shows its placeholder
    // again.
    focused_ = nullptr;
    Refresh();
    onEndEdit.Invoke(text_);
}

// Judges one character for insertion at index. A minus sign passes only at the front and only
// once, and a decimal point only once, so "-" or "." alone can still stand as text.
bool InputField::PassesContentType(char32_t c, int index) const
{
    auto digit = c >= '0' && c <= '9';
    auto letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    switch (contentType) {
    case ContentType::IntegerNumber:
        return digit || (c == '-' && index == 0 && text_.find('-') == std::string::npos);
    case ContentType::DecimalNumber:
        return digit || (c == '-' && index == 0 && text_.find('-') == std::string::npos)
            || (c == '.' && text_.find('.') == std::string::npos);
    case ContentType::Pin:
        return digit;
    case ContentType::Alphanumeric:
        return digit || letter;
    case ContentType::Name:
        // Every code point past ASCII passes, which lets accented and non-Latin names through
        // without a letter table.
        return letter || c == ' ' || c == '\'' || c == '-' || c > 127;
    case ContentType::EmailAddress:
        return digit || letter || std::u32string(U"@.!#$%&'*+-/=?^_`{|}~").find(c) != std::u32string::npos;
    // Covers the remaining types, Password among them: control characters are refused, and so are
    // line breaks and tabs.
    default:
        return c >= 32 && c != 127;
    }
}

void InputField::TypeText(const std::string& utf8)
{
    for (char32_t c : DecodeUtf8(utf8)) {
        // Decoded anew for each character, because a listener called in the previous round may
        // have changed the text.
        std::u32string chars = DecodeUtf8(text_);
        if (characterLimit > 0 && static_cast<int>(chars.size()) >= characterLimit) break;
        if (!PassesContentType(c, caret_)) continue;
        // The callback may replace the character or refuse it by returning 0; its replacement is
        // not checked against the content type again.
        if (onValidateInput) {
            c = onValidateInput(text_, caret_, c);
            if (c == 0) continue;
        }
        // The min keeps the insertion point inside the text if the caret lies beyond its end.
        chars.insert(chars.begin() + std::min<size_t>(caret_, chars.size()), c);
        text_ = EncodeUtf8(chars);
        ++caret_;
        Refresh();
        onValueChanged.Invoke(text_);
    }
}

// Removes the whole code point before the caret, however many bytes it takes; at the start of the
// text nothing happens and no listener is called.
void InputField::Backspace()
{
    std::u32string chars = DecodeUtf8(text_);
    if (caret_ <= 0 || chars.empty()) return;
    chars.erase(chars.begin() + (caret_ - 1));
    --caret_;
    text_ = EncodeUtf8(chars);
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEvent&)
{
    ActivateInputField();
}

void InputField::Refresh()
{
    std::string shown = text_;
    if (contentType == ContentType::Password || contentType == ContentType::Pin)
        shown = std::string(DecodeUtf8(text_).size(), '*');
    if (textComponent) textComponent->SetText(shown);
    if (placeholder) placeholder->gameObject()->SetActive(text_.empty() && !isFocused());
    // The caret is a picture of its own, so the label's content stays what was typed.
    if (GameObject* caret = gameObject()->Find("Caret")) {
        // Half-second steps: the caret shows from 0 to 0.5 s, hides from 0.5 to 1 s, and so on
        // while the field has focus.
        caret->SetActive(isFocused() && static_cast<long>(Time::RealtimeSinceStartup() * 2) % 2 == 0);
        PlaceCaret(*caret, shown);
    }
}

void InputField::PlaceCaret(GameObject& caret, const std::string& shown) const
{
    // The caret stands after the characters before it, wherever formatting has put them; only left-aligned
    // labels have a fixed start to count from.
    if (!textComponent || textComponent->gameObject()->Parent() != gameObject()) return;
    const TextAnchor a = textComponent->alignment;
    if (a != TextAnchor::UpperLeft && a != TextAnchor::MiddleLeft && a != TextAnchor::LowerLeft) return;
    const Engine* engine = Engine::Instance();
    if (!engine) return;
    std::u32string chars = DecodeUtf8(shown);
    // Keeps only the characters before the caret; their measured width is its distance from the
    // label's left edge.
    chars.resize(std::min<size_t>(chars.size(), static_cast<size_t>(caret_)));
    const float before
        = engine->TextMeasure().MeasureCanvas(EncodeUtf8(chars), float(textComponent->fontSize()));
    const GameObject* label = textComponent->gameObject();
    Vec3 p = caret.LocalPosition();
    // Positions are centres, so half the width leads to the left edge: a label at 0, 200 wide,
    // with 30 of text before the caret gives -100 + 30 + 1 = -69.
    p.x = label->LocalPosition().x - label->Size().x / 2 + before + 1;
    caret.SetLocalPosition(p);
}

void InputField::Update()
{
    Refresh();
}

// Copies the settings and the text only. The label pointers are left out because they lead to the
// template's children; Awake finds the copy's own. Listeners and onValidateInput are not carried
// over, and whoever makes the copy must attach them again.
std::unique_ptr<Component> InputField::Clone() const
{
    auto copy = std::make_unique<InputField>();
    copy->contentType = contentType;
    copy->characterLimit = characterLimit;
    copy->text_ = text_;
    return copy;
}

} // namespace engine
