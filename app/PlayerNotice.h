// A notice card over every screen: a short message, a link the player can copy, or a lasting warning.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
class Text;
class Button;
} // namespace engine

namespace lumorisle {

// Cards stack from the top of the screen, newest first, and stay in front of screens opened after them.
// A tap on a card closes it; a timed card also leaves by itself (real time, so it runs while paused).
class PlayerNotice : public engine::Component, public engine::PointerHandler {
public:
    static constexpr float ShowSeconds = 4; // a plain message
    static constexpr float LinkShowSeconds = 12; // a link: time to read and copy it

    // A message for a few seconds. Returns the card (nullptr when the template is missing).
    static PlayerNotice* Show(const std::string& text);
    // A message with an address the system could not open, and a Copy button that puts it on the clipboard.
    static PlayerNotice* ShowLink(const std::string& text, const std::string& url);
    // A message that stays until Clear(key); showing the same key again only changes its text.
    static PlayerNotice* ShowSticky(const std::string& key, const std::string& text);
    static void Clear(const std::string& key);
    // The cards shown now, topmost first.
    static const std::vector<PlayerNotice*>& Shown() { return shown_; }

    const std::string& Key() const { return key_; }
    const std::string& Message() const;
    const std::string& Url() const { return url_; }
    // What the Copy button does.
    void CopyUrl();
    void Close();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnPointerClick(const engine::PointerEvent&) override { Close(); }

private:
    static PlayerNotice* Create(const std::string& text, const std::string& url, float seconds);
    void Place(int index);

    static inline std::vector<PlayerNotice*> shown_;
    std::string key_;
    std::string url_;
    float seconds_ = 0; // 0: until closed
    float elapsed_ = 0;
    engine::GameObject* panel_ = nullptr;
    engine::Text* message_ = nullptr;
    engine::Text* address_ = nullptr;
    engine::Text* copyCaption_ = nullptr;
    engine::Button* copy_ = nullptr;
};

} // namespace lumorisle
