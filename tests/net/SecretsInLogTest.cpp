// No key, secret or signing string ever reaches the log, whatever the requests meet on the way.
#include "NetFixture.h"
#include "net/ChargeCreateRequest.h"
#include "net/ChargeWebviewCommitRequest.h"
#include "net/LaunchCreditCardRequest.h"
#include "net/LaunchPaypalRequest.h"
#include "net/QueryOrderRequest.h"

namespace lumorisle::testing {
namespace {

using Fault = sandbox::SandboxServer::Fault;

TEST_F(NetTest, NoSecretOrSigningStringIsEverLogged)
{
    config_->isOpenMessageEncrypt = true;
    std::vector<std::string> signingStrings;
    int answers = 0;
    auto text = [&](const std::string&) { ++answers; };
    auto parsed = [&](const std::shared_ptr<NetWork::Response>&) { ++answers; };

    // Answered, refused for a bad signature, an HTTP error, a timeout, and each wire form.
    server_->InjectFault("/api/v1/payments/paypal", Fault { Fault::Kind::Status, 0, 500, "down" });
    auto launch = std::make_shared<LaunchPaypalRequest>(text);
    launch->AddParam("amount", 4.99);
    launch->Post();
    auto card = std::make_shared<LaunchCreditCardRequest>(text);
    card->AddParam("card_number", "4111111111111111");
    card->Post();
    auto query = std::make_shared<QueryOrderRequest>("SB0000000001", text);
    query->Get();
    auto create = std::make_shared<NetWork::ChargeCreateRequest>("", "paypal", 42, parsed);
    create->Post();
    // A timeout "second" of 100 ms: the commit's attempts time out a tenth as late as in play.
    NetWork::ApiManager::TimeoutSecondMs = 100;
    auto commit = std::make_shared<NetWork::ChargeWebviewCommitRequest>("GS0000000002", "", "", parsed);
    commit->UseEncrypt();
    commit->timeout = 1;
    commit->repeat = 2;
    server_->InjectFault("/api/charge/webview/commit", Fault { Fault::Kind::Delay, 250 });
    commit->Post();
    ASSERT_TRUE(RunUntilIdle(30));
    EXPECT_EQ(answers, 5);

    config_->payCenterAppSecret = "0123456789abcdef0123456789abcdeZ";
    config_->authKey = "another-secret-key";
    auto refused = std::make_shared<LaunchPaypalRequest>(text);
    refused->Post();
    auto refusedToo = std::make_shared<NetWork::ChargeCreateRequest>("", "paypal", 43, parsed);
    refusedToo->Post();
    ASSERT_TRUE(RunUntilIdle());

    // The signed material itself, without the secret at its end: logging it would be as bad.
    for (auto& r : std::vector<std::shared_ptr<PayCenterRequest>> { launch, card, query, refused })
        signingStrings.push_back(PayCenterRequest::SigningString(r->Params, ""));
    for (auto& r : std::vector<std::shared_ptr<NetWork::HttpRequest>> { create, commit, refusedToo }) {
        auto withoutKey = [](const std::string& signing, const std::string& key) {
            return signing.size() > key.size() && signing.ends_with(key)
                ? signing.substr(0, signing.size() - key.size())
                : signing;
        };
        const std::string key = r == refusedToo ? config_->authKey : TestCredentials().authKey;
        signingStrings.push_back(withoutKey(r->signature, key));
        if (!r->encryptSignature.empty()) signingStrings.push_back(withoutKey(r->encryptSignature, key));
    }

    auto lines = LogLines();
    ASSERT_GT(lines.size(), 10u) << "the flows above did log";
    std::vector<std::string> secrets
        = { TestCredentials().appSecret, TestCredentials().authKey, TestCredentials().messageEncryptKey,
              config_->payCenterAppSecret, config_->authKey, "4111111111111111" };
    for (const std::string& line : lines) {
        for (const std::string& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
        for (const std::string& signing : signingStrings) {
            ASSERT_FALSE(signing.empty());
            EXPECT_EQ(line.find(signing), std::string::npos) << line;
        }
    }
}

} // namespace
} // namespace lumorisle::testing
