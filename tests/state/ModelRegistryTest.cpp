// The models as one set: saving all six at once, the JSON view and setting members by path.
#include "StateTestSupport.h"

#include "state/DigGameModel.h"
#include "state/GameModel.h"
#include "state/LifeBonusModel.h"
#include "state/LoginModel.h"
#include "state/ModelRegistry.h"
#include "state/SharedModel.h"
#include "state/UserModel.h"

using namespace lumorisle;

// Works on all the models through three functions: one saves them together, one shows them as JSON
// and one sets a member from a text path. The tests change or read the single model instances
// directly and compare these with what the functions report. The store belongs to the fixture,
// which can count its commits, make them fail and drop unsaved models, so a test can tell what was
// stored from what was only in memory.
class ModelRegistryTest : public statetest::StateTest { };

TEST_F(ModelRegistryTest, SaveAllModelsWritesTheSixInOrderWithOneCommit)
{
    UserModel::Instance().Money = 10;
    DigGameModel::Instance().TreasureList = { 4, 5 };
    // Counted before the save, so the check below shows one commit for all six models: they reach
    // the store together or not at all.
    int commits = store.CommitCount();
    ASSERT_TRUE(SaveAllModels());
    EXPECT_EQ(store.CommitCount(), commits + 1);
    EXPECT_EQ(store.GetString("__data/__k__"),
        "__SharedModel|__UserModel|__LoginModel|__LifeBonusModel|__GameModel|__DigGameModel");
    // This 99 is never saved, so after the crash the model reads the stored 10 again.
    UserModel::Instance().Money = 99;
    Crash();
    EXPECT_EQ(UserModel::Instance().Money, 10);
    EXPECT_EQ(DigGameModel::Instance().TreasureList, (std::vector<int> { 4, 5 }));

    // A failed commit has to reach the caller as false.
    store.SetCommitFails(true);
    EXPECT_FALSE(SaveAllModels());
}

TEST_F(ModelRegistryTest, ModelsToJsonShowsEveryStoredMember)
{
    // Indices start at 0, so this is the last of the 20 entries in the third list.
    GameModel::Instance().unlockMission[2][19] = 2;
    nlohmann::json all = ModelsToJson();
    std::vector<std::string> names;
    for (const auto& [name, value] : all.items()) names.push_back(name);
    EXPECT_EQ(names.size(), 6u);
    EXPECT_EQ(all["UserModel"], nlohmann::json({ { "Money", 500 }, { "Life", 6 } }));
    EXPECT_EQ(all["SharedModel"]["IsSound"], true);
    // A fresh model has the day before the fixture's clock as its last counted day, so a first
    // visit counts as the next day and gives bonus day 1.
    EXPECT_EQ(all["LoginModel"]["LoginedDataTime"], "2024-05-09T00:00:00");
    EXPECT_EQ(all["LoginModel"].size(), 2u) << "the static bonus tables are not stored";
    // The fresh stamp is the device's present reading, written with its offset, so no absence has
    // built up yet.
    EXPECT_EQ(all["LifeBonusModel"],
        nlohmann::json({ { "LifeBonusDataTime", "2024-05-10T12:34:56.1234567+02:00" } }));
    EXPECT_EQ(all["GameModel"].size(), 13u);
    EXPECT_EQ(all["GameModel"]["unlockMission"][2][19], 2);
    EXPECT_EQ(all["GameModel"]["hasItem"].size(), 9u);
    // An empty list shows as [] and not as null.
    EXPECT_EQ(all["DigGameModel"]["TreasureList"], nlohmann::json::array());
    EXPECT_EQ(all["DigGameModel"]["RecordJewKind"].size(), 8u);
}

TEST_F(ModelRegistryTest, SetModelMemberChangesTheLoadedModel)
{
    // The text is read by the type of the member it names: a number, true or false, a date-time
    // without quotes, or a JSON array for a whole list. Indices in the path reach one entry, one
    // pair of brackets for each level of nesting.
    const std::pair<const char*, const char*> sets[] = {
        { "UserModel.Money", "299" },
        { "GameModel.isAutoHint", "true" },
        { "GameModel.hasItem[4]", "true" },
        { "GameModel.unlockMission[2][19]", "2" },
        { "SharedModel.IsSound", "false" },
        { "LoginModel.LoginedDataTime", "2024-05-08T00:00:00" },
        { "LifeBonusModel.LifeBonusDataTime", "2024-05-10T12:00:00+02:00" },
        { "DigGameModel.TreasureList", "[1,2,3]" },
        { "GameModel.hasItem", "[false,false,false,false,false,false,false,false,true]" },
    };
    for (const auto& [path, value] : sets) {
        std::string error;
        EXPECT_TRUE(SetModelMember(path, value, error)) << path << ": " << error;
    }
    EXPECT_EQ(UserModel::Instance().Money, 299);
    EXPECT_TRUE(GameModel::Instance().isAutoHint);
    EXPECT_EQ(GameModel::Instance().unlockMission[2][19], 2);
    EXPECT_FALSE(SharedModel::Instance().IsSound);
    EXPECT_EQ(LoginModel::Instance().LoginedDataTime.ToString(), "2024-05-08T00:00:00");
    EXPECT_EQ(LifeBonusModel::Instance().LifeBonusDataTime.ToString(), "2024-05-10T12:00:00+02:00");
    EXPECT_EQ(DigGameModel::Instance().TreasureList, (std::vector<int> { 1, 2, 3 }));
    // The whole list is set after hasItem[4] and replaces it, so only the last entry is true.
    EXPECT_EQ(GameModel::Instance().hasItem,
        (std::array<bool, 9> { false, false, false, false, false, false, false, false, true }));
}

TEST_F(ModelRegistryTest, SetModelMemberExplainsWhatIsWrong)
{
    // Paths are checked from model to member to index, then the value. 99999999999 does not fit a
    // 32-bit int and is refused instead of cut short. The valid indices end at 8 for hasItem and
    // at 7 and 19 for unlockMission, and -1 is refused as well.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        { "Money", "1", "is not Model.member" },
        { "PlayerModel.Money", "1", "unknown model 'PlayerModel'" },
        { "UserModel.Coins", "1", "unknown member 'Coins' of UserModel" },
        { "UserModel.Money", "lots", "UserModel.Money: 'lots' is not an integer" },
        { "UserModel.Money", "99999999999", "is not an integer" },
        { "GameModel.isAutoHint", "yes", "is not true or false" },
        { "GameModel.hasItem[9]", "true", "index 9 is out of range (9 entries)" },
        { "GameModel.unlockMission[8][0]", "1", "index 8 is out of range (8 entries)" },
        { "GameModel.unlockMission[0][20]", "1", "GameModel.unlockMission[0]: index 20 is out of range" },
        { "GameModel.unlockMission[-1][0]", "1", "is not a number from 0" },
        { "GameModel.hasItem[1", "true", "missing ]" },
        { "UserModel.Money[0]", "1", "UserModel.Money is not a list" },
        { "LoginModel.LoginedDataTime", "yesterday", "is not a date-time" },
        { "GameModel.hasItem", "[true]", "expected 9 entries" },
        { "DigGameModel.TreasureList", "1,2", "takes a JSON value" },
    };
    for (const auto& [path, value, message] : cases) {
        // A new string for each case, so an earlier message cannot satisfy the search below, which
        // looks only for the telling part of the text.
        std::string error;
        EXPECT_FALSE(SetModelMember(path, value, error)) << path;
        EXPECT_NE(error.find(message), std::string::npos) << path << ": " << error;
    }
    // 500 is the fresh model's value: the refused sets of Money above wrote nothing.
    EXPECT_EQ(UserModel::Instance().Money, 500);
    EXPECT_EQ(GameModel::Instance().hasItem[0], true) << "a refused list leaves the member as it was";
}
