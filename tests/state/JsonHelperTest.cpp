// Both JSON helpers: records with their own JSON form, and stored records by their member lists.
#include "StateTestSupport.h"

#include "state/JsonHelper.h"
#include "state/UserModel.h"
#include "state/framework/JsonHelper.h"

namespace {

// Sends a small record through the global helper, which relies on the record's own to_json and
// from_json, and a stored model through the framework helper, which relies on its member list.
// Both helpers answer unreadable input with an empty result instead of an exception.
struct Answer {
    int code = 0;
    std::string message;
};
void to_json(nlohmann::json& j, const Answer& a)
{
    j = { { "code", a.code }, { "message", a.message } };
}
void from_json(const nlohmann::json& j, Answer& a)
{
    // `at` throws on an absent key and get_to on a wrong type, so a record is either read whole or
    // refused.
    j.at("code").get_to(a.code);
    j.at("message").get_to(a.message);
}

} // namespace

class JsonHelperTest : public statetest::StateTest { };

TEST_F(JsonHelperTest, GlobalHelperUsesTheRecordsJsonForm)
{
    EXPECT_EQ(lumorisle::JsonHelper::ToJson(Answer { 200, "ok" }), R"({"code":200,"message":"ok"})");
    auto read = lumorisle::JsonHelper::ToObject<Answer>(R"({"message":"fine","code":7})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->code, 7);
    EXPECT_EQ(read->message, "fine");
    EXPECT_FALSE(lumorisle::JsonHelper::ToObject<Answer>("{not json"));
    EXPECT_FALSE(lumorisle::JsonHelper::ToObject<Answer>(R"({"code":"7"})"));
}

TEST_F(JsonHelperTest, FrameworkHelperUsesTheMemberLists)
{
    using lumorisle::framework::JsonHelper;
    lumorisle::UserModel user;
    user.Money = 42;
    // Keys come out in alphabetical order, whatever order the members have.
    EXPECT_EQ(JsonHelper::ToString(user), R"({"Life":6,"Money":42})");
    auto read = JsonHelper::Parse<lumorisle::UserModel>(R"({"Money":3})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Money, 3);
    // Unlike Answer above, an absent member is no error: Life keeps its default of 6.
    EXPECT_EQ(read->Life, 6);
    EXPECT_FALSE(JsonHelper::Parse<lumorisle::UserModel>(R"({"Money":"3"})"));

    std::string scrambled = JsonHelper::ToEncryptedString(user);
    auto back = JsonHelper::ParseFromEncrypted<lumorisle::UserModel>(scrambled);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Money, 42);
    EXPECT_FALSE(JsonHelper::ParseFromEncrypted<lumorisle::UserModel>("garbage"));
}
