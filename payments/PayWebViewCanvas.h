// The payment web view screen: the provider's page, its scripts, the end-fragment poll and the commit.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/InstanceMonoBase.h"
#include "payments/ChargeMallResponse.h"
#include "payments/PayWebViewParams.h"
#include "platform/WebView.h"
#include "state/IntervalTime.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Text;
} // namespace engine

namespace lumorisle {

class QueryOrderResponse;

// Lives once, in its screen asset. Where the platform shows pages inside the game ("MobilePlatform"),
// the page address is polled once a second for an end fragment; where pages open in the system
// browser (a desktop), the "Editor" panel asks the player to finish there and to press "I have paid"
// (Commit) or "Cancel" (Close). Either way the order is then committed to the server that launched
// it, and only its answer decides: success credits, everything else fails and credits nothing.
class PayWebViewCanvas : public InstanceMonoBase<PayWebViewCanvas> {
public:
    static constexpr const char* WaitName = "PayWebViewCanvas";

    ChargeMallResponse::Commodity commodity;
    std::optional<PayWebViewParams> payWebViewParams;
    // 0 not committed, 1 commit sent, 2 commit answered, 3 result handled.
    int buyStatus = 0;
    std::unique_ptr<platform::WebView> webView;
    engine::GameObject* webViewObject = nullptr; // the copy of webViewTemp the page is framed in
    engine::GameObject* webViewTemp = nullptr;
    std::string currPageStartedUrl, currPageFinishedUrl;
    IntervalTime intervalTime { 1.0f };

    engine::GameObject* mobilePlatform = nullptr;
    engine::GameObject* webRect = nullptr;
    engine::GameObject* devpWebRect = nullptr;
    engine::InputField* urlField = nullptr;
    engine::Text* pageLog = nullptr;
    engine::GameObject* editor = nullptr;
    engine::InputField* orderIdField = nullptr;
    engine::InputField* endUrlField = nullptr;
    engine::InputField* urlParamsField = nullptr;
    engine::InputField* jsField = nullptr;
    engine::Text* browserMessage = nullptr; // "Editor/.../Message": what the browser panel says
    std::string browserMessageText; // its text in the asset, for a browser that opened the page

    void Show(const ChargeMallResponse::Commodity& paid, PayWebViewParams params);
    bool IsShown() const;
    // The address poll.
    void Update() override;
    void CheckChargeEnd(const std::string& url);
    void ConfirmCommit(const std::string& order_no, int pay_status, const std::string& end_url,
        const std::string& url_params);
    void ConfirmCommit_PayC(const std::string& order_no, int pay_status);
    void ConfirmCommit_BS(
        const std::string& order_id, const std::string& end_url, const std::string& url_params);
    // Commits a payment not yet committed with pay status 0, lets the page go and hides the screen.
    void OnClose(bool destroy);
    // Hides the screen without committing when it shows order_no (its order was settled elsewhere).
    void Dismiss(const std::string& order_no);
    // The panel's commit ("I have paid").
    void OnCommit();
    void OnGo();
    void OnBack();
    // Shows the developer toolbar when its URL bar was hidden, hides it otherwise.
    void SetDevp();
    std::string currURL() const;
    bool CheckedURL() const { return buyStatus > 0; }
    // True when pages show inside the game; false on the system-browser path.
    static bool EmbeddedHost();

protected:
    void Intial() override;

private:
    // One payment from Show to its end; answers of an earlier payment act on that payment alone.
    struct Payment {
        int serial = 0;
        ChargeMallResponse::Commodity commodity;
        PayWebViewParams params;
    };
    Payment Current() const;
    bool IsCurrent(const Payment& payment) const { return payment.serial == serial_; }
    void ConfirmResult_PayC(const Payment& payment, const QueryOrderResponse& response);
    // The game server's commit answer data: status 3 is paid.
    void ConfirmResult_BS(const Payment& payment, int status);
    void AutoCreateWebView();
    void ReleaseWebView(bool destroy);
    void FrameWebView();
    void OnPageStarted(const std::string& url);
    void OnPageFinished(int statusCode, const std::string& url);
    void AddPageLog(const std::string& line);
    int serial_ = 0;
    // Views let go of inside their own callbacks are deleted a frame later.
    std::vector<std::unique_ptr<platform::WebView>> retired_;
    bool developerTools_ = false;
};

} // namespace lumorisle
