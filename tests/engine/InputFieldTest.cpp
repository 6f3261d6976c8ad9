// Text fields: content types, the per-character validator, the limit and erasing.
#include <gtest/gtest.h>

#include "HeadlessFixture.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/Text.h"

using namespace engine;

TEST(InputField, FiltersLimitsAndReportsChanges)
{
    struct Case {
        InputField::ContentType type;
        int limit;
        std::string typed, expected;
    } cases[] = {
        { InputField::ContentType::IntegerNumber, 0, "-12a-3", "-123" },
        { InputField::ContentType::DecimalNumber, 0, "1.2.3", "1.23" },
        { InputField::ContentType::Pin, 4, "12345", "1234" },
        { InputField::ContentType::Alphanumeric, 0, "ab-c 9", "abc9" },
        { InputField::ContentType::Standard, 3, "héllo", "hél" }, // the limit counts characters, not bytes
    };
    for (auto& c : cases) {
        GameObject go("Field");
        auto* f = go.AddComponent<InputField>();
        f->contentType = c.type;
        f->characterLimit = c.limit;
        f->TypeText(c.typed);
        EXPECT_EQ(f->text(), c.expected) << c.typed;
    }
}

TEST(InputField, ValidatorSeesCaretAndCanReplaceOrRefuse)
{
    GameObject go("Card");
    auto* f = go.AddComponent<InputField>();
    std::vector<int> positions;
    f->onValidateInput = [&](const std::string&, int index, char32_t c) -> char32_t {
        positions.push_back(index);
        if (c == 'x') return 0;
        return c == 'a' ? U'A' : c;
    };
    std::vector<std::string> changes;
    f->onValueChanged.AddListener([&](const std::string& v) { changes.push_back(v); });
    f->TypeText("axb");
    EXPECT_EQ(f->text(), "Ab");
    EXPECT_EQ(positions, (std::vector<int> { 0, 1, 1 }));
    EXPECT_EQ(changes, (std::vector<std::string> { "A", "Ab" }));
    f->Backspace();
    EXPECT_EQ(f->text(), "A");
    f->SetCaretPosition(0);
    f->Backspace(); // nothing before the caret
    EXPECT_EQ(f->text(), "A");
}

TEST(Utf8, IllFormedSequencesAreDroppedWithoutSwallowingWhatFollows)
{
    struct Case {
        std::string bytes;
        std::u32string expected;
    } cases[] = {
        { "h\xC3\xA9!", U"h\u00E9!" },
        { "\xC3"
          "A",
            U"A" }, // a lead byte without its continuation
        { "\xE2\x82", U"" }, // cut off at the end
        { "\xC0\xAF", U"" }, // an overlong '/'
        { "\xED\xA0\x80x", U"x" }, // a surrogate
        { "\xF4\x90\x80\x80", U"" }, // past U+10FFFF
        { "\x80\xBF"
          "ok",
            U"ok" }, // stray continuation bytes
        { "\xF0\x9F\x92\x8E", U"\U0001F48E" }, // a gem
    };
    for (auto& c : cases) EXPECT_EQ(engine::DecodeUtf8(c.bytes), c.expected) << c.bytes;
}

// The caret is drawn after the characters before it, also when the field's own formatting rewrote the text
// (a card number grouped in fours used to leave the caret where the field's centre was).
class InputFieldCaret : public lumorisle::testing::EngineTest {
protected:
    InputField* MakeField()
    {
        GameObject* field = Screen("Card")->AddChild("Field");
        field->SetSize({ 356, 44 });
        GameObject* label = field->AddChild("Text");
        label->SetSize({ 356, 44 });
        auto* text = label->AddComponent<Text>();
        text->alignment = TextAnchor::MiddleLeft;
        text->SetFontSize(22);
        field->AddChild("Caret")->SetSize({ 3, 30 });
        auto* f = field->AddComponent<InputField>();
        f->textComponent = text;
        return f;
    }
    float CaretX(InputField* f)
    {
        f->Update();
        return f->gameObject()->Find("Caret")->LocalPosition().x;
    }
    float After(const std::string& s) { return -178 + engine_->TextMeasure().MeasureCanvas(s, 22) + 1; }
};

TEST_F(InputFieldCaret, FollowsTypingMovesAndFormatting)
{
    InputField* f = MakeField();
    f->TypeText("4111");
    EXPECT_FLOAT_EQ(CaretX(f), After("4111"));
    f->SetCaretPosition(1);
    EXPECT_FLOAT_EQ(CaretX(f), After("4"));
    // A formatter that groups digits and puts the caret at the end, as the card number field does.
    f->SetText("");
    size_t last = 0;
    f->onValueChanged.AddListener([f, &last](const std::string& t) {
        const bool grew = t.size() > last;
        last = t.size();
        if (grew && t.size() == 4) {
            f->SetText(t + " ");
            f->SetCaretPosition(5);
        }
    });
    f->TypeText("4111");
    EXPECT_FLOAT_EQ(CaretX(f), After("4111 "));
    f->Backspace();
    EXPECT_EQ(f->text(), "4111");
    EXPECT_FLOAT_EQ(CaretX(f), After("4111"));
}
