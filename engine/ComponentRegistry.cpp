// The registry and the engine's own UI components as screen assets configure them.
#include "engine/ComponentRegistry.h"

#include "engine/Button.h"
#include "engine/CanvasScaler.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"

namespace engine {

namespace {
// Turns a component type name and a JSON object of fields into a configured component on a game
// object. The registry's constructor fills a map from name to factory, and Create looks a name up
// and runs its factory, which adds the component first and then copies over the fields the asset
// has. Read leaves its target alone when a key is missing or null, so an asset need only list what
// differs from the component's own defaults. A malformed number throws out of the factory, when
// the component is already on the object.
template <typename T>
void Read(const nlohmann::json& j, const char* key, T& out)
{
    auto it = j.find(key);
    if (it != j.end() && !it->is_null()) out = it->get<T>();
}
// A whole number: one outside the int range is refused as malformed, not converted (undefined for a
// fraction such as 1e300, wrapped for a large integer).
void Read(const nlohmann::json& j, const char* key, int& out)
{
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    // Both bounds lie one outside the int range and are exact as doubles, so 2147483647 passes and
    // 2147483648 throws. The negated test also refuses a NaN, for which both comparisons are
    // false.
    if (it->is_number() && !(it->get<double>() > -2147483649.0 && it->get<double>() < 2147483648.0))
        throw nlohmann::json::out_of_range::create(406, std::string(key) + " is outside the int range", &*it);
    // A fraction within range is cut toward zero: 2.9 reads as 2.
    out = it->get<int>();
}
Color ReadColor(const nlohmann::json& j, const char* key, Color fallback)
{
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return fallback;
    Color c = fallback;
    Color::TryParseHex(it->get<std::string>(), c);
    return c;
}

Component* MakeImage(GameObject& go, const nlohmann::json& f)
{
    auto* image = go.AddComponent<Image>();
    // The contains() check must come first: operator[] on a const JSON object may not be used with
    // a missing key.
    if (f.contains("sprite") && f["sprite"].is_string()) image->SetSprite(Resources::LoadSprite(f["sprite"]));
    image->SetColor(ReadColor(f, "color", Color::White()));
    Read(f, "raycastTarget", image->raycastTarget);
    Read(f, "preserveAspect", image->preserveAspect);
    // Unlike Read, value() falls back only when the key is missing; an explicit null throws. A
    // name not tested below leaves the type the image was constructed with.
    std::string type = f.value("imageType", std::string("Simple"));
    if (type == "Sliced") image->type = Image::Type::Sliced;
    else if (type == "Filled") image->type = Image::Type::Filled;
    if (f.value("fillMethod", std::string("Horizontal")) == "Vertical") image->fillMethod = Image::FillMethod::Vertical;
    Read(f, "fillOrigin", image->fillOrigin);
    if (f.contains("fillAmount")) image->SetFillAmount(f["fillAmount"].get<float>());
    // Runs last, when the sprite and the image type are already set.
    if (f.value("nativeSize", false)) image->SetNativeSize();
    return image;
}

Component* MakeText(GameObject& go, const nlohmann::json& f)
{
    auto* text = go.AddComponent<Text>();
    std::string content = f.value("text", std::string());
    // "translate": false keeps a label as written (a field a developer types into).
    if (!content.empty() && f.value("translate", true)) {
        // TranslateAssetText receives only the component, so the source string and its context
        // have to be stored on it before the call.
        text->assetText = content;
        text->assetContext = f.value("context", std::string());
        content = SceneManager::TranslateAssetText(*text);
    }
    text->SetText(content);
    // Read needs a variable to write to and the size goes through a setter, so the default of 24
    // lives here, not in Text.
    int fontSize = 24;
    Read(f, "fontSize", fontSize);
    text->SetFontSize(fontSize);
    text->SetColor(ReadColor(f, "color", Color::White()));
    text->alignment = ParseTextAnchor(f.value("alignment", std::string("MiddleCenter")));
    Read(f, "raycastTarget", text->raycastTarget);
    Read(f, "richText", text->richText);
    Read(f, "wrap", text->wrap);
    Read(f, "bestFit", text->bestFit);
    Read(f, "minSize", text->minSize);
    Read(f, "lineSpacing", text->lineSpacing);
    Read(f, "outline", text->outline);
    Read(f, "outlineWidth", text->outlineWidth);
    // A missing outline color keeps the component's own, whereas a missing text color becomes
    // white.
    text->outlineColor = ReadColor(f, "outlineColor", text->outlineColor);
    return text;
}

Component* MakeButton(GameObject& go, const nlohmann::json& f)
{
    auto* button = go.AddComponent<Button>();
    Read(f, "pressedScale", button->pressedScale);
    // The setter runs only when the asset has the key; a null here throws, since get<bool>() does
    // not skip it as Read does.
    if (f.contains("interactable")) button->SetInteractable(f["interactable"].get<bool>());
    return button;
}

Component* MakeInputField(GameObject& go, const nlohmann::json& f)
{
    auto* field = go.AddComponent<InputField>();
    field->contentType = InputField::ParseContentType(f.value("contentType", std::string("Standard")));
    Read(f, "characterLimit", field->characterLimit);
    return field;
}

Component* MakeScrollRect(GameObject& go, const nlohmann::json& f)
{
    auto* scroll = go.AddComponent<ScrollRect>();
    Read(f, "horizontal", scroll->horizontal);
    Read(f, "vertical", scroll->vertical);
    Read(f, "inertia", scroll->inertia);
    Read(f, "decelerationRate", scroll->decelerationRate);
    // The lookup happens once, now, so the content object must already be findable from go when
    // this factory runs.
    if (f.contains("content") && f["content"].is_string()) scroll->content = go.Find(f["content"]);
    return scroll;
}

Component* MakeCanvasScaler(GameObject& go, const nlohmann::json& f)
{
    auto* scaler = go.AddComponent<CanvasScaler>();
    if (f.contains("referenceResolution"))
        // at(): a list shorter than two numbers is refused as malformed, not read past its end.
        scaler->referenceResolution = {f["referenceResolution"].at(0).get<float>(), f["referenceResolution"].at(1).get<float>()};
    Read(f, "matchWidthOrHeight", scaler->matchWidthOrHeight);
    std::string mode = f.value("screenMatchMode", std::string("MatchWidthOrHeight"));
    // "MatchWidthOrHeight" and unknown names match neither branch and leave the mode the scaler
    // was constructed with.
    if (mode == "Expand") scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    else if (mode == "Shrink") scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Shrink;
    return scaler;
}
} // namespace

ComponentRegistry::ComponentRegistry()
{
    Register("Image", MakeImage);
    Register("Text", MakeText);
    Register("Button", MakeButton);
    Register("InputField", MakeInputField);
    Register("ScrollRect", MakeScrollRect);
    Register("CanvasScaler", MakeCanvasScaler);
    // The template overload needs no factory function: it adds the component and passes it the
    // fields only if the type has a Configure.
    Register<RectMask2D>("RectMask2D");
}

ComponentRegistry& ComponentRegistry::Instance()
{
    // Built on the first call, so code that registers a type during static initialisation finds
    // the built-in ones already there.
    static ComponentRegistry registry;
    return registry;
}

// Registering a name again replaces its earlier factory, the built-in ones included.
void ComponentRegistry::Register(const std::string& type, Factory factory) { factories_[type] = std::move(factory); }

Component* ComponentRegistry::Create(const std::string& type, GameObject& go, const nlohmann::json& fields) const
{
    auto it = factories_.find(type);
    // An unknown name leaves the object untouched.
    if (it == factories_.end()) return nullptr;
    return it->second(go, fields);
}

} // namespace engine
