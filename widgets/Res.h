// The resource registry: chip pictures, picture folders, sound clips and data texts, loaded on first use.
#pragma once

#include <map>
#include <string>

#include "engine/Sprite.h"
#include "platform/Audio.h"

namespace lumorisle {

class Res {
public:
    enum class SystemLanguage { English, Chinese };

    // Every picture of "Textures/Chips", by name ("{island}-{level}-{chip}").
    static std::map<std::string, const engine::Sprite*>& Chips();
    // Picture folders by name; "Chips" is among them. Other folders are read when first asked for.
    static std::map<std::string, std::map<std::string, const engine::Sprite*>>& Textures();
    // Every clip of "Audios", by name.
    static std::map<std::string, platform::ClipId>& AudioClips();
    // Every text of "Data", by name; the level file is "LevelSetting".
    static std::map<std::string, std::string>& Data();
    static inline SystemLanguage Language = SystemLanguage::English;

    // The display language: English, whatever the system's.
    static void Intial();
    // "_chn" for Chinese, else empty.
    static std::string SpriteCultureSuffixGet();
    // The picture `name` of folder `directoryName`, with the culture suffix when asked; nullptr when none.
    static const engine::Sprite* SpriteGet(const std::string& directoryName, const std::string& name,
                                           bool isCurrentUICulture = false);
    // A chip picture by island, level and chip number; nullptr when the art has none.
    static const engine::Sprite* ChipGet(int world, int map, int chip);
    // A data text by name, or nullptr.
    static const std::string* DataGet(const std::string& name);
    // Forgets everything loaded. The app's teardown calls it (through the audio player) before the
    // engine lets go of its resources, so no table outlives the pictures it points to.
    static void Clear();

private:
    static void LoadFolder(const std::string& folder);
    static inline bool loaded_ = false;
};

} // namespace lumorisle
