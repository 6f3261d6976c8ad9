// The resource registry, filled from the asset folders the first time any of it is asked for.
#include "widgets/Res.h"

#include <filesystem>

#include "engine/Resources.h"

namespace lumorisle {

namespace {

// Holds the loaded tables in one function-local static and fills them on demand. Clips and data
// texts are read together once, guarded by the loaded flag, while each picture folder is read when
// first asked for. Lookups return pointers or references into these tables, so they hold only
// until Clear().
struct Tables {
    std::map<std::string, std::map<std::string, const engine::Sprite*>> textures;
    std::map<std::string, platform::ClipId> clips;
    std::map<std::string, std::string> data;
};

Tables& TheTables()
{
    static Tables tables;
    return tables;
}

} // namespace

void Res::LoadFolder(const std::string& folder)
{
    auto& textures = TheTables().textures;
    if (textures.count(folder)) return;
    // The entry is created even when the folder has no pictures, so an empty folder is not
    // searched again.
    auto& table = textures[folder];
    for (const engine::Sprite* s : engine::Resources::LoadAllSprites("Textures/" + folder))
        if (s) table[s->name] = s;
}

static void EnsureLoaded(bool& loaded)
{
    if (loaded) return;
    loaded = true;
    Tables& t = TheTables();
    for (const auto& [name, clip] : engine::Resources::LoadAllClips("Audios")) t.clips[name] = clip;
    namespace fs = std::filesystem;
    for (const std::string& dir : engine::Resources::AssetDirs()) {
        // With an error code, a missing or unreadable Data folder is skipped instead of throwing.
        std::error_code ec;
        fs::path data = fs::path(dir) / "Data";
        if (!fs::is_directory(data, ec)) continue;
        for (const auto& entry : fs::directory_iterator(data, ec)) {
            std::string ext = entry.path().extension().string();
            if (ext != ".xml" && ext != ".json" && ext != ".txt") continue;
            // The key drops the extension, so LevelSetting.xml and LevelSetting.json would share
            // one entry and the first one met is kept.
            std::string name = entry.path().stem().string();
            if (t.data.count(name)) continue; // the first asset folder that has it wins
            if (auto text = engine::Resources::LoadText("Data/" + name)) t.data[name] = *text;
        }
    }
}

std::map<std::string, const engine::Sprite*>& Res::Chips()
{
    EnsureLoaded(loaded_);
    LoadFolder("Chips");
    return TheTables().textures["Chips"];
}

std::map<std::string, std::map<std::string, const engine::Sprite*>>& Res::Textures()
{
    // Called for its side effect: it loads the clips, the data and the Chips folder before the
    // whole table is handed out.
    Chips();
    return TheTables().textures;
}

std::map<std::string, platform::ClipId>& Res::AudioClips()
{
    EnsureLoaded(loaded_);
    return TheTables().clips;
}

std::map<std::string, std::string>& Res::Data()
{
    EnsureLoaded(loaded_);
    return TheTables().data;
}

void Res::Intial() { Language = SystemLanguage::English; }

std::string Res::SpriteCultureSuffixGet() { return Language == SystemLanguage::Chinese ? "_chn" : ""; }

const engine::Sprite* Res::SpriteGet(const std::string& directoryName, const std::string& name, bool isCurrentUICulture)
{
    if (directoryName.empty() || name.empty()) return nullptr;
    // In Chinese, "Title" is looked up as "Title_chn"; there is no fallback to the plain name, so
    // a missing variant gives nullptr.
    std::string key = isCurrentUICulture ? name + SpriteCultureSuffixGet() : name;
    Chips();
    LoadFolder(directoryName);
    const auto& folder = TheTables().textures[directoryName];
    auto it = folder.find(key);
    return it == folder.end() ? nullptr : it->second;
}

const engine::Sprite* Res::ChipGet(int world, int map, int chip)
{
    // Straight from the resources' own cache, which outlives no app run.
    return engine::Resources::LoadSprite("Textures/Chips/" + std::to_string(world) + "-" + std::to_string(map) + "-" +
                                         std::to_string(chip));
}

const std::string* Res::DataGet(const std::string& name)
{
    const auto& data = Data();
    auto it = data.find(name);
    return it == data.end() ? nullptr : &it->second;
}

void Res::Clear()
{
    // The flag has to be reset along with the tables; otherwise EnsureLoaded would return early
    // and clips and data would stay empty. Picture folders need no flag, since LoadFolder checks
    // the table itself.
    loaded_ = false;
    TheTables() = Tables{};
}

} // namespace lumorisle
