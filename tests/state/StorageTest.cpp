// The object store over the preference store: keys, the key list, reading back and the stream path.
#include "StateTestSupport.h"

#include "engine/Random.h"
#include "state/Storage.h"
#include "state/UserModel.h"

#include <sstream>

using lumorisle::Storage;
using lumorisle::UserModel;

// Drives Storage over the fixture's preference store and compares what both hold. Set writes a
// value under path/key straight away, whereas the key list stays in the Storage object until Save,
// so the tests look at raw store entries as well as reading through Storage. A second Storage over
// the same store stands for a restart, as it knows just what the saved list says. Reading back
// needs both a listed key and a value that decodes.
class StorageTest : public statetest::StateTest { };

TEST_F(StorageTest, FreshStoreHasNoKeysAndGivesDefaults)
{
    Storage storage(store, "__data");
    EXPECT_TRUE(storage.KeyList().empty());
    EXPECT_EQ(storage.KeyPath(), "__data/__k__");
    EXPECT_FALSE(storage.Get<UserModel>("__UserModel"));
    UserModel fallback;
    fallback.Money = 1;
    EXPECT_EQ(storage.Get("__UserModel", fallback).Money, 1);
}

TEST_F(StorageTest, SetListsKeysInFirstSetOrderAndSaveWritesTheList)
{
    Storage storage(store, "__data");
    UserModel user;
    user.Money = 42;
    // Setting "__SharedModel" a second time neither repeats nor moves it, so three keys remain
    // from four calls.
    for (const char* key : { "__SharedModel", "__UserModel", "__SharedModel", "__GameModel" })
        storage.Set(key, user);
    EXPECT_FALSE(store.HasKey("__data/__k__")) << "the list is written only by Save";
    EXPECT_TRUE(store.HasKey("__data/__UserModel"));
    ASSERT_TRUE(storage.Save());
    EXPECT_EQ(store.GetString("__data/__k__"), "__SharedModel|__UserModel|__GameModel");

    Storage reopened(store, "__data");
    EXPECT_EQ(
        reopened.KeyList(), (std::vector<std::string> { "__SharedModel", "__UserModel", "__GameModel" }));
    auto read = reopened.Get<UserModel>("__UserModel");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Money, 42);
}

TEST_F(StorageTest, KeyListTextIsSplitKeepingEmptyPieces)
{
    // Each separator adds a piece, so the three in "a||b|" give four keys, and text without any
    // gives one.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        { "", { "" } },
        { "a", { "a" } },
        { "a||b|", { "a", "", "b", "" } },
    };
    for (const auto& [text, keys] : cases) {
        store.SetString("__data/__k__", text);
        // Built after SetString, so that its list comes from this text.
        Storage storage(store, "__data");
        EXPECT_EQ(storage.KeyList(), keys) << text;
    }
    store.SetString("__data/__k__", "");
    Storage storage(store, "__data");
    EXPECT_TRUE(storage.Contains(""));
    EXPECT_FALSE(storage.Get<UserModel>("")) << "an empty key with no value reads as nothing";
}

TEST_F(StorageTest, OnlyListedKeysAreRead)
{
    Storage writer(store, "__data");
    writer.Set("__UserModel", UserModel {});
    // The value exists but the list was never saved.
    Storage reader(store, "__data");
    EXPECT_FALSE(reader.Contains("__UserModel"));
    EXPECT_FALSE(reader.Get<UserModel>("__UserModel"));
}

TEST_F(StorageTest, RemoveAndClear)
{
    Storage storage(store, "__data");
    storage.Set("a", UserModel {});
    storage.Set("b", UserModel {});
    ASSERT_TRUE(storage.Save());
    // Taken after Save, so that any write made by the next Remove would show.
    auto before = store.Entries();

    storage.Remove("unknown");
    EXPECT_EQ(store.Entries(), before);
    EXPECT_EQ(storage.KeyList(), (std::vector<std::string> { "a", "b" }));

    storage.Remove("a");
    EXPECT_FALSE(store.HasKey("__data/a"));
    // Until Save the stored list still names a key without a value; such a key reads as nothing.
    EXPECT_EQ(store.GetString("__data/__k__"), "a|b") << "the stored list changes only at Save";
    EXPECT_EQ(storage.KeyList(), std::vector<std::string> { "b" });

    storage.Clear();
    EXPECT_FALSE(store.HasKey("__data/b"));
    EXPECT_TRUE(storage.KeyList().empty());
    ASSERT_TRUE(storage.Save());
    EXPECT_EQ(store.GetString("__data/__k__"), "");
    // An emptied list does not come back empty: its saved text is split into one empty key.
    EXPECT_EQ(Storage(store, "__data").KeyList(), std::vector<std::string> { "" });
}

TEST_F(StorageTest, UnreadableValuesGiveNothing)
{
    Storage storage(store, "__data");
    storage.Set("__UserModel", UserModel {});
    storage.Set("other", UserModel {});
    const std::string good = store.GetString("__data/__UserModel");
    // The cases fail at different stages. The two encrypted ones are properly scrambled, so they
    // must be refused when their text is read as a UserModel.
    const std::pair<const char*, platform::PreferenceStore::Value> cases[] = {
        { "empty", std::string() },
        { "short", std::string("ABCDEF") },
        { "not Base64", std::string(60, '#') },
        { "an integer", 5 },
        { "scrambled other text", lumorisle::Security::Encrypt("plain words") },
        { "a document of another type", lumorisle::Security::Encrypt("<SharedModel />") },
        { "cut short", good.substr(0, good.size() - 4) },
    };
    for (const auto& [name, value] : cases) {
        if (std::holds_alternative<int>(value))
            store.SetInt("__data/__UserModel", std::get<int>(value));
        else
            store.SetString("__data/__UserModel", std::get<std::string>(value));
        EXPECT_FALSE(storage.Get<UserModel>("__UserModel")) << name;
    }
    // Deleting through the store bypasses Storage, which still lists the key.
    store.DeleteKey("__data/__UserModel");
    EXPECT_FALSE(storage.Get<UserModel>("__UserModel")) << "listed but absent";
}

// Every single-character change of a stored value, anywhere in it, makes it unreadable.
TEST_F(StorageTest, AnyTamperedCharacterGivesNothing)
{
    // A fixed seed makes any random numbers that enter the stored text the same on each run.
    engine::Random::Seed(99);
    Storage storage(store, "__data");
    UserModel user;
    user.Money = 123456;
    storage.Set("__UserModel", user);
    const std::string good = store.GetString("__data/__UserModel");
    // Without this check the loop would also pass if nothing could be read at all.
    ASSERT_TRUE(storage.Get<UserModel>("__UserModel"));
    for (size_t i = 0; i < good.size(); ++i) {
        // In Base64, A, Q, g and w stand for 0, 16, 32 and 48, whose low four bits are zero; '='
        // is padding and '*' lies outside the alphabet.
        for (char replacement : { 'A', 'Q', 'g', 'w', '0', '+', '/', '=', '*' }) {
            // Writing the same character would leave the value readable.
            if (good[i] == replacement) continue;
            std::string tampered = good;
            tampered[i] = replacement;
            store.SetString("__data/__UserModel", tampered);
            EXPECT_FALSE(storage.Get<UserModel>("__UserModel")) << "position " << i << " -> " << replacement;
        }
    }
}

TEST_F(StorageTest, StreamsAreStoredAsTheirText)
{
    Storage storage(store, "__data");
    // 9003 bytes, the last three forming one UTF-8 character.
    std::string text = std::string(9000, 'z') + "\xE2\x98\x85";
    std::istringstream in(text);
    in.seekg(100); // the stream is rewound first
    storage.Set("blob", in);
    // Unlike a model, a stream is stored as plain text, without scrambling.
    EXPECT_EQ(store.GetString("__data/blob"), text);
    auto out = storage.GetStream("blob");
    ASSERT_TRUE(out);
    std::ostringstream read;
    read << out->rdbuf();
    EXPECT_EQ(read.str(), text);
    EXPECT_FALSE(storage.GetStream("unlisted"));
}

TEST_F(StorageTest, FailedCommitIsReported)
{
    Storage storage(store, "__data");
    storage.Set("__UserModel", UserModel {});
    // The same object must save normally once commits work again.
    store.SetCommitFails(true);
    EXPECT_FALSE(storage.Save());
    store.SetCommitFails(false);
    EXPECT_TRUE(storage.Save());
}
