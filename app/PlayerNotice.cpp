// Notice cards: made from the "PlayerNotice" template, stacked at the top, kept in front, timed on real time.
#include "app/PlayerNotice.h"

#include <algorithm>

#include "app/NoticeLog.h"
#include "app/PrefabManager.h"
#include "app/Translation.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Time.h"

namespace lumorisle {

namespace {
// Canvas units between the top of the screen and the first card: below the screens' top bars (home,
// lives, coins, pause; about 66 units tall), which stay usable while a card is shown.
constexpr float TopMargin = 76;
constexpr float Gap = 10; // between cards
constexpr float PopSeconds = 0.15f;
const std::string NoText;
} // namespace

PlayerNotice* PlayerNotice::Create(const std::string& text, const std::string& url, float seconds)
{
    engine::GameObject* go = PrefabManager::Instantiate("PlayerNotice");
    if (!go) return nullptr;
    auto* notice = go->GetComponent<PlayerNotice>();
    if (!notice || !notice->panel_ || !notice->message_) {
        go->Destroy();
        return nullptr;
    }
    notice->url_ = url;
    notice->seconds_ = seconds;
    notice->message_->SetText(text);
    const bool link = !url.empty();
    if (notice->address_) {
        notice->address_->gameObject()->SetActive(link);
        notice->address_->SetText(url);
    }
    if (notice->copy_) notice->copy_->gameObject()->SetActive(link);
    // A link card is taller: the message above, the address and the Copy button below.
    if (!link) {
        engine::Vec2 size = notice->panel_->Size();
        notice->panel_->SetSize({ size.x, size.y * 0.62f });
        notice->message_->gameObject()->SetLocalPosition({ 0, 0, 0 });
    }
    shown_.insert(shown_.begin(), notice);
    NoticeLog::Record(link ? text + " " + url : text);
    go->SetAsLastSibling();
    return notice;
}

PlayerNotice* PlayerNotice::Show(const std::string& text)
{
    return Create(text, "", ShowSeconds);
}

PlayerNotice* PlayerNotice::ShowLink(const std::string& text, const std::string& url)
{
    return Create(text, url, LinkShowSeconds);
}

PlayerNotice* PlayerNotice::ShowSticky(const std::string& key, const std::string& text)
{
    for (PlayerNotice* n : shown_) {
        if (n->key_ != key) continue;
        if (n->Message() != text) {
            n->message_->SetText(text);
            NoticeLog::Record(text);
        }
        return n;
    }
    PlayerNotice* notice = Create(text, "", 0);
    if (notice) notice->key_ = key;
    return notice;
}

void PlayerNotice::Clear(const std::string& key)
{
    for (PlayerNotice* n : std::vector<PlayerNotice*>(shown_))
        if (n->key_ == key) n->Close();
}

const std::string& PlayerNotice::Message() const
{
    return message_ ? message_->text() : NoText;
}

void PlayerNotice::CopyUrl()
{
    auto* engine = engine::Engine::Instance();
    if (!engine || !engine->Platform().clipboard || url_.empty()) return;
    engine->Platform().clipboard->SetText(url_);
    if (copyCaption_) copyCaption_->SetText(_("Copied"));
    // Give the player a moment to see that it worked before the card goes.
    seconds_ = std::min(seconds_ == 0 ? LinkShowSeconds : seconds_, elapsed_ + 1.5f);
}

void PlayerNotice::Close()
{
    auto it = std::find(shown_.begin(), shown_.end(), this);
    if (it != shown_.end()) shown_.erase(it);
    if (!gameObject()->IsDestroyed()) gameObject()->Destroy();
}

void PlayerNotice::Awake()
{
    panel_ = gameObject()->Find("Panel");
    if (!panel_) return;
    if (auto* t = panel_->Find("Message")) message_ = t->GetComponent<engine::Text>();
    if (auto* t = panel_->Find("Address")) address_ = t->GetComponent<engine::Text>();
    if (auto* b = panel_->Find("Btn_Copy")) {
        copy_ = b->GetComponent<engine::Button>();
        if (auto* c = b->Find("Tex_Caption")) copyCaption_ = c->GetComponent<engine::Text>();
        if (copy_) copy_->onClick.AddListener([this] { CopyUrl(); });
    }
}

void PlayerNotice::Update()
{
    elapsed_ += engine::Time::UnscaledDeltaTime();
    if (seconds_ > 0 && elapsed_ >= seconds_) {
        Close();
        return;
    }
    // Screens opened after the card would cover it; the card stays in front of them.
    engine::GameObject* parent = gameObject()->Parent();
    if (parent && parent->GetChild(parent->ChildCount() - 1) != gameObject())
        gameObject()->SetAsLastSibling();
    auto it = std::find(shown_.begin(), shown_.end(), this);
    if (it != shown_.end()) Place(static_cast<int>(it - shown_.begin()));
}

void PlayerNotice::Place(int index)
{
    const float canvasTop = gameObject()->Size().y / 2;
    float top = canvasTop - TopMargin;
    for (int i = 0; i < index; ++i) top -= shown_[i]->panel_->Size().y + Gap;
    panel_->SetLocalPosition({ 0, top - panel_->Size().y / 2, 0 });
    // A short pop as the card arrives.
    const float t = std::min(1.0f, elapsed_ / PopSeconds);
    const float s = 0.9f + 0.1f * t;
    panel_->SetLocalScale({ s, s, 1 });
}

void PlayerNotice::OnDestroy()
{
    auto it = std::find(shown_.begin(), shown_.end(), this);
    if (it != shown_.end()) shown_.erase(it);
}

} // namespace lumorisle
