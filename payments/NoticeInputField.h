// A text field that filters what is typed by its mode, formats card numbers and dates, and shows a
// right or wrong mark with a message under itself.
#pragma once

#include <optional>
#include <string>

#include "payments/NIFType.h"

namespace engine {
class GameObject;
class InputField;
class Text;
} // namespace engine

namespace lumorisle {

class NoticeInputField {
public:
    // The child "Notice": its text "Text", the right mark "R" and the wrong mark "W".
    class NoticePanel {
    public:
        explicit NoticePanel(engine::GameObject* notice);
        void Clear();
        void SetR(const std::string& text);
        void SetW(const std::string& text);
        // Hidden, right or wrong; and the message shown.
        bool Shown() const;
        bool IsRight() const;
        bool IsWrong() const;
        std::string Message() const;

    private:
        engine::GameObject* gameObject_;
        engine::Text* text_ = nullptr;
        engine::GameObject* r_ = nullptr;
        engine::GameObject* w_ = nullptr;
    };

    // field: the field's own object (an engine::InputField on it). A non-empty title goes to its child
    // "Title" (a text). The object must outlive this wrapper.
    NoticeInputField(engine::GameObject* field, const std::string& title, NIFType mode);
    NoticeInputField(const NoticeInputField&) = delete;
    NoticeInputField& operator=(const NoticeInputField&) = delete;
    ~NoticeInputField();

    engine::GameObject* gameObject = nullptr;
    engine::InputField* inputField = nullptr;
    std::optional<NoticePanel> noticePanel;
    NIFType Mode = NIFType::Null;
    int lastLength = 0;
    bool AlwaysCheckError = false;
    // When true every change of the text hides the notice.
    bool InputClearNotice = true;
    std::string temp_value;

    // Takes over the field: listens to its changes, builds and hides the notice, installs the mode.
    void Init(NIFType mode);
    // Replaces the field's character filter with the one of Mode.
    void InitMode();
    // Hides the notice when InputClearNotice, then formats dates and card numbers.
    void OnValueChanged(const std::string& text);

    // Each returns true when the text passes; then the right mark (without text) is shown only when
    // showR. On failure the wrong mark and the message are shown whatever showR is.
    bool CheckCardNumber(bool showR);
    bool CheckDateLen7(bool showR);
    bool CheckCVC(bool showR);
    bool CheckFirstName(bool showR);
    bool CheckLastName(bool showR);
    bool CheckEmail(bool showR);

    // The text without spaces.
    std::string ToCardNumber() const;
    std::string Text() const;

    // The character typed after text in mode: the character to insert (perhaps changed), or 0.
    static char32_t Filter(NIFType mode, const std::string& text, char32_t added);
    // The expiry check on its own: "" when date passes in the month (year, month), else the message.
    static std::string DateError(const std::string& date, int year, int month);

private:
    bool Pass(bool showR);
    bool Fail(const std::string& message);
    void FormatCardNumber(const std::string& text);
    void FormatDate(const std::string& text);
    void SetFieldText(const std::string& text);
    bool formatting_ = false;
    int listener_ = 0;
};

} // namespace lumorisle
