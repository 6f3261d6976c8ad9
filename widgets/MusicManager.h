// The background music player: one per app; plays the boot screen's tune unless the music switch is off.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "platform/Audio.h"

namespace lumorisle {

class MusicManager : public engine::Component {
public:
    // Throws TypeInitializationError "MusicManager should have only one instance." for a second one.
    MusicManager();
    ~MusicManager() override;

    static MusicManager* Instance() { return _instance; }

    platform::ClipId MainBgClip = 0;

    // Screen asset field "MainBgClip": the resource path of the tune ("Audios/MainBg").
    void Configure(const nlohmann::json& fields);
    void Start() override;

    // Each throws "MusicManager need instance first." without an instance.
    static void Play(); // unmute, and start the music if it is not playing
    static void Stop(); // mute, and stop the music if it is playing
    static void Mute();
    static void UnMute();

    platform::AudioSource* Source() const { return _source.get(); }

private:
    static MusicManager& Require();
    void TakeSource();

    static inline MusicManager* _instance = nullptr;
    std::unique_ptr<platform::AudioSource> _source;
};

} // namespace lumorisle
