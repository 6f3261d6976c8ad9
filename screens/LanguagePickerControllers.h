// The language picker opened from Home's settings: one button per language, each named in its own
// language, the one in use marked.
#pragma once

#include <string>

#include "app/BaseSceneController.h"

namespace lumorisle {

class LanguagePickerControllers : public BaseSceneController {
public:
    // The screen's name, of its asset and of its root object.
    static constexpr const char* Name = "LanguagePicker";

    void Awake() override;
    void OnView() override;
    void OnBackKeyPressed() override;

    // The player picks a language: it is kept, every screen reads it from now on, and Home opens again.
    void OnLanguageClick(const std::string& code);
    void OnCloseBtnClick();

private:
    void MarkCurrent();
};

} // namespace lumorisle
