// Puts the sound effect player and the music player on the application root once the app's first
// frame is drawn (the sound device opens then, and the music starts a frame later).
#include "app/MainController.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "widgets/AudioManager.h"
#include "widgets/MusicManager.h"

namespace lumorisle {

namespace {

// The tune the music player starts with.
constexpr const char* kMainBgClip = "Audios/bgm";

const bool kRegistered = [] {
    MainController::AfterFirstFrameSteps.push_back([] {
        MainController* main = MainController::Instance();
        if (!main || AudioManager::Instance()) return;
        engine::GameObject* root = main->gameObject();
        root->AddComponent<AudioManager>();
        MusicManager* music = root->AddComponent<MusicManager>();
        music->MainBgClip = engine::Resources::LoadClip(kMainBgClip);
    });
    return true;
}();

} // namespace

// Referenced by the audio player so this file is always linked with it.
bool AudioStartupRegistered() { return kRegistered; }

} // namespace lumorisle
