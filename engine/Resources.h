// Resources by folder and name: pictures, sound clips and texts from the asset folders.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "platform/Audio.h"
#include "platform/Renderer.h"

namespace engine {

// A resource path is a folder and a name without extension: "Textures/Jewels/Jewel_Yellow",
// "Audios/JewelChange", "Data/LevelSetting". Pictures are .svg or .png files, clips .wav or .ogg,
// texts .xml, .json or .txt. Several asset folders may be searched (shipped, then generated).
class Resources {
public:
    static void Configure(std::vector<std::string> assetDirs, platform::Renderer* renderer, platform::Audio* audio,
                          float pixelScale);
    static const std::vector<std::string>& AssetDirs() { return dirs_; }

    // nullptr when there is no such picture. Loaded once, then cached.
    static const Sprite* LoadSprite(const std::string& path);
    // A suffix tried first for every picture: with "_de", "Words/Good_de" stands in for "Words/Good"
    // where the art has one. The game sets the player's language here; "" (the default) tries none.
    static void SetSpriteVariant(const std::string& suffix) { spriteVariant_ = suffix; }
    // Every picture directly in the folder, sorted by name (numbers in names sort by value).
    static std::vector<const Sprite*> LoadAllSprites(const std::string& folder);
    // An animation's frames: the pictures of the folder path, in order.
    static std::vector<const Sprite*> LoadFrames(const std::string& path) { return LoadAllSprites(path); }

    static std::optional<std::string> LoadText(const std::string& path);
    // 0 when there is no such clip.
    static platform::ClipId LoadClip(const std::string& path);
    // Every clip of the folder with its name.
    static std::vector<std::pair<std::string, platform::ClipId>> LoadAllClips(const std::string& folder);

    // The file a resource path resolves to, or "" (first asset folder that has it).
    static std::string Resolve(const std::string& path, const std::vector<std::string>& extensions);
    // Forgets cached resources (a fresh app in the runner, tests).
    static void Clear();

private:
    static std::unique_ptr<Sprite> MakeSprite(const std::string& path);

    static inline std::vector<std::string> dirs_;
    static inline std::string spriteVariant_;
    static inline platform::Renderer* renderer_ = nullptr;
    static inline platform::Audio* audio_ = nullptr;
    static inline float pixelScale_ = 1;
    static inline std::map<std::string, std::unique_ptr<Sprite>> sprites_;
    static inline std::map<std::string, platform::ClipId> clips_;
    static inline std::map<std::string, std::optional<std::string>> texts_;
};

} // namespace engine
