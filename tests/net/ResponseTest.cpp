// Reading game-server answers: the base record, every answer type, the parser registry, risk control.
#include <gtest/gtest.h>

#include "NetFixture.h"
#include "net/ChargeChannelPayCResponse.h"
#include "net/ChargeChannelResponse.h"
#include "net/ChargeCreateCreditResponse.h"
#include "net/ChargeCreateResponse.h"
#include "net/ChargeFormCommitResponse.h"
#include "net/ChargeMallResponse.h"
#include "net/ChargeRecommendChannelResponse.h"
#include "net/ChargeWebviewCommitResponse.h"
#include "net/CraeteOrderPayCResponse.h"
#include "net/HttpRespCode.h"
#include "net/KYCCompleteResponse.h"
#include "net/KYCOptionalGetRewardResponse.h"
#include "net/KYCOptionalInfoResponse.h"
#include "net/KYCStatusResponse.h"
#include "net/KYCTokenResponse.h"
#include "net/QueryOrderPayCResponse.h"
#include "net/ResponseParser.h"

namespace lumorisle::testing {
namespace {

using namespace NetWork;

// Feeds JSON texts to the answer readers and checks both the values that come out and the way bad
// input is reported. Response::ToObject puts a failure inside the object it returns, as the code
// SerializeFail with a text in error, so the tests look at fields instead of expecting exceptions.
// A shared helper reads an answer, checks typed members and writes it out again. ResponseParser
// chooses a parser by API string, and its own failures take the same SerializeFail form. The risk
// test replaces the server clock and has to put it back at the end.
TEST(Response, TheBaseRecordAndItsFailures)
{
    auto ok = Response::ToObject<Response>(R"({"code":0,"time":1704067200,"message":"ok","errors":["a"],
        "tag":{"x":1,"y":"z"},"popup_notice":{"id":3,"title":"Maintenance"},"notification":[{"name":"n1"}]})");
    EXPECT_EQ(ok->code, 0);
    EXPECT_EQ(ok->TimeSpan(), 1704067200);
    EXPECT_TRUE(ok->HasPopupNotice());
    EXPECT_EQ(ok->popup_notice->title, "Maintenance");
    // tag mixes a number and a string, so its values keep their own JSON types instead of being
    // forced into one.
    EXPECT_EQ(ok->tag["x"], 1);
    EXPECT_EQ(ok->notification.at(0).name, "n1");
    // An empty object is still a readable answer: the missing time counts as 0, the missing popup
    // as none, and no error is recorded.
    auto bare = Response::ToObject<Response>("{}");
    EXPECT_EQ(bare->TimeSpan(), 0);
    EXPECT_FALSE(bare->HasPopupNotice());
    EXPECT_EQ(bare->Error(), "");

    struct Case {
        const char* text;
        const char* why;
    };
    // Each row has one mistake, and why is the part of the message that must name it, with the
    // path from the root to the member, such as data.charge_id. Numbers in quotes are not
    // converted, so "7" is refused. risk_charge_end_time may be left out, but once present it must
    // have the right type.
    for (Case c : { Case { "not json", "not a JSON object" }, Case { "", "not a JSON object" },
             Case { R"({"code":"0"})", "code: expected an integer" },
             Case { R"({"code":0,"data":{"charge_id":"7"}})", "data.charge_id: expected an integer" },
             Case { R"({"code":0,"data":{"monitor":[]}})", "data.monitor: expected an object" },
             Case { R"({"code":0,"data":{"risk_charge_end_time":true}})",
                 "data.risk_charge_end_time: expected an integer" } }) {
        SCOPED_TRACE(c.text);
        auto r = Response::ToObject<ChargeCreateResponse>(c.text);
        // A failed read still returns an object. The checks below dereference r, so a null pointer
        // has to stop the test here.
        ASSERT_TRUE(r);
        EXPECT_EQ(r->code, HttpRespCode::SerializeFail);
        EXPECT_NE(r->error.find("ChargeCreateResponse"), std::string::npos) << r->error;
        EXPECT_NE(r->error.find(c.why), std::string::npos) << r->error;
        EXPECT_TRUE(r->data.order_id.empty()) << "a failed read leaves no half-read data";
    }
}

// Every answer type reads its members and writes them back unchanged.
template <class T> void RoundTrip(const std::string& text, const std::function<void(const T&)>& check)
{
    SCOPED_TRACE(T::TypeName);
    auto r = Response::ToObject<T>(text);
    // ASSERT leaves only this helper. A type that cannot be read skips its own check, and the
    // calling test goes on with the next type.
    ASSERT_EQ(r->code, 0) << r->error;
    check(*r);
    auto again = Response::ToObject<T>(r->ToJson());
    // Compares two written texts, not the input, which may leave members out. Whatever the first
    // ToJson puts out must survive another read and write.
    EXPECT_EQ(again->ToJson(), r->ToJson());
}

TEST(Response, EveryAnswerTypeReadsItsData)
{
    RoundTrip<ChargeCreateResponse>(
        R"({"code":0,"data":{"step":"webview","charge_id":7,"order_id":"GS1","url":"u",
        "monitor":{"sub_string":["done"]}}})",
        [](auto& r) {
            EXPECT_EQ(r.data.charge_id, 7);
            // The member is missing from the text above, so the optional stays unset instead of
            // becoming 0.
            EXPECT_FALSE(r.data.risk_charge_end_time);
        });
    // charge_activity_id is an explicit null here, and that must not make the read fail.
    RoundTrip<ChargeWebviewCommitResponse>(
        R"({"code":0,"data":{"status":3,"balance":{"money":1.5,"chips":2,"bonus":0.25},
        "user_id":12345678901,"charge_activity_id":null,"adjust":{"amount":2,"is_push":1}}})",
        [](auto& r) {
            EXPECT_EQ(r.data.status, 3);
            // Cash adds money and bonus, 1.5 + 0.25 = 1.75. The 2 chips are not counted.
            EXPECT_DOUBLE_EQ(r.data.balance.Cash(), 1.75);
            // This id is above 2147483647, the largest 32-bit int, so the member needs 64 bits all
            // the way through reading and writing.
            EXPECT_EQ(r.data.user_id, 12345678901LL);
            EXPECT_EQ(r.data.adjust.is_push, 1);
        });
    // For this type data is an array, not an object, so the elements are reached directly with
    // at().
    RoundTrip<ChargeChannelResponse>(R"({"code":0,"data":[{"name":"paypal","method":"","merchant_id":"m"}]})",
        [](auto& r) { EXPECT_EQ(r.data.at(0).merchant_id, "m"); });
    RoundTrip<NetWork::ChargeMallResponse>(
        R"({"code":0,"data":{"list":[{"id":3,"amount":4.99,"productId":"500 Coins",
        "extra_items":{"2":500}}],"config":{"diamond":"x"},"season_card_list":[]}})",
        [](auto& r) {
            // Guards the indexing below. A failure leaves just this lambda, and the helper then
            // still does its write-back comparison.
            ASSERT_EQ(r.data.list.size(), 1u);
            EXPECT_EQ(r.data.list[0].id, 3);
            EXPECT_DOUBLE_EQ(r.data.list[0].RewardDiamond(), 500);
            EXPECT_EQ(r.data.config.diamond, "x");
        });
    // The raw string needs its own delimiter J: the script value x() is followed by a quote, and
    // that pair of characters would end a plain raw string early.
    auto credit
        = R"J({"code":0,"data":{"step":"webview","charge_id":1,"javascript":[{"sub_string":"pay","script":"x()"}],
        "fields":[{"key":"card","type":"text","title":"Card","placeholder":"0000"}],"_channel":"c","user_id":5,"error_code":null}})J";
    RoundTrip<ChargeCreateCreditResponse>(credit, [](auto& r) {
        EXPECT_EQ(r.data.javascript.at(0).script, "x()");
        EXPECT_EQ(r.data.fields.at(0).placeholder, "0000");
        EXPECT_EQ(r.data._channel, "c");
        // A null for an optional member reads as unset, the same as a missing one.
        EXPECT_FALSE(r.data.error_code);
    });
    // The form commit answer accepts the same text as the credit answer, so one literal serves
    // both types.
    RoundTrip<ChargeFormCommitResponse>(credit, [](auto& r) { EXPECT_EQ(r.data.user_id, 5); });
    RoundTrip<ChargeRecommendChannelResponse>(R"({"code":0,"data":{"channel":"paypal","fields":[]}})",
        [](auto& r) { EXPECT_EQ(r.data.channel, "paypal"); });
    RoundTrip<ChargeChannelPayCResponse>(
        R"({"code":0,"data":{"white_list":["a"],"channel_list":{"us":["paypal","card"]}}})",
        [](auto& r) { EXPECT_EQ(r.data.channel_list.at("us").at(1), "card"); });
    // extra_params holds free JSON under each key, here an array that is indexed without a fixed
    // type.
    RoundTrip<CraeteOrderPayCResponse>(R"({"code":0,"data":{"amount":9.99,"except_risk_control":true,
        "kyc_info":{"kyc_level":"L1","is_artificial":true},"extra_params":{"k":[1,2]}}})",
        [](auto& r) {
            EXPECT_TRUE(r.data.except_risk_control);
            EXPECT_TRUE(r.data.kyc_info.is_artificial);
            EXPECT_EQ(r.data.extra_params.at("k")[1], 2);
        });
    RoundTrip<QueryOrderPayCResponse>(R"({"code":0,"data":{"status":3,"recommend_charge":{"id":9},
        "kyc_info_optional":{"need_certification":1}}})",
        [](auto& r) {
            EXPECT_EQ(r.data.recommend_charge.id, 9);
            EXPECT_EQ(r.data.kyc_info_optional.need_certification, 1);
        });
    RoundTrip<KYCTokenResponse>(
        R"({"code":0,"data":{"status":1,"token":"t"}})", [](auto& r) { EXPECT_EQ(r.data.token, "t"); });
    RoundTrip<KYCCompleteResponse>(
        R"({"code":0,"data":{"kyc_status":2}})", [](auto& r) { EXPECT_EQ(r.data.kyc_status, 2); });
    RoundTrip<KYCOptionalInfoResponse>(
        R"({"code":0,"data":{"reward_bonus":5}})", [](auto& r) { EXPECT_EQ(r.data.reward_bonus, 5); });
    RoundTrip<KYCOptionalGetRewardResponse>(
        R"({"code":0,"data":{"reward_bonus":6}})", [](auto& r) { EXPECT_EQ(r.data.reward_bonus, 6); });
    RoundTrip<KYCStatusResponse>(
        R"({"code":0,"data":{"kyc_level":"L2"}})", [](auto& r) { EXPECT_EQ(r.data.kyc_level, "L2"); });
}

TEST(Response, TheRegistryRunsTheParserOfEachApi)
{
    ResponseParser::RegisterType<KYCTokenResponse>("test/token");
    auto parsed = ResponseParser::ToObjectEx("test/token", R"({"code":0,"data":{"token":"abc"}})");
    // ToObjectEx returns the base type, so the cast shows which parser ran. token is a bare
    // pointer into the object that parsed owns, so parsed has to stay alive while it is used.
    auto* token = dynamic_cast<KYCTokenResponse*>(parsed.get());
    ASSERT_NE(token, nullptr);
    EXPECT_EQ(token->data.token, "abc");

    // The first registration stays.
    ResponseParser::RegisterType<KYCStatusResponse>("test/token");
    EXPECT_NE(dynamic_cast<KYCTokenResponse*>(ResponseParser::ToObjectEx("test/token", "{}").get()), nullptr);

    // An API nobody registered gives a SerializeFail answer, not a null pointer.
    auto none = ResponseParser::ToObjectEx("test/unknown", "{}");
    EXPECT_EQ(none->code, HttpRespCode::SerializeFail);
    // rfind with position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(none->error.rfind("[test/unknown]: error=", 0), 0u) << none->error;

    // Registers a bare function in place of a type. ToObjectEx must catch what it throws and
    // return an answer that holds the API, the exception's text and the raw body.
    ResponseParser::Register(
        "test/throws", [](const std::string&, const std::string&) -> std::shared_ptr<Response> {
            throw std::runtime_error("parser broke");
        });
    auto thrown = ResponseParser::ToObjectEx("test/throws", "{\"code\":0}");
    EXPECT_EQ(thrown->code, HttpRespCode::SerializeFail);
    EXPECT_NE(thrown->error.find("test/throws"), std::string::npos);
    EXPECT_NE(thrown->error.find("parser broke"), std::string::npos);
    EXPECT_NE(thrown->error.find("{\"code\":0}"), std::string::npos);
}

TEST(Response, ActivityEndCodes)
{
    EXPECT_TRUE(HttpRespCode::IsActivityEndCode(1140));
    EXPECT_TRUE(HttpRespCode::IsActivityEndCode(1145));
    EXPECT_FALSE(HttpRespCode::IsActivityEndCode(1128));
}

TEST(ChargeCreateResponse, RiskControlHoldsUntilItsEndTime)
{
    // A fixed server time makes the end times below exact: 600 seconds ahead, or one second past.
    ServerTimeTool::Set(1704067200);
    struct Case {
        const char* step;
        std::optional<int> end;
        bool riskStep, inRisk;
    };
    // IsRiskStep looks at the step alone, while IsInRisk also needs an end time still ahead. With
    // the end one second past, the step is still a risk step but the hold is over; without an end
    // time there is no hold; and a webview step is never held, even with an end 600 seconds ahead.
    for (Case c : { Case { "risk_control", 1704067200 + 600, true, true },
             Case { "risk_control", 1704067200 - 1, true, false },
             Case { "risk_control", std::nullopt, true, false },
             Case { "webview", 1704067200 + 600, false, false }, Case { "", std::nullopt, false, false } }) {
        SCOPED_TRACE(c.step);
        ChargeCreateResponse::Data d;
        d.step = c.step;
        d.risk_charge_end_time = c.end;
        EXPECT_EQ(d.IsRiskStep(), c.riskStep);
        EXPECT_EQ(d.IsInRisk(), c.inRisk);
    }
    // Gives later tests the normal clock back. The loop uses only EXPECT, so a failed check still
    // gets here.
    ServerTimeTool::Reset();
}

} // namespace
} // namespace lumorisle::testing
