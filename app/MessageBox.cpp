// The message panel: made from the "MessageBox" template, timed on real time.
#include "app/MessageBox.h"

#include "app/NoticeLog.h"
#include "app/PrefabManager.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Time.h"

namespace lumorisle {

// Show builds a panel from a template, sets its size, colours and text, records the message and
// moves the object in front of its siblings. Awake looks up the parts that Show fills in, so it
// has to run before Show reaches them; a part that was not found stays null and is skipped. From
// then on Update adds up unscaled time and destroys the object when its duration is reached.
MessageBox* MessageBox::Show(const std::string& message)
{
    return Show(message, 480, 320, DefaultBackgroudColor, engine::Color::White(), 48, 3);
}

MessageBox* MessageBox::Show(const std::string& message, float width, float height, engine::Color backgroundColor,
                             engine::Color color, int fontSize, float duration)
{
    engine::GameObject* go = PrefabManager::Instantiate("MessageBox");
    if (!go) return nullptr;
    auto* box = go->GetComponentInChildren<MessageBox>(true);
    if (!box) {
        go->Destroy();
        return nullptr;
    }
    if (box->RectTransform) box->RectTransform->SetSize({width, height});
    if (box->Background) box->Background->SetColor(backgroundColor);
    if (box->Message) {
        box->Message->SetFontSize(fontSize);
        box->Message->SetText(message);
        box->Message->SetColor(color);
        // The text area is 24 units smaller each way than the panel: 480 × 320 leaves 456 × 296.
        if (box->RectTransform) box->Message->gameObject()->SetSize({width - 24, height - 24});
    }
    box->_duration = duration;
    NoticeLog::Record(message);
    go->SetAsLastSibling();
    return box;
}

void MessageBox::Awake()
{
    RectTransform = gameObject()->Find("Panel");
    if (RectTransform) {
        Background = RectTransform->GetComponent<engine::Image>();
        if (engine::GameObject* t = RectTransform->Find("Message")) Message = t->GetComponent<engine::Text>();
    }
}

void MessageBox::Update()
{
    _elpsed += engine::Time::UnscaledDeltaTime();
    // With a duration of zero the box goes on its first Update.
    if (_elpsed >= _duration) gameObject()->Destroy();
}

} // namespace lumorisle
