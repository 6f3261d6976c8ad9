// The card form's fields: what each mode lets through, card number grouping, expiry formatting and the
// checks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "payments/CreditCard.h"
#include "payments/NoticeInputField.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/MemoryPreferenceStore.h"
#include "state/StateServices.h"

namespace lumorisle {
namespace {

// A field object as the card form's asset lays it out: the field, its label, title and notice panel.
struct Field {
    // Declared before notice, so it is destroyed after it: notice is built on this object and
    // points into its tree.
    engine::GameObject root { "InputField_Test" };
    std::unique_ptr<NoticeInputField> notice;

    explicit Field(NIFType mode)
    {
        root.AddChild("Text")->AddComponent<engine::Text>();
        root.AddChild("Title")->AddComponent<engine::Text>();
        engine::GameObject* panel = root.AddChild("Notice");
        panel->AddChild("Text")->AddComponent<engine::Text>();
        panel->AddChild("R");
        panel->AddChild("W");
        root.AddComponent<engine::InputField>();
        // Built last, when the label, title, panel and input field are all in place, because it is
        // handed only the root to work from.
        notice = std::make_unique<NoticeInputField>(&root, "Card Number", mode);
        // Keeps a notice on screen while the text changes, so a test can still read it after
        // typing.
        notice->InputClearNotice = false;
    }
    engine::InputField& Input() { return *notice->inputField; }
    // Types one character at a time, as the player does.
    std::string Type(const std::string& text)
    {
        // Filtering and formatting react to each change, so the text goes in one character at a
        // time. Calling Type again continues after the text already there.
        for (char c : text) Input().TypeText(std::string(1, c));
        return Input().text();
    }
};

TEST(CardFieldTest, ModesLetThroughOnlyTheirCharacters)
{
    struct Case {
        NIFType mode;
        std::string typed;
        std::string kept;
    };
    // Besides dropping characters, some modes change them: Email lowers A to a and InviteCode
    // raises ab to AB. Cash keeps one leading $ and one dot, so "$1.2.3$4" becomes "$1.234", while
    // CashNoMark drops the $ as well. Null and Password keep their samples whole.
    const std::vector<Case> cases = {
        { NIFType::Email, "Ab.9@_-x!# ", "ab.9@_-x" },
        { NIFType::CardNumber, "12 a-3/", "123" }, // a typed space is regrouped away
        { NIFType::CVC, "1a2.3", "123" },
        { NIFType::EnName, "Jo-hn 2Ann", "JohnAnn" },
        { NIFType::Cash, "$1.2.3$4", "$1.234" },
        { NIFType::CashNoMark, "$1.2.3", "1.23" },
        { NIFType::Numbers, "1-2+3", "123" },
        { NIFType::InviteCode, "ab-C1", "ABC1" },
        { NIFType::PhoneNumber, "+1 (555)", "+1555" },
        { NIFType::ZipCode, "ab 12-", "ab12" },
        { NIFType::CountryCode, "us 1", "us" },
        { NIFType::State, "New York1", "New York" },
        { NIFType::City, "San-Jose", "SanJose" },
        { NIFType::Null, "a-1 !", "a-1 !" },
        { NIFType::Password, "p@ss w", "p@ss w" },
    };
    // Each case needs a new field, since Type adds to the existing text.
    for (const Case& c : cases) {
        Field field(c.mode);
        EXPECT_EQ(field.Type(c.typed), c.kept) << "mode " << static_cast<int>(c.mode);
    }
}

TEST(CardFieldTest, UsZipCodesAreWholeNumbersOfFiveDigits)
{
    Field field(NIFType::ZipCodeUS);
    // The letter is dropped first, which leaves 1234567, and the digits after the fifth are
    // refused.
    EXPECT_EQ(field.Type("12a34567"), "12345");
}

TEST(CardFieldTest, CardNumberIsGroupedInFoursWhileTyping)
{
    Field field(NIFType::CardNumber);
    // The space comes as soon as a group of four is full, not when the next digit arrives.
    EXPECT_EQ(field.Type("4111"), "4111 ");
    EXPECT_EQ(field.Type("11"), "4111 11");
    EXPECT_EQ(field.Type("1111111111"), "4111 1111 1111 1111 ");
    // Sixteen digits and four spaces make 20 characters. The caret has to move past the inserted
    // spaces, or the next digit would land inside the number.
    EXPECT_EQ(field.Input().caretPosition(), 20);
    // The spaces exist only in the shown text; ToCardNumber gives the bare digits.
    EXPECT_EQ(field.notice->ToCardNumber(), "4111111111111111");
    EXPECT_TRUE(field.notice->CheckCardNumber(true));
    EXPECT_TRUE(field.notice->noticePanel->IsRight());
}

TEST(CardFieldTest, DeletingNeverRegroups)
{
    Field field(NIFType::CardNumber);
    field.Type("41111");
    ASSERT_EQ(field.Input().text(), "4111 1");
    field.Input().Backspace();
    field.Input().Backspace();
    // The two deletions took the 1 and then the space. If deleting regrouped the text, the space
    // would return at once after 4111 and the player could never get past it.
    EXPECT_EQ(field.Input().text(), "4111");
    // Typing groups again, so the missing space is put back before the 2.
    EXPECT_EQ(field.Type("2"), "4111 2");
}

TEST(CardFieldTest, CardNumberCheckNeedsFourteenDigitsAndTheLuhnSum)
{
    struct Case {
        std::string number;
        bool passes;
    };
    // The Luhn sum must be a multiple of ten. For 4111111111111111 the untouched digits give 8 and
    // the doubled ones 22, 30 in all; a last digit of 2 makes it 31. Numbers of fourteen, fifteen
    // and sixteen digits pass, so the length is not fixed.
    const std::vector<Case> cases = {
        { "4111111111111111", true },
        { "4111111111111112", false }, // last digit changed by one
        { "5555555555554444", true },
        { "378282246310005", true }, // fifteen digits
        { "30569309025904", true }, // fourteen digits
        { "4111111111117", false }, // Luhn-valid but only thirteen digits
        { "", false },
    };
    for (const Case& c : cases) {
        Field field(NIFType::CardNumber);
        field.Type(c.number);
        // The argument only decides whether a pass is shown. A failure puts up its message even
        // with false.
        EXPECT_EQ(field.notice->CheckCardNumber(false), c.passes) << c.number;
        if (!c.passes) {
            EXPECT_TRUE(field.notice->noticePanel->IsWrong());
            EXPECT_EQ(field.notice->noticePanel->Message(), "Please enter the correct credit card number");
        } else {
            EXPECT_FALSE(field.notice->noticePanel->Shown()) << "showR false leaves the notice hidden";
        }
    }
}

TEST(CardFieldTest, LuhnDoublesEverySecondDigitFromTheRight)
{
    // The digits add up to 70. With the last digit 0 instead of 3, as on the next line, the sum is
    // 67.
    EXPECT_TRUE(CreditCard::IsLuhnValid("79927398713"));
    EXPECT_FALSE(CreditCard::IsLuhnValid("79927398710"));
    EXPECT_TRUE(CreditCard::IsLuhnValid("0"));
    EXPECT_TRUE(CreditCard::IsLuhnValid("18")); // 1 doubled is 2; 2 + 8 = 10
    EXPECT_TRUE(CreditCard::IsLuhnValid("59")); // 5 doubled is 10, less 9 is 1; 1 + 9 = 10
    // No digits give a sum of 0, which counts as valid, so CheckCardNumber has to refuse an empty
    // number by itself.
    EXPECT_TRUE(CreditCard::IsLuhnValid(""));
    // Spaces are not skipped here, so the number must be passed without its grouping.
    EXPECT_FALSE(CreditCard::IsLuhnValid("4111 1111 1111 1111"));
}

TEST(CardFieldTest, ExpiryDateFormatsAsTheMonthIsTyped)
{
    struct Case {
        std::string typed;
        std::string shown;
    };
    // A first digit that can only be a whole month is completed at once: 5 becomes "05/". A 1 has
    // to wait, as 10, 11 or 12 may follow, and a typed slash ends that wait and gives "01/". A
    // slash after a lone 0 or in an empty field is dropped.
    const std::vector<Case> cases = {
        { "5", "05/" },
        { "13", "1" }, // no thirteenth month
        { "12", "12/" },
        { "1228", "12/28" },
        { "1/", "01/" },
        { "0/", "0" },
        { "/", "" },
        { "00", "0" }, // no month 0 either
        { "09", "09/" },
        { "122028", "12/2028" },
        { "12/28", "12/28" }, // the player's own slash after the one put in
        { "5/28", "05/28" },
    };
    for (const Case& c : cases) {
        Field field(NIFType::CreditDate);
        EXPECT_EQ(field.Type(c.typed), c.shown) << "typed " << c.typed;
    }
}

TEST(CardFieldTest, ExpiryCheckNeedsAMonthAndAYearNotPast)
{
    struct Case {
        std::string date;
        // Empty when the date is accepted.
        std::string error;
    };
    const std::string wrongDate = "Please enter the correct credit card date";
    const std::string digits = "Please enter 2 or 4 digit year";
    const std::string wrongYear = "Please enter the correct year";
    // Checked in June 2025.
    const std::vector<Case> cases = {
        { "12/25", "" },
        { "12/2025", "" },
        { "06/25", "" }, // good to the end of its month
        { "05/25", wrongDate }, // ran out last month
        { "12/24", wrongYear },
        { "12/202", digits },
        { "12/2", digits },
        { "1225", wrongDate },
        { "12/", wrongDate },
        { "01/2100", wrongYear },
        { "12/99", "" }, // 2099
        { "13/26", wrongDate },
        { "00/26", wrongDate },
        { "32/26", wrongDate },
        { "1/2/6", wrongDate },
    };
    // Year and month are passed in, so this check needs no device clock.
    for (const Case& c : cases) EXPECT_EQ(NoticeInputField::DateError(c.date, 2025, 6), c.error) << c.date;
}

TEST(CardFieldTest, ChecksShowTheirMessages)
{
    platform::MemoryPreferenceStore store;
    platform::HeadlessDevice device; // 2024-01-01, UTC
    // Local time decides the current month. In a zone behind UTC it could still be December 2023,
    // and 12/23 would then pass.
    device.SetUtcOffset(std::chrono::seconds(0));
    // The date check takes today from these services, so they must be installed before the loop,
    // and store and device must outlive their use.
    StateServices::Install(store, device);
    struct Case {
        NIFType mode;
        std::string text;
        // The checks share one signature, so a member pointer lets a single table run them all.
        bool (NoticeInputField::*check)(bool);
        std::string message; // "" when it passes
    };
    const std::vector<Case> cases = {
        { NIFType::CreditDate, "12/23", &NoticeInputField::CheckDateLen7, "Please enter the correct year" },
        { NIFType::CreditDate, "12/28", &NoticeInputField::CheckDateLen7, "" },
        { NIFType::CVC, "12", &NoticeInputField::CheckCVC, "Please enter the correct credit card CVC" },
        { NIFType::CVC, "123", &NoticeInputField::CheckCVC, "" },
        { NIFType::EnName, "", &NoticeInputField::CheckFirstName, "Please enter the correct First Name" },
        { NIFType::EnName, "Ann", &NoticeInputField::CheckFirstName, "" },
        { NIFType::EnName, "", &NoticeInputField::CheckLastName, "Please enter the correct Last Name" },
        { NIFType::Email, "ann@mail.co", &NoticeInputField::CheckEmail, "" },
        { NIFType::Email, "ann@mail", &NoticeInputField::CheckEmail, "Email format is not correct" },
    };
    for (const Case& c : cases) {
        Field field(c.mode);
        field.Input().SetText(c.text);
        // The parentheses are needed because a call binds tighter than .* does. Passing true also
        // shows a pass, so each row ends with exactly one of the two marks.
        bool passed = ((*field.notice).*c.check)(true);
        EXPECT_EQ(passed, c.message.empty()) << c.text;
        EXPECT_EQ(field.notice->noticePanel->IsWrong(), !passed) << c.text;
        EXPECT_EQ(field.notice->noticePanel->IsRight(), passed) << c.text;
        EXPECT_EQ(field.notice->noticePanel->Message(), c.message) << c.text;
    }
    // Comes before device and store go out of scope, so the services do not outlast them.
    StateServices::Uninstall();
}

TEST(CardFieldTest, EmailIsTypedInLowerCase)
{
    Field field(NIFType::Email);
    EXPECT_EQ(field.Type("Ann.Lee@Mail.COM"), "ann.lee@mail.com");
    EXPECT_TRUE(field.notice->CheckEmail(true));
}

TEST(CardFieldTest, ChangesHideTheNoticeOnlyWhenAsked)
{
    Field field(NIFType::CVC);
    // The field is still empty, so this check fails and puts up the notice that the rest of the
    // test watches.
    field.notice->CheckCVC(true);
    ASSERT_TRUE(field.notice->noticePanel->IsWrong());
    field.Type("1");
    EXPECT_TRUE(field.notice->noticePanel->Shown()) << "the card form keeps the notice while typing";
    // The flag is looked at on each change, so it takes effect with the next typed character.
    field.notice->InputClearNotice = true;
    field.Type("2");
    EXPECT_FALSE(field.notice->noticePanel->Shown());
}

} // namespace
} // namespace lumorisle
