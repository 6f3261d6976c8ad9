// A key-value store of whole objects over the preference store: scrambled XML, one entry per key.
#include "state/Storage.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <sstream>

namespace lumorisle {

Storage::Storage(platform::PreferenceStore& preferences, std::string root)
    : preferences_(preferences)
    , _root(std::move(root))
    , _keyPath(_root + "/" + KeyPathConstant)
{
    if (!preferences_.HasKey(_keyPath)) return;
    std::string joined = preferences_.GetString(_keyPath);
    size_t start = 0;
    // Each pass takes the piece up to the next separator, the last pass the rest: "a||b" gives
    // "a", an empty key and "b".
    while (true) {
        size_t bar = joined.find(Separator, start);
        _keyList.push_back(joined.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
}

bool Storage::Contains(const std::string& key) const
{
    return std::find(_keyList.begin(), _keyList.end(), key) != _keyList.end();
}

void Storage::Set(const std::string& key, std::istream& stream)
{
    // A stream already read to its end can have its fail state set, and seekg would then not move,
    // so the state is cleared first.
    stream.clear();
    stream.seekg(0);
    std::string text;
    char chunk[4096];
    // A short final read fails but still delivers bytes, so gcount is checked too: 5000 bytes come
    // as 4096, then 904, then 0, which ends the loop.
    while (stream.read(chunk, sizeof chunk) || stream.gcount() > 0)
        text.append(chunk, static_cast<size_t>(stream.gcount()));
    WriteText(key, text);
    List(key);
}

std::unique_ptr<std::istream> Storage::GetStream(const std::string& key) const
{
    if (!Contains(key)) return nullptr;
    return std::make_unique<std::istringstream>(ReadText(key));
}

void Storage::Remove(const std::string& key)
{
    auto it = std::find(_keyList.begin(), _keyList.end(), key);
    if (it == _keyList.end()) return;
    preferences_.DeleteKey(PreferenceKey(key));
    // Erased last because key may refer to an entry of the list itself, as KeyList() exposes, and
    // the delete above still needs its text.
    _keyList.erase(it);
}

void Storage::Clear()
{
    for (const std::string& key : _keyList) preferences_.DeleteKey(PreferenceKey(key));
    _keyList.clear();
}

bool Storage::Save()
{
    std::string joined;
    // The reverse of the constructor's split, so a key must not contain the separator: "a|b" would
    // come back as two keys.
    for (size_t i = 0; i < _keyList.size(); ++i) {
        if (i > 0) joined += Separator;
        joined += _keyList[i];
    }
    preferences_.SetString(_keyPath, joined);
    // The list is set before the commit, so values and the list naming them are committed
    // together.
    if (preferences_.Commit()) return true;
    spdlog::error(
        "the player's progress could not be saved; it is kept in memory and saved again at the next save");
    return false;
}

void Storage::WriteText(const std::string& key, const std::string& text)
{
    preferences_.SetString(PreferenceKey(key), text);
}

std::string Storage::ReadText(const std::string& key) const
{
    return preferences_.GetString(PreferenceKey(key));
}

void Storage::List(const std::string& key)
{
    if (!Contains(key)) _keyList.push_back(key);
}

} // namespace lumorisle
