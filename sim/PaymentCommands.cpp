// The runner's payments ("--sandbox"): the sandbox pay center, the player on the provider's page,
// answer delays, an unreachable pay center, and what the sandbox and the web view show.
#include <chrono>
#include <cmath>
#include <cstdlib>

#include <spdlog/spdlog.h>

#include "payments/FunctionDefine.h"
#include "payments/PayWebViewCanvas.h"
#include "platform/curl/CurlHttpClient.h"
#include "platform/headless/ScriptedWebViewHost.h"
#include "sim/ScenarioRunner.h"
#include "tools/sandbox/SandboxServer.h"

namespace lumorisle::sim {

// Lives for the whole script: restart and kill start the app again, not the sandbox.
class RunnerSandbox {
public:
    explicit RunnerSandbox(ScenarioRunner& runner)
        : runner_(runner)
    {
        // Every answer waits for the runner's frames, so scripts are repeatable.
        server_.SetManualClock(true);
        if (!server_.Start()) throw std::runtime_error("the sandbox pay center could not start");
        sandbox::SandboxServer* server = &server_;
        FunctionDefine::SandboxStarter = [server]() -> std::optional<FunctionDefine::SandboxKeys> {
            const auto& keys = server->Credentials();
            return FunctionDefine::SandboxKeys { server->BaseUrl(), keys.appKey, keys.appSecret, keys.authKey,
                keys.messageEncryptKey };
        };
    }
    ~RunnerSandbox()
    {
        FunctionDefine::SandboxStarter = nullptr;
        server_.Stop();
    }

    sandbox::SandboxServer& Server() { return server_; }

    // Before every frame: the sandbox's clock moves one frame on, and every request the game has
    // sent is either answered (its completion waits for this frame's poll) or held by the sandbox.
    void BeforeFrame(double frameSeconds)
    {
        server_.AdvanceClock(frameSeconds);
        auto* http = dynamic_cast<platform::CurlHttpClient*>(runner_.Platform().http.get());
        if (!http) return;
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (true) {
            http->Drive();
            // Answers of requests the game let go (a killed app) are finished too, so the sandbox's
            // orders are the same on every run.
            bool settled = server_.OnlyHeldAreServed();
            for (platform::HttpRequestId id : http->RunningIds())
                if (!server_.IsHeld(std::to_string(id))) settled = false;
            if (settled) return;
            if (std::chrono::steady_clock::now() > limit) {
                spdlog::warn("runner: a request is still running after 10 s of real time");
                return;
            }
            http->Wait(2);
        }
    }

private:
    ScenarioRunner& runner_;
    sandbox::SandboxServer server_;
};

std::shared_ptr<RunnerSandbox> StartRunnerSandbox(ScenarioRunner& runner)
{
    return std::make_shared<RunnerSandbox>(runner);
}

void BeforeSandboxFrame(RunnerSandbox& sandbox, double frameSeconds)
{
    sandbox.BeforeFrame(frameSeconds);
}

namespace {

RunnerSandbox& SandboxOf(ScenarioRunner& r)
{
    if (!r.Sandbox()) throw CommandError("the payment commands need --sandbox");
    return *r.Sandbox();
}

platform::ScriptedWebViewHost* Host(ScenarioRunner& r)
{
    return dynamic_cast<platform::ScriptedWebViewHost*>(r.Platform().webView.get());
}

// The page the payment web view shows now, or nullptr.
platform::ScriptedWebView* ShownPage(ScenarioRunner& r)
{
    PayWebViewCanvas* screen = PayWebViewCanvas::Instance;
    platform::ScriptedWebViewHost* host = Host(r);
    if (!screen || !screen->IsShown() || !screen->webView || !host) return nullptr;
    for (platform::ScriptedWebView* view : host->Live())
        if (view == screen->webView.get()) return view;
    return nullptr;
}

} // namespace

void RegisterPaymentCommands(ScenarioRunner::CommandTable& t)
{
    t["payer"] = [](ScenarioRunner& r, const ScenarioRunner::Args& a, const std::string&) {
        if (a.size() != 1 || (a[0] != "paid" && a[0] != "failed" && a[0] != "left"))
            throw CommandError("usage: payer paid|failed|left");
        sandbox::SandboxServer& server = SandboxOf(r).Server();
        auto orders = server.Orders();
        if (orders.empty()) throw CommandError("the sandbox has no order to pay");
        const auto& order = orders.back();
        platform::ScriptedWebView* page = ShownPage(r);
        if (a[0] == "left") {
            // The player closes the provider's page without paying.
            if (page) page->RequestClose();
        } else {
            server.SetOrderState(order.orderNo,
                a[0] == "paid" ? sandbox::SandboxServer::PaySuccess : sandbox::SandboxServer::PayFailed);
            // The provider's page goes to its end, where the payment web view sees it.
            if (page)
                page->Navigate(
                    server.BaseUrl() + "/sandbox/pay/done?order_no=" + order.orderNo + "&result=" + a[0]);
        }
        r.RunFrames(1);
    };
    t["sandbox"] = [](ScenarioRunner& r, const ScenarioRunner::Args& a, const std::string&) {
        sandbox::SandboxServer& server = SandboxOf(r).Server();
        if (a.size() == 2 && a[0] == "delay") {
            double seconds = ParseNumber(a[1], "delay");
            if (seconds < 0) throw CommandError("bad delay \"" + a[1] + "\"");
            server.SetAnswerDelay(seconds);
        } else if (a.size() == 1 && a[0] == "down") {
            // The game's idle connections close with the server, so it stops without waiting for them.
            if (auto* http = dynamic_cast<platform::CurlHttpClient*>(r.Platform().http.get()))
                http->CloseIdleConnections();
            server.SetReachable(false);
        } else if (a.size() == 1 && a[0] == "up") {
            if (!server.SetReachable(true)) throw CommandError("the sandbox could not listen again");
        } else {
            throw CommandError("usage: sandbox delay S | sandbox down | sandbox up");
        }
    };
    t["orders"] = [](ScenarioRunner& r, const ScenarioRunner::Args& a, const std::string&) {
        if (!a.empty()) throw CommandError("usage: orders");
        nlohmann::json list = nlohmann::json::array();
        for (const auto& o : SandboxOf(r).Server().Orders()) {
            char* end = nullptr;
            double amount = std::strtod(o.amount.c_str(), &end);
            nlohmann::json item = { { "order_no", o.orderNo }, { "status", o.state } };
            if (end && *end == '\0' && !o.amount.empty())
                item["amount"] = amount;
            else
                item["amount"] = o.amount;
            item["queries"] = o.queries;
            list.push_back(item);
        }
        r.Print({ { "orders", list } });
    };
    t["webview"] = [](ScenarioRunner& r, const ScenarioRunner::Args& a, const std::string&) {
        if (!a.empty()) throw CommandError("usage: webview");
        PayWebViewCanvas* screen = PayWebViewCanvas::Instance;
        bool open = screen && screen->IsShown();
        std::string url = open && screen->webView ? screen->webView->Url() : "";
        // The sandbox's own address changes with its port: it is left out, so output stays the same.
        if (RunnerSandbox* sandbox = r.Sandbox()) {
            const std::string base = sandbox->Server().BaseUrl();
            if (url.rfind(base, 0) == 0) url = url.substr(base.size());
        }
        r.Print({ { "open", open }, { "url", url } });
    };
}

} // namespace lumorisle::sim
