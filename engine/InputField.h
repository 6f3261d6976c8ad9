// A text entry field: typed characters pass the content type's filter and a per-character validator.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class GameObject;
}

namespace engine {

class Text;

class InputField : public Component, public PointerHandler {
public:
    enum class ContentType {
        Standard,
        Autocorrected,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin,
        Custom
    };

    // Parses "IntegerNumber" etc.; Standard for an unknown name.
    static ContentType ParseContentType(const std::string& name);

    const std::string& text() const { return text_; }
    // Sets the content as code does: no filter, but the character limit holds. Raises onValueChanged.
    void SetText(const std::string& text);
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0; // characters (code points); 0 = no limit
    // Called for each typed character with the text, the caret index and the character; returns the
    // character to insert, or 0 to refuse it.
    std::function<char32_t(const std::string& text, int charIndex, char32_t added)> onValidateInput;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    // The label that shows the content and the one shown while it is empty (found by name "Text"
    // and "Placeholder" among the children when not set).
    Text* textComponent = nullptr;
    Text* placeholder = nullptr;

    int caretPosition() const { return caret_; } // in characters
    void SetCaretPosition(int position);
    bool isFocused() const { return Focused() == this; }
    void ActivateInputField();
    void DeactivateInputField();
    static InputField* Focused();

    // One typed character or a run of them (keyboard text), each through the filters.
    void TypeText(const std::string& utf8);
    void Backspace();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnPointerClick(const PointerEvent&) override;
    std::unique_ptr<Component> Clone() const override;

private:
    bool PassesContentType(char32_t c, int index) const;
    void Refresh();
    void PlaceCaret(GameObject& caret, const std::string& shown) const;
    std::string text_;
    int caret_ = 0;
    static inline InputField* focused_ = nullptr;
};

// UTF-8 helpers shared by text fields and labels.
std::u32string DecodeUtf8(const std::string& s);
std::string EncodeUtf8(const std::u32string& s);
std::string EncodeUtf8(char32_t c);

} // namespace engine
