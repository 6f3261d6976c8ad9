// Finding, loading and caching resources in the asset folders.
#include "engine/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <spdlog/spdlog.h>

namespace engine {

namespace fs = std::filesystem;

namespace {
// "frame10" after "frame9": digit runs compare by value.
bool NaturalLess(const std::string& a, const std::string& b)
{
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
            size_t i2 = i, j2 = j;
            while (i2 < a.size() && std::isdigit(static_cast<unsigned char>(a[i2]))) ++i2;
            while (j2 < b.size() && std::isdigit(static_cast<unsigned char>(b[j2]))) ++j2;
            // At most 18 digits are converted, because a longer run could overflow long long and
            // make stoll throw.
            long long va = std::stoll(a.substr(i, std::min<size_t>(i2 - i, 18)));
            long long vb = std::stoll(b.substr(j, std::min<size_t>(j2 - j, 18)));
            if (va != vb) return va < vb;
            // Equal numbers don't decide the order, so both sides skip their whole run, which may
            // differ in length, and go on with the text after it.
            i = i2;
            j = j2;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    // At least one name is used up here, so the one with nothing left comes first: "frame" before
    // "frame2".
    return a.size() - i < b.size() - j;
}

// Optional nine-slice borders beside a picture: "Name.border" holding "left bottom right top".
void ReadBorder(const std::string& file, Sprite& sprite)
{
    // The border file shares the picture's folder and stem, so "Name.svg" and "Name.png" both read
    // "Name.border". Without one the sprite's borders stay as they were constructed.
    std::ifstream in(fs::path(file).replace_extension(".border"));
    if (!in) return;
    for (float& b : sprite.border) in >> b;
}
} // namespace

void Resources::Configure(std::vector<std::string> dirs, platform::Renderer* renderer, platform::Audio* audio,
                          float pixelScale)
{
    dirs_ = std::move(dirs);
    renderer_ = renderer;
    audio_ = audio;
    pixelScale_ = pixelScale > 0 ? pixelScale : 1;
    // Cached entries came from the previous folders, renderer and audio, so they can't be kept
    // once those change.
    Clear();
}

void Resources::Clear()
{
    // The cache owns the sprites, so every pointer handed out by LoadSprite or LoadAllSprites
    // dangles after this. Callers must load again.
    sprites_.clear();
    clips_.clear();
    texts_.clear();
}

std::string Resources::Resolve(const std::string& path, const std::vector<std::string>& extensions)
{
    // Resource names stay inside the asset folders: no parent steps, no absolute names.
    if (path.empty() || path.find("..") != std::string::npos || path[0] == '/' || path.find('\\') != std::string::npos)
        return "";
    // Folders are the outer loop, so an earlier folder wins over an earlier extension: a .png in
    // the first folder is taken before an .svg in the second.
    for (auto& dir : dirs_)
        for (auto& ext : extensions) {
            fs::path file = fs::path(dir) / (path + ext);
            std::error_code ec;
            // With the error code, a path that can't be examined counts as not found instead of
            // throwing.
            if (fs::is_regular_file(file, ec)) return file.string();
        }
    return "";
}

const Sprite* Resources::LoadSprite(const std::string& path)
{
    // A variant is tried under its own cache key, path plus suffix, so plain and variant pictures
    // can be cached side by side.
    if (!spriteVariant_.empty()) {
        // The stand-in is looked for once; a miss is kept as an empty entry.
        std::string local = path + spriteVariant_;
        auto known = sprites_.find(local);
        if (known == sprites_.end()) {
            std::unique_ptr<Sprite> found;
            if (!Resolve(local, {".svg", ".png"}).empty()) found = MakeSprite(local);
            known = sprites_.emplace(local, std::move(found)).first;
        }
        // An empty entry falls through to the plain picture below.
        if (known->second) return known->second.get();
    }
    auto it = sprites_.find(path);
    // May return nullptr: failed loads are cached too, so a picture added to the folder later
    // isn't noticed until Clear.
    if (it != sprites_.end()) return it->second.get();
    std::unique_ptr<Sprite> sprite = MakeSprite(path);
    // Taken before the move empties the unique_ptr. The sprite itself stays where it is on the
    // heap, so the pointer remains good as the cache grows.
    const Sprite* raw = sprite.get();
    sprites_[path] = std::move(sprite);
    return raw;
}

// Builds a sprite without touching the cache; LoadSprite stores the result. It gives nullptr when
// no file is found, no renderer is set or the texture fails to load. For a variant, path and name
// include the suffix.
std::unique_ptr<Sprite> Resources::MakeSprite(const std::string& path)
{
    std::string file = Resolve(path, {".svg", ".png"});
    std::unique_ptr<Sprite> sprite;
    if (!file.empty() && renderer_) {
        int w = 0, h = 0;
        int texture = renderer_->LoadTexture(file, pixelScale_, w, h);
        if (texture != 0) {
            sprite = std::make_unique<Sprite>();
            sprite->path = path;
            sprite->name = fs::path(path).filename().string();
            sprite->texture = texture;
            sprite->size = {static_cast<float>(w), static_cast<float>(h)};
            ReadBorder(file, *sprite);
        }
    }
    return sprite;
}

std::vector<const Sprite*> Resources::LoadAllSprites(const std::string& folder)
{
    // The set removes duplicates, so a name present in several folders or as both .svg and .png is
    // listed once, and LoadSprite decides which file is used. The comparator is a function pointer
    // and has to be passed in, as a default one would be null.
    std::set<std::string, decltype(&NaturalLess)> names(&NaturalLess);
    for (auto& dir : dirs_) {
        std::error_code ec;
        fs::path base = fs::path(dir) / folder;
        // A folder needn't exist under every asset root; the roots lacking it are skipped.
        if (!fs::is_directory(base, ec)) continue;
        for (auto& entry : fs::directory_iterator(base, ec)) {
            auto ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".svg" || ext == ".png")) names.insert(entry.path().stem().string());
        }
    }
    std::vector<const Sprite*> out;
    // Goes through LoadSprite, so variants and the cache apply here too, and pictures that fail to
    // load are left out.
    for (auto& name : names)
        if (const Sprite* s = LoadSprite(folder + "/" + name)) out.push_back(s);
    return out;
}

std::optional<std::string> Resources::LoadText(const std::string& path)
{
    auto it = texts_.find(path);
    if (it != texts_.end()) return it->second;
    // The empty extension comes last and lets a caller give the full file name, such as
    // "data.csv".
    std::string file = Resolve(path, {".xml", ".json", ".txt", ""});
    std::optional<std::string> text;
    if (!file.empty()) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        // Tests the file stream, not ss: inserting an empty file sets ss's fail bit, yet should
        // give an empty text and not a missing one.
        if (in) text = ss.str();
    }
    // A missing text is stored as nullopt, so later calls skip the search.
    texts_[path] = text;
    return text;
}

platform::ClipId Resources::LoadClip(const std::string& path)
{
    auto it = clips_.find(path);
    if (it != clips_.end()) return it->second;
    std::string file = Resolve(path, {".wav", ".ogg"});
    platform::ClipId id = 0;
    // The clip is registered under the last part of its path: "sfx/click" is passed on as "click".
    if (!file.empty() && audio_) id = audio_->LoadClip(fs::path(path).filename().string(), file);
    // Id 0 means no clip and is cached as well, so a failed load isn't tried again before Clear.
    clips_[path] = id;
    return id;
}

std::vector<std::pair<std::string, platform::ClipId>> Resources::LoadAllClips(const std::string& folder)
{
    // Plain string order, unlike the sprites: "hit10" comes before "hit2".
    std::set<std::string> names;
    for (auto& dir : dirs_) {
        std::error_code ec;
        fs::path base = fs::path(dir) / folder;
        if (!fs::is_directory(base, ec)) continue;
        for (auto& entry : fs::directory_iterator(base, ec)) {
            auto ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".wav" || ext == ".ogg")) names.insert(entry.path().stem().string());
        }
    }
    std::vector<std::pair<std::string, platform::ClipId>> out;
    // Clips with id 0 are dropped, and the returned names lack folder and extension.
    for (auto& name : names)
        if (auto id = LoadClip(folder + "/" + name)) out.emplace_back(name, id);
    return out;
}

} // namespace engine
