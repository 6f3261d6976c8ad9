// The six player models: defaults, the stored documents, loading, saving and damaged saves.
#include "StateTestSupport.h"

#include "state/DigGameModel.h"
#include "state/GameModel.h"
#include "state/LifeBonusModel.h"
#include "state/LoginModel.h"
#include "state/SharedModel.h"
#include "state/UserModel.h"

using namespace lumorisle;

namespace {

// Checks the player models against the fake device and in-memory store that the fixture installs.
// A model is changed through its shared Instance(), written with Save() and read again after
// Restart() or Crash(), which replace the services so that Instance() loads from the store. In the
// store a model is an encrypted XML document under "__data/" plus its StoreKey, and "__data/__k__"
// lists the saved keys joined by "|". The helpers build the expected documents piece by piece,
// because the tests compare the whole text, indentation included.
const std::string Declaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

// One "<int>v</int>" line per value, at the given indent.
std::string IntLines(int count, int value, int indent)
{
    // The indent is a parameter because the int lines must sit two spaces deeper than the element
    // around them; ZeroGrid passes 6 for its 4-space blocks.
    std::string lines;
    for (int i = 0; i < count; ++i)
        lines += std::string(static_cast<size_t>(indent), ' ') + "<int>" + std::to_string(value) + "</int>\n";
    return lines;
}

std::string Repeat(const std::string& line, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) text += line;
    return text;
}

// rows "<ArrayOfInt>" blocks of columns zeros.
std::string ZeroGrid(int rows, int columns)
{
    // ZeroGrid(8, 20) gives 8 blocks of 20 zero lines, 176 lines of int elements and wrappers
    // together.
    std::string text;
    for (int r = 0; r < rows; ++r)
        text += "    <ArrayOfInt>\n" + IntLines(columns, 0, 6) + "    </ArrayOfInt>\n";
    return text;
}

// The stored document of a model, read back from the preference store.
template <class Model> std::string StoredDocument(platform::PreferenceStore& store)
{
    // Decrypt gives no value for text it can't read. The placeholder then turns up in the failed
    // comparison, where dereferencing an empty optional would be undefined behaviour.
    auto xml = Security::Decrypt(store.GetString(std::string("__data/") + Model::StoreKey));
    return xml ? *xml : "(unreadable)";
}

} // namespace

class ModelsTest : public statetest::StateTest { };

// Nothing is stored yet, so each value read here is a default or comes from the fake clock.
TEST_F(ModelsTest, FirstStartGivesDefaults)
{
    EXPECT_EQ(UserModel::Instance().Money, 500);
    EXPECT_EQ(UserModel::Instance().Life, 6);
    const GameModel& game = GameModel::Instance();
    EXPECT_EQ(game.worldNo, 1);
    EXPECT_EQ(game.mapNo, 1);
    EXPECT_EQ(game.currentWorldNo, 1);
    EXPECT_EQ(game.currentMapNo, 1);
    for (const auto& world : game.unlockMission)
        for (int stars : world) EXPECT_EQ(stars, 0);
    EXPECT_EQ(
        game.hasItem, (std::array<bool, 9> { true, true, false, false, false, false, false, false, false }));
    EXPECT_TRUE(SharedModel::Instance().IsMusic);
    EXPECT_TRUE(SharedModel::Instance().IsSound);
    // The fake clock reads 2024-05-10, so the login default is midnight of the day before, without
    // a zone offset.
    EXPECT_EQ(LoginModel::Instance().LoginedDataTime.ToString(), "2024-05-09T00:00:00");
    // The life bonus default is the clock's full reading, down to 100 ns ticks, with the device's
    // +02:00 offset.
    EXPECT_EQ(LifeBonusModel::Instance().LifeBonusDataTime.ToString(), "2024-05-10T12:34:56.1234567+02:00");
    // Both calls must give the same object; otherwise a change made through Instance() would be
    // lost to the next caller.
    EXPECT_EQ(&UserModel::Instance(), &UserModel::Instance());
}

TEST_F(ModelsTest, FirstSaveStoresTheDocuments)
{
    // The order of these saves matters: the key list checked at the end of the test holds the keys
    // in the order of their first save.
    UserModel::Instance().Save();
    SharedModel::Instance().Save();
    LoginModel::Instance().Save();
    LifeBonusModel::Instance().Save();
    GameModel::Instance().Save();
    DigGameModel::Instance().Save();

    EXPECT_EQ(StoredDocument<UserModel>(store),
        Declaration
            + "<UserModel>\n"
              "  <Money>500</Money>\n"
              "  <Life>6</Life>\n"
              "</UserModel>");
    EXPECT_EQ(StoredDocument<SharedModel>(store),
        Declaration
            + "<SharedModel>\n"
              "  <LaunchCount>0</LaunchCount>\n"
              "  <IsRated>false</IsRated>\n"
              "  <AudioMute>false</AudioMute>\n"
              "  <IsMusic>true</IsMusic>\n"
              "  <IsSound>true</IsSound>\n"
              "</SharedModel>");
    EXPECT_EQ(StoredDocument<LoginModel>(store),
        Declaration
            + "<LoginModel>\n"
              "  <LoginedDataTime>2024-05-09T00:00:00</LoginedDataTime>\n"
              "  <SerialDays>0</SerialDays>\n"
              "</LoginModel>");
    EXPECT_EQ(StoredDocument<LifeBonusModel>(store),
        Declaration
            + "<LifeBonusModel>\n"
              "  <LifeBonusDataTime>2024-05-10T12:34:56.1234567+02:00</LifeBonusDataTime>\n"
              "</LifeBonusModel>");
    // The adjacent literals join before the + operators run, so only the repeated parts need
    // helper calls. The item list is two true entries followed by seven false ones, nine in all.
    std::string game = Declaration
        + "<GameModel>\n"
          "  <worldNo>1</worldNo>\n"
          "  <mapNo>1</mapNo>\n"
          "  <currentWorldNo>1</currentWorldNo>\n"
          "  <currentMapNo>1</currentMapNo>\n"
          "  <isPass>false</isPass>\n"
          "  <PassLevel>0</PassLevel>\n"
          "  <PassAorB>false</PassAorB>\n"
          "  <PassTimeStep>0</PassTimeStep>\n"
          "  <unlockMission>\n"
        + ZeroGrid(8, 20)
        + "  </unlockMission>\n"
          "  <isAutoHint>false</isAutoHint>\n"
          "  <hasItem>\n"
          "    <boolean>true</boolean>\n"
          "    <boolean>true</boolean>\n"
        + Repeat("    <boolean>false</boolean>\n", 7)
        + "  </hasItem>\n"
          "  <isAllPass>false</isAllPass>\n"
          "  <HighScore>0</HighScore>\n"
          "</GameModel>";
    EXPECT_EQ(StoredDocument<GameModel>(store), game);
    // Empty lists are written as self-closing elements, while the three fixed 8 by 8 grids are
    // written out in full even when they hold only zeros.
    std::string dig = Declaration
        + "<DigGameModel>\n"
          "  <CollectAll>false</CollectAll>\n"
          "  <FirstPlay>false</FirstPlay>\n"
          "  <hasRecord>false</hasRecord>\n"
          "  <Length>0</Length>\n"
          "  <Score>0</Score>\n"
          "  <Time>0</Time>\n"
          "  <MaxTime>0</MaxTime>\n"
          "  <Diamonds>0</Diamonds>\n"
          "  <Golds>0</Golds>\n"
          "  <TreasureList />\n"
          "  <CurrTreasureList />\n"
          "  <TreasureCount>0</TreasureCount>\n"
          "  <RecordJewKind>\n"
        + ZeroGrid(8, 8) + "  </RecordJewKind>\n  <RecordJewBuff>\n" + ZeroGrid(8, 8)
        + "  </RecordJewBuff>\n  <RecordTreasure>\n" + ZeroGrid(8, 8)
        + "  </RecordTreasure>\n"
          "  <HighScore>0</HighScore>\n"
          "</DigGameModel>";
    EXPECT_EQ(StoredDocument<DigGameModel>(store), dig);
    EXPECT_EQ(store.GetString("__data/__k__"),
        "__UserModel|__SharedModel|__LoginModel|__LifeBonusModel|__GameModel|__DigGameModel");
}

// Covers a document that has fewer members than the model, or members the model doesn't know, such
// as Future.
TEST_F(ModelsTest, DocumentsMissingMembersKeepTheirDefaults)
{
    // Writes straight to the store in the form Save() produces, encrypted and under the "__data/"
    // prefix, so a test can choose a document's exact content.
    auto put = [&](const char* key, const std::string& body) {
        store.SetString(std::string("__data/") + key, Security::Encrypt(Declaration + body));
    };
    put("__GameModel",
        "<GameModel><worldNo>3</worldNo><mapNo>7</mapNo><isPass>true</isPass><PassLevel>2</PassLevel>"
        "<hasItem><boolean>false</boolean></hasItem><Future>1</Future></GameModel>");
    put("__UserModel", "<UserModel><Money>12</Money></UserModel>");
    // put bypasses the storage layer, which otherwise maintains this list, so the list is written
    // by hand.
    store.SetString("__data/__k__", "__GameModel|__UserModel");
    ASSERT_TRUE(store.Commit());
    Restart();

    const GameModel& game = GameModel::Instance();
    EXPECT_EQ(game.worldNo, 3);
    EXPECT_EQ(game.mapNo, 7);
    EXPECT_TRUE(game.isPass);
    EXPECT_EQ(game.PassLevel, 2);
    EXPECT_FALSE(game.PassAorB);
    EXPECT_EQ(game.PassTimeStep, 0);
    // The stored list has one entry, false, which replaces index 0 only. Index 1 keeps its default
    // true and the other seven stay false.
    EXPECT_EQ(
        game.hasItem, (std::array<bool, 9> { false, true, false, false, false, false, false, false, false }));
    EXPECT_EQ(UserModel::Instance().Money, 12);
    EXPECT_EQ(UserModel::Instance().Life, 6);
}

TEST_F(ModelsTest, ChangesSurviveASaveAndARestartButNotACrash)
{
    UserModel::Instance().Money = 77;
    GameModel::Instance().unlockMission[2][19] = 3;
    UserModel::Instance().Save();
    GameModel::Instance().Save();
    // This value exists only in memory, so Restart() drops it and the next read gives the saved
    // 77.
    UserModel::Instance().Money = 1; // never saved
    Restart();
    EXPECT_EQ(UserModel::Instance().Money, 77);
    EXPECT_EQ(GameModel::Instance().unlockMission[2][19], 3);

    // Set without a commit leaves 5 pending in the store. Restart() alone would keep it, so the
    // test needs Crash(), which abandons pending writes first and brings back the committed 77.
    UserModel::Instance().Money = 5;
    StateServices::GetStorage().Set(UserModel::StoreKey, UserModel::Instance()); // written, not committed
    Crash();
    EXPECT_EQ(UserModel::Instance().Money, 77);
}

TEST_F(ModelsTest, SavingOneModelWritesOnlyItsKey)
{
    UserModel::Instance().Money = 900;
    // A second model is changed but not saved; its key must not appear among the store's entries
    // below.
    GameModel::Instance().worldNo = 4;
    // Taken just before the save, so the check proves that one Save() makes exactly one commit.
    int commits = store.CommitCount();
    ASSERT_TRUE(UserModel::Instance().Save());
    EXPECT_EQ(store.CommitCount(), commits + 1);
    std::vector<std::string> keys;
    for (const auto& entry : store.Entries()) keys.push_back(entry.first);
    EXPECT_EQ(keys, (std::vector<std::string> { "__data/__UserModel", "__data/__k__" }));
}

TEST_F(ModelsTest, DamagedValuesLoadAsDefaultsAndStayUntilOverwritten)
{
    UserModel::Instance().Money = 10;
    UserModel::Instance().Save();
    std::string stored = store.GetString("__data/__UserModel");
    // Picks a letter that differs from the present one, so the text does change. The document has
    // 100 bytes, which encrypt to 112 and make 152 Base64 characters plus the 16 of the key, 168
    // in all. The key takes indexes 8 to 23, so index 84 lies in the cipher text.
    stored[stored.size() / 2] = stored[stored.size() / 2] == 'A' ? 'B' : 'A';
    store.SetString("__data/__UserModel", stored);
    ASSERT_TRUE(store.Commit());
    Restart();
    EXPECT_EQ(UserModel::Instance().Money, 500);
    // Loading must not write: the damaged text is still in the store after the defaults were
    // handed out.
    EXPECT_EQ(store.GetString("__data/__UserModel"), stored);
    // Saves the defaults now held in memory. The next load gives 500 again, this time from a
    // readable document, which only the changed stored text can show.
    UserModel::Instance().Save();
    Restart();
    EXPECT_EQ(UserModel::Instance().Money, 500);
    EXPECT_NE(store.GetString("__data/__UserModel"), stored);
}

TEST_F(ModelsTest, IntialAndPassIntial)
{
    // A separate object is enough, since neither reset needs the shared instance or the store.
    GameModel game;
    game.worldNo = 5;
    game.isPass = true;
    game.PassLevel = 3;
    game.PassAorB = true;
    game.PassTimeStep = 12;
    // Items 0 and 1 are true by default, so after the reset only a later index, such as 2 below,
    // can show that the list was restored.
    game.hasItem.fill(true);
    game.Intial();
    EXPECT_EQ(game.worldNo, 1);
    EXPECT_FALSE(game.isPass);
    EXPECT_EQ(game.PassLevel, 0);
    EXPECT_TRUE(game.PassAorB) << "Intial leaves the last limit kind";
    EXPECT_EQ(game.PassTimeStep, 12);
    EXPECT_FALSE(game.hasItem[2]);
    // Intial has already cleared isPass, so it is set again to make the effect of PassIntial
    // visible.
    game.isPass = true;
    game.PassIntial();
    EXPECT_FALSE(game.isPass);
    EXPECT_FALSE(game.PassAorB);
    EXPECT_EQ(game.PassTimeStep, 0);
}

// Save() writes the object it is called on, under the key that all UserModel objects share. The
// shared instance's 1 was never saved, so after the restart it reads the other object's 2.
TEST_F(ModelsTest, SavingASeparateObjectWritesThatObject)
{
    UserModel::Instance().Money = 1;
    UserModel other;
    other.Money = 2;
    ASSERT_TRUE(other.Save());
    Restart();
    EXPECT_EQ(UserModel::Instance().Money, 2);
}
