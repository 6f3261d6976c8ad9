// The language picker's behaviour.
#include "screens/LanguagePickerControllers.h"

#include "app/ConfigModel.h"
#include "app/Language.h"
#include "app/MainController.h"
#include "app/ScreenLookup.h"
#include "app/Translation.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"

namespace lumorisle {

void LanguagePickerControllers::Awake()
{
    BaseSceneController::Awake();
    engine::GameObject* root = gameObject();
    for (const Language::Entry& language : Language::Supported()) {
        // The handler keeps its own copy of the code, as it runs long after this loop has ended.
        std::string code = language.code;
        std::string button = "Btn_Lang_" + code;
        ScreenLookup::Wire(root, button, [this, code] { OnLanguageClick(code); });
        // Each language is named in its own words, whatever the screen's language.
        if (engine::GameObject* go = root->FindDeep(button); go && go->Find("Label"))
            ScreenLookup::SetText(go->Find("Label")->GetComponent<engine::Text>(), language.name);
    }
    ScreenLookup::Wire(root, "Btn_Close", [this] { OnCloseBtnClick(); });
}

// Marks are renewed on each view, as the language may have changed since the picker was last
// shown.
void LanguagePickerControllers::OnView()
{
    BaseSceneController::OnView();
    MarkCurrent();
}

// Goes through every supported language, so the old check mark is hidden in the same pass that
// shows the new one. A language without a button passes null.
void LanguagePickerControllers::MarkCurrent()
{
    engine::GameObject* root = gameObject();
    for (const Language::Entry& language : Language::Supported()) {
        engine::GameObject* button = root->FindDeep(std::string("Btn_Lang_") + language.code);
        ScreenLookup::SetShown(button ? button->Find("Check") : nullptr, Language::Current() == language.code);
    }
}

void LanguagePickerControllers::OnBackKeyPressed()
{
    BaseSceneController::OnBackKeyPressed();
    Close();
}

void LanguagePickerControllers::OnCloseBtnClick() { Close(); }

// Switches in a fixed order: gather the labels, change the language, rewrite the labels, then
// close and open Home.
void LanguagePickerControllers::OnLanguageClick(const std::string& code)
{
    engine::Engine* engine = engine::Engine::Instance();
    // Choosing the current language, or having nowhere to keep the choice, just closes the picker.
    // The engine is tested before its platform is read.
    if (code == Language::Current() || !engine || !engine->Platform().preferences) {
        Close();
        return;
    }
    // Labels still showing their screen asset's text are put into the new language in place, so the
    // screens that stay loaded (the payment screens) read it too; Home is then built again.
    std::vector<std::pair<engine::Text*, std::string>> asWritten;
    // This must run before Choose, since a label counts as untouched only if its text equals its
    // asset text in the old language. A label that code has since filled, say with a number, does
    // not match and keeps its text.
    for (engine::Text* label : engine->World()->GetComponentsInChildren<engine::Text>(true)) {
        if (label->assetText.empty()) continue;
        if (label->text() == engine::SceneManager::TranslateAssetText(*label)) asWritten.emplace_back(label, label->assetText);
    }
    Language::Choose(code, *engine->Platform().preferences);
    // The same call now gives the new language's wording, because Choose has run in between.
    for (auto& [label, source] : asWritten) label->SetText(engine::SceneManager::TranslateAssetText(*label));
    Close();
    if (MainController* main = Main()) main->NavigateTo(ConfigModel::Home, false);
}

} // namespace lumorisle
