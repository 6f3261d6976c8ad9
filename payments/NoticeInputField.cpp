// Field filters, the card number and date formatting, and the checks of the card form.
#include "payments/NoticeInputField.h"

#include <charconv>

#include <fmt/format.h>

#include "app/Translation.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "payments/CreditCard.h"
#include "payments/HelperFuncs.h"
#include "state/DateTime.h"

namespace lumorisle {

namespace {
// Compares code points directly, so the result does not depend on the locale and digits of other
// scripts are refused.
bool IsDigit(char32_t c)
{
    return c >= '0' && c <= '9';
}
// ASCII only: accented letters are refused, which also applies to the name, city and state modes
// built on it.
bool IsLetter(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A whole number of at most nine digits, or nothing.
std::optional<int> WholeNumber(const std::string& s)
{
    // Nine digits always fit an int. A leading minus is still parsed, so callers check the range
    // of the result themselves.
    if (s.empty() || s.size() > 9) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The end test refuses text that merely starts with a number, such as "1/".
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}
} // namespace

// The notice object itself must exist, since every method uses it unchecked. Its three children
// are optional, and a missing one is simply not updated.
NoticeInputField::NoticePanel::NoticePanel(engine::GameObject* notice)
    : gameObject_(notice)
{
    if (engine::GameObject* t = notice->Find("Text")) text_ = t->GetComponent<engine::Text>();
    r_ = notice->Find("R");
    w_ = notice->Find("W");
}

// Hides the panel only. The marks keep their own active flags and the text stays, so Message still
// returns the last one.
void NoticeInputField::NoticePanel::Clear()
{
    gameObject_->SetActive(false);
}

void NoticeInputField::NoticePanel::SetR(const std::string& text)
{
    gameObject_->SetActive(true);
    if (r_) r_->SetActive(true);
    if (w_) w_->SetActive(false);
    if (text_) text_->SetText(text);
}

void NoticeInputField::NoticePanel::SetW(const std::string& text)
{
    gameObject_->SetActive(true);
    if (r_) r_->SetActive(false);
    if (w_) w_->SetActive(true);
    if (text_) text_->SetText(text);
}

bool NoticeInputField::NoticePanel::Shown() const
{
    return gameObject_->ActiveSelf();
}
bool NoticeInputField::NoticePanel::IsRight() const
{
    // Goes through Shown because the mark's own flag survives Clear; without that a hidden panel
    // would still report its old result.
    return Shown() && r_ && r_->ActiveSelf();
}
bool NoticeInputField::NoticePanel::IsWrong() const
{
    return Shown() && w_ && w_->ActiveSelf();
}
std::string NoticeInputField::NoticePanel::Message() const
{
    return text_ ? text_->text() : "";
}

NoticeInputField::NoticeInputField(engine::GameObject* field, const std::string& title, NIFType mode)
    : gameObject(field)
{
    if (!title.empty())
        if (engine::GameObject* t = field->Find("Title"))
            if (auto* label = t->GetComponent<engine::Text>()) label->SetText(title);
    Init(mode);
}

NoticeInputField::~NoticeInputField()
{
    // The value listener holds a pointer to this object, so it must be removed before the object
    // goes. The input field has to be still alive at this point, as it is used here.
    if (inputField) {
        inputField->onValueChanged.RemoveListener(listener_);
        inputField->onValidateInput = nullptr;
    }
}

void NoticeInputField::Init(NIFType mode)
{
    InputClearNotice = true;
    inputField = gameObject->GetComponent<engine::InputField>();
    if (inputField) {
        // Clears every listener on the field, including those others added, so calling Init again
        // does not handle each change twice. Listeners of other code have to be added after Init.
        inputField->onValueChanged.RemoveAllListeners();
        listener_ = inputField->onValueChanged.AddListener(
            [this](const std::string& text) { OnValueChanged(text); });
    }
    // A field without a "Notice" child ends up with no panel. The checks then still return their
    // result but show nothing.
    noticePanel.reset();
    if (engine::GameObject* notice = gameObject->Find("Notice")) {
        noticePanel.emplace(notice);
        noticePanel->Clear();
    }
    // Must be set before InitMode, which picks the filter from it.
    Mode = mode;
    InitMode();
}

// Returns the character to insert, possibly changed, or 0 for one the mode does not take. It
// depends only on its arguments, so it can be called without a field.
char32_t NoticeInputField::Filter(NIFType mode, const std::string& text, char32_t c)
{
    switch (mode) {
    case NIFType::Null:
    case NIFType::MMDDYYYY:
    case NIFType::Password:
    case NIFType::ZipCodeUS:
        return c;
    case NIFType::Email:
        if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';
        return IsDigit(c) || IsLetter(c) || c == '.' || c == '@' || c == '_' || c == '-' ? c : 0;
    case NIFType::CardNumber:
        return IsDigit(c) || c == ' ' ? c : 0;
    case NIFType::CreditDate:
        return IsDigit(c) || c == '/' ? c : 0;
    case NIFType::EnName:
    case NIFType::CountryCode:
        return IsLetter(c) ? c : 0;
    case NIFType::CVC:
    case NIFType::Numbers:
        return IsDigit(c) ? c : 0;
    case NIFType::Cash:
        if (IsDigit(c)) return c;
        // Looks at what the field already contains: with "$12.5" a further "." or "$" gives 0.
        // Only presence is tested, not position. The cast loses nothing, as both characters are
        // ASCII.
        if ((c == '.' || c == '$') && text.find(static_cast<char>(c)) == std::string::npos) return c;
        return 0;
    case NIFType::CashNoMark:
        if (IsDigit(c)) return c;
        return c == '.' && text.find('.') == std::string::npos ? c : 0;
    case NIFType::InviteCode:
        if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
        return IsDigit(c) || IsLetter(c) ? c : 0;
    case NIFType::PhoneNumber:
        return IsDigit(c) || c == '+' ? c : 0;
    case NIFType::ZipCode:
        return IsDigit(c) || IsLetter(c) ? c : 0;
    case NIFType::State:
    case NIFType::City:
        return IsLetter(c) || c == ' ' ? c : 0;
    }
    return c;
}

void NoticeInputField::InitMode()
{
    if (!inputField) return;
    // Drops the filter of an earlier mode first, because the branches below may return without
    // setting a new one.
    inputField->onValidateInput = nullptr;
    if (Mode == NIFType::ZipCodeUS) {
        inputField->contentType = engine::InputField::ContentType::IntegerNumber;
        inputField->characterLimit = 5;
        return;
    }
    if (Mode == NIFType::Null || Mode == NIFType::MMDDYYYY || Mode == NIFType::Password) return;
    // A local copy lets the filter capture the mode alone and not this object.
    NIFType mode = Mode;
    inputField->onValidateInput
        = [mode](const std::string& text, int, char32_t added) { return Filter(mode, text, added); };
}

std::string NoticeInputField::Text() const
{
    return inputField ? inputField->text() : "";
}

void NoticeInputField::SetFieldText(const std::string& text)
{
    // Setting the text raises the change event again; the flag makes OnValueChanged ignore that
    // round, which would otherwise format its own output. Callers make sure inputField is not
    // null.
    formatting_ = true;
    inputField->SetText(text);
    formatting_ = false;
}

void NoticeInputField::OnValueChanged(const std::string& text)
{
    // Our own formatting changes the text again; that change is already accounted for.
    if (formatting_) return;
    if (InputClearNotice && noticePanel) noticePanel->Clear();
    if (Mode == NIFType::CreditDate)
        FormatDate(text);
    else if (Mode == NIFType::CardNumber)
        FormatCardNumber(text);
}

// Regroups the digits in fours whenever the text has grown. Typing the fourth digit turns "1234"
// into "1234 " and lastLength becomes 5.
void NoticeInputField::FormatCardNumber(const std::string& text)
{
    if (text.empty()) return;
    int length = static_cast<int>(text.size());
    // Shorter text is left alone. Deleting the space of "1234 " gives length 4 against 5;
    // regrouping there would put the space straight back and the player could never delete past
    // it.
    if (length > lastLength && inputField) {
        int oldCaret = inputField->caretPosition();
        temp_value.clear();
        for (char c : text)
            if (c != ' ') temp_value += c;
        std::string grouped;
        for (size_t i = 0; i < temp_value.size(); i += 4) {
            std::string group = temp_value.substr(i, 4);
            grouped += group;
            if (group.size() == 4) grouped += ' ';
        }
        SetFieldText(grouped);
        int newLength = static_cast<int>(inputField->text().size());
        // Shifts the caret by as many characters as the grouping added or removed: at 4 in "1234"
        // it moves to 4 - 4 + 5 = 5, behind the new space.
        inputField->SetCaretPosition(oldCaret - length + newLength);
    }
    lastLength = static_cast<int>(Text().size());
}

// Completes "MM/" while the player types, choosing the step by the length of the text. The results
// are collected in next, so the field is rewritten at most once per change.
void NoticeInputField::FormatDate(const std::string& text)
{
    if (text.empty() || !inputField) return;
    std::string next = text;
    switch (text.size()) {
    // A first digit of 2 to 9 can only be a whole month, so "5" becomes "05/". "0" and "1" wait
    // for a second digit, and a lone "/" is removed.
    case 1:
        if (text == "/")
            next = "";
        else if (text[0] >= '2' && text[0] <= '9')
            next = "0" + text + "/";
        break;
    case 2:
        // A slash after one digit ends the month early: "1/" becomes "01/". "0/" falls back to
        // "0", since there is no month 0.
        if (text[1] == '/') {
            next = text[0] == '0' ? "0" : "0" + text;
        } else if (lastLength == 1) {
            // A previous length of 1 means the second digit was just typed, so "12" becomes "12/".
            // When the slash of "12/" is deleted the previous length is 3, and the slash is not
            // forced back.
            if (auto month = WholeNumber(text)) {
                // Months run from 1 to 12: "13" and "00" lose their second digit.
                next = *month >= 13 || *month == 0 ? text.substr(0, 1) : text + "/";
            }
        }
        break;
    case 3:
        // Restores a slash deleted earlier: "12" followed by 3 gives "123", which becomes "12/3".
        if (text[2] != '/') next = fmt::format("{0}{1}/{2}", text[0], text[1], text[2]);
        break;
    default:
        break;
    }
    // A "/" typed by hand right after the one put in for the player would make "12//28".
    for (std::string::size_type twice; (twice = next.find("//")) != std::string::npos;) next.erase(twice, 1);
    // Text that needs no change is not rewritten, so the caret stays where the player put it.
    // After a rewrite it goes to the end, behind the inserted slash.
    if (next != text) {
        SetFieldText(next);
        inputField->SetCaretPosition(static_cast<int>(next.size()));
    }
    // Measured from the field after the rewrite, not from the text passed in: after "5" it is 3,
    // the length of "05/", which the month step relies on next time.
    lastLength = static_cast<int>(Text().size());
}

// Returns true so that a check can show and report its result in one statement. The right mark
// appears only on request, with an empty message.
bool NoticeInputField::Pass(bool showR)
{
    if (showR && noticePanel) noticePanel->SetR("");
    return true;
}

// Unlike a pass, a failure is shown whatever showR was, because the checks do not hand the flag
// on.
bool NoticeInputField::Fail(const std::string& message)
{
    if (noticePanel) noticePanel->SetW(message);
    return false;
}

std::string NoticeInputField::ToCardNumber() const
{
    std::string number;
    for (char c : Text())
        if (c != ' ') number += c;
    return number;
}

bool NoticeInputField::CheckCardNumber(bool showR)
{
    std::string number = ToCardNumber();
    // The length is tested first, since a short run of digits can satisfy the Luhn sum by chance.
    // The grouping spaces are already gone, so 14 counts digits.
    if (number.size() >= 14 && CreditCard::IsLuhnValid(number)) return Pass(showR);
    return Fail(_("Please enter the correct credit card number"));
}

// Returns "" for a good date and the message to show otherwise. The current year and month are
// passed in, so the result does not depend on the clock: "03/27" is good for March 2027 and wrong
// for April 2027.
std::string NoticeInputField::DateError(const std::string& date, int year, int month)
{
    const std::string wrongDate = _("Please enter the correct credit card date");
    std::string::size_type slash = date.find('/');
    if (date.size() < 4 || slash == std::string::npos) return wrongDate;
    // Lengths 4 and 6 and anything above 7 are put down to the year, as in "12/2" or "12/202".
    // Shorter text or text without a slash has already been answered with the general message.
    if (date.size() != 5 && date.size() != 7) return _("Please enter 2 or 4 digit year");
    // Only "MM/YY" and "MM/YYYY" are dates; a month of 1 to 12 is needed as well.
    if (slash != 2) return wrongDate;
    auto expiryMonth = WholeNumber(date.substr(0, 2));
    if (!expiryMonth || *expiryMonth < 1 || *expiryMonth > 12) return wrongDate;
    auto expiryYear = WholeNumber(date.substr(3));
    if (!expiryYear) return _("Please enter the correct year");
    // Values up to 99 are taken as years of this century, so 27 means 2027. The next test accepts
    // the current year up to 2099.
    int fullYear = *expiryYear <= 99 ? *expiryYear + 2000 : *expiryYear;
    if (fullYear > 2099 || fullYear < year) return _("Please enter the correct year");
    // A card is good to the end of its expiry month.
    if (fullYear == year && *expiryMonth < month) return wrongDate;
    return "";
}

// Accepts the two-digit year form as well as the seven-character one, both judged by DateError
// against the current date.
bool NoticeInputField::CheckDateLen7(bool showR)
{
    DateTime now = DateTime::Now();
    std::string error = DateError(Text(), now.Year(), now.Month());
    if (error.empty()) return Pass(showR);
    return Fail(error);
}

// Tests the length only; that the characters are digits comes from the filter of the CVC mode.
bool NoticeInputField::CheckCVC(bool showR)
{
    if (Text().size() >= 3) return Pass(showR);
    return Fail(_("Please enter the correct credit card CVC"));
}

// Any text that is not empty passes, even a single letter.
bool NoticeInputField::CheckFirstName(bool showR)
{
    if (!Text().empty()) return Pass(showR);
    return Fail(_("Please enter the correct First Name"));
}

bool NoticeInputField::CheckLastName(bool showR)
{
    if (!Text().empty()) return Pass(showR);
    return Fail(_("Please enter the correct Last Name"));
}

bool NoticeInputField::CheckEmail(bool showR)
{
    // The entire text has to match, so an empty field or a trailing space fails.
    if (HelperFuncs::IsEmailString(Text())) return Pass(showR);
    return Fail(_("Email format is not correct"));
}

} // namespace lumorisle
