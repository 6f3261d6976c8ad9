// The payment helpers: price text, order ids, time stamps, Base64, the e-mail test and the payment clock.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/Time.h"
#include "payments/HelperFuncs.h"
#include "payments/RandomCenter.h"
#include "payments/ServerTimeTool.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/MemoryPreferenceStore.h"
#include "state/StateServices.h"

namespace lumorisle {
namespace {

// Checks the payment helpers against tables of inputs and expected results, and the order ids and
// payment clock against times the tests set themselves. The order id tests need StateServices
// installed over their own device, which their fixture does before each test and undoes after it.
// The random generators and the clocks are shared by the whole process, so tests seed or reset
// them before relying on their values.
TEST(HelperFuncsTest, PriceTextIsCutToFourDecimalsAndRoundedUpToCents)
{
    struct Case {
        double cash;
        std::string text;
    };
    // The cut comes first, then the rounding up: 0.00001 is cut to 0 and stays "0", while 0.0001
    // survives the cut and becomes a whole cent. 4.05 and 10.1 have no exact binary form and must
    // not gain a cent from that. Trailing zeros are dropped, and not-a-number gives "0".
    const std::vector<Case> cases = {
        { 5, "5" },
        { 4.5, "4.5" },
        { 4.99, "4.99" },
        { 0.105, "0.11" },
        { 19.999, "20" },
        { 20, "20" },
        { 4.05, "4.05" },
        { 0.00001, "0" },
        { 0.0001, "0.01" },
        { 500, "500" },
        { 10.1, "10.1" },
        { std::numeric_limits<double>::quiet_NaN(), "0" },
    };
    for (const Case& c : cases) EXPECT_EQ(HelperFuncs::AutoDoubleCash(c.cash), c.text) << c.cash;
}

TEST(HelperFuncsTest, EmailAddressesNeedOneLabelAndAShortTopLevel)
{
    struct Case {
        std::string text;
        bool valid;
    };
    // mail.co.uk passes but mail.co.ukk does not, so a second ending is taken only when it is
    // short. The address with a line feed is there because some pattern engines let an end anchor
    // match just before a final one.
    const std::vector<Case> cases = {
        { "ann@mail.com", true },
        { "Ann.Lee-1_x@Mail.COM", true },
        { "ann@mail.co.uk", true },
        { "ann@mail.c", false }, // one-letter top level
        { "ann@mail.info", false }, // four letters
        { "ann@sub.mail.com", false }, // two labels before the top level
        { "ann@mail.co.ukk", false },
        { "ann@@mail.com", false },
        { "@mail.com", false },
        { "ann mail@mail.com", false },
        { "ann@mail.com\n", false },
        { "", false },
    };
    for (const Case& c : cases) EXPECT_EQ(HelperFuncs::IsEmailString(c.text), c.valid) << c.text;
}

TEST(HelperFuncsTest, Base64RoundTripsAndRefusesGarbage)
{
    EXPECT_EQ(HelperFuncs::StringToBase64String("a"), "YQ==");
    // The text is five bytes in UTF-8, since the second letter takes two, which gives eight
    // characters with one "=" of padding.
    EXPECT_EQ(HelperFuncs::StringToBase64String("Löwe"), "TMO2d2U=");
    EXPECT_EQ(HelperFuncs::Base64StringToString("TMO2d2U="), "Löwe");
    // Bad input gives an empty string, not an exception.
    EXPECT_EQ(HelperFuncs::Base64StringToString("not base64!"), "");
}

// Fixes the clock and the zone, so that the date and millisecond parts of an id can be checked
// exactly. TearDown uninstalls the services while the store and the device, both members, still
// exist.
class OrderIdTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 2024-03-07 09:05:00.123 in a zone at UTC+01:00.
        device.SetNow(platform::Device::TimePoint(std::chrono::milliseconds(1709798700123LL)));
        device.SetUtcOffset(std::chrono::hours(1));
        StateServices::Install(store, device);
        engine::Random::Seed(7);
    }
    void TearDown() override { StateServices::Uninstall(); }
    platform::MemoryPreferenceStore store;
    platform::HeadlessDevice device;
};

TEST_F(OrderIdTest, OrderIdIsLocalDateMillisecondsSixDigitsAndUserId)
{
    std::string id = HelperFuncs::GenerateOrderId(23456);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(id, m, std::regex(R"((\d{4})-(\d{1,2})-(\d{1,2})-(\d+)-(\d{6})-(\d+))")))
        << id;
    EXPECT_EQ(m[1], "2024");
    EXPECT_EQ(m[2], "3") << "no leading zero";
    EXPECT_EQ(m[3], "7");
    // The local wall clock's milliseconds: one hour ahead of UTC.
    EXPECT_EQ(m[4], std::to_string(1709798700123LL + 3600000));
    EXPECT_EQ(m[4].length(), 13u);
    int random = std::stoi(m[5]);
    EXPECT_GE(random, 100000);
    // The upper bound is exclusive, so 999999 itself is not expected.
    EXPECT_LT(random, 999999);
    EXPECT_EQ(m[6], "23456");
    EXPECT_NE(HelperFuncs::GenerateOrderId(23456), id) << "a second order gets new random digits";
}

TEST_F(OrderIdTest, PaymentRandomNeitherFollowsNorShiftsTheGameSeed)
{
    // Two runs with the same seed: the same gameplay draws, different nonces and order ids.
    auto run = [] {
        engine::Random::Seed(7);
        // Draws through both payment paths, the order id and RandomCenter directly, before the
        // game generator is asked for its next number.
        std::string paymentDraws = HelperFuncs::GenerateOrderId(23456)
            + std::to_string(RandomCenter::Instance().GetIntRange(0, 1 << 30));
        return std::pair { paymentDraws, engine::Random::Next() };
    };
    auto [firstPayment, firstGame] = run();
    auto [secondPayment, secondGame] = run();
    EXPECT_NE(firstPayment, secondPayment);
    EXPECT_EQ(firstGame, secondGame);
    // Both runs above would also agree if the payment code took the same number of game draws each
    // time. This draw has no payment code before it, which rules that out.
    engine::Random::Seed(7);
    EXPECT_EQ(engine::Random::Next(), firstGame) << "no gameplay draw was taken by the payment code";

    // The maximum is exclusive, so 5 to 6 can give only 5. An empty range (3, 3) and a reversed
    // one (9, 2) both fall back to the minimum.
    for (auto [min, max] : { std::pair { 5, 6 }, std::pair { 3, 3 }, std::pair { 9, 2 } })
        EXPECT_EQ(RandomCenter::Instance().GetIntRange(min, max), min);
}

TEST(ServerTimeToolTest, ClockRunsOnFromTheLastSetting)
{
    engine::Time::Reset();
    ServerTimeTool::Reset();
    ServerTimeTool::Set(1700000000.5);
    ServerTimeTool::Set(-5); // refused
    ServerTimeTool::Set(0); // refused
    EXPECT_DOUBLE_EQ(ServerTimeTool::ServerTimeSpanSeconds(), 1700000000.5);
    EXPECT_EQ(ServerTimeTool::ServerTimeSpanSecondsInt32(), 1700000000) << "halves go to the even neighbour";
    // 90 frames of 1/60 s add 1.5 s to the .5 set above, giving 1700000002. The tolerance below
    // allows for float error in the summed steps.
    for (int i = 0; i < 90; ++i) engine::Time::Advance(1.f / 60.f);
    EXPECT_NEAR(ServerTimeTool::ServerTimeSpanSeconds(), 1700000002.0, 1e-3);
    EXPECT_EQ(ServerTimeTool::ServerTimeSpanSecondsInt32(), 1700000002);
    ServerTimeTool::Reset();
    engine::Time::Reset();
}

} // namespace
} // namespace lumorisle
