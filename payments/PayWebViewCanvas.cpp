// The payment web view screen: showing the page, injecting its scripts, watching its address, committing.
#include "payments/PayWebViewCanvas.h"

#include <fmt/format.h>

#include "app/AppConfig.h"
#include "app/Translation.h"
#include "engine/BackKeyLayer.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"
#include "net/ChargeWebviewCommitRequest.h"
#include "net/ChargeWebviewCommitResponse.h"
#include "net/QueryOrderRequest.h"
#include "net/QueryOrderResponse.h"
#include "payments/CreditCardUI.h"
#include "payments/DebugLog.h"
#include "payments/DepositInfoUI.h"
#include "payments/FunctionDefine.h"
#include "payments/HelperFuncs.h"
#include "payments/PaymentNotices.h"
#include "payments/PendingOrders.h"
#include "platform/WebView.h"

namespace lumorisle {

namespace {
// The notice of a payment that went wrong; the colour tags stay out of the translated word.
std::string Failed()
{
    return "<color=#00FFDFFF>" + _("Failed") + "</color>";
}

// Returns a borrowed pointer that the engine's platform owns, or null when there is no engine yet
// or the platform has no web view host. Callers must test it before use.
platform::WebViewHost* Host()
{
    engine::Engine* engine = engine::Engine::Instance();
    return engine ? engine->Platform().webView.get() : nullptr;
}

// Yields null when the root, the object or its component is missing, so a screen asset without
// that field still loads. That is why each use of the stored fields tests for null.
engine::InputField* FindField(engine::GameObject* root, const std::string& path)
{
    engine::GameObject* go = root ? root->Find(path) : nullptr;
    return go ? go->GetComponent<engine::InputField>() : nullptr;
}

// A path with no object or no button is skipped silently. The action is moved into the listener,
// so it must not rely on locals of the caller.
void OnClick(engine::GameObject* root, const std::string& path, std::function<void()> action)
{
    engine::GameObject* go = root ? root->Find(path) : nullptr;
    if (auto* button = go ? go->GetComponent<engine::Button>() : nullptr)
        button->onClick.AddListener(std::move(action));
}
} // namespace

// Without an engine or a host the answer is false, so Show takes the browser branch instead of
// waiting for a page that could never appear inside the game.
bool PayWebViewCanvas::EmbeddedHost()
{
    platform::WebViewHost* host = Host();
    return host && host->Embedded();
}

// Collects the parts of the screen by path and wires the buttons; a panel missing from the asset
// leaves its pointers null. It runs before the first Show, which relies on these pointers and on
// the saved browser message.
void PayWebViewCanvas::Intial()
{
    engine::GameObject* root = gameObject();
    mobilePlatform = root->Find("MobilePlatform");
    if (mobilePlatform) {
        webRect = mobilePlatform->Find("WebRect");
        devpWebRect = mobilePlatform->Find("DevpWebRect");
        webViewTemp = mobilePlatform->Find("PayWebView");
        // The template itself stays hidden; AutoCreateWebView activates a copy of it for the
        // payment, and ReleaseWebView destroys that copy.
        if (webViewTemp) webViewTemp->SetActive(false);
        urlField = FindField(mobilePlatform, "Toolbar/InputField");
        if (engine::GameObject* log = mobilePlatform->Find("Toolbar/DescScrollView/Viewport/Content"))
            pageLog = log->GetComponent<engine::Text>();
        OnClick(mobilePlatform, "Toolbar/Go", [this] { OnGo(); });
        OnClick(mobilePlatform, "Toolbar/Back", [this] { OnBack(); });
        OnClick(mobilePlatform, "Toolbar/Close", [this] { OnClose(true); });
    }
    editor = root->Find("Editor");
    if (editor) {
        // The asset's own wording is saved here because Show overwrites the label when the browser
        // fails to open, and must be able to put it back for a later payment.
        if (engine::GameObject* message = editor->FindDeep("Message"))
            if ((browserMessage = message->GetComponent<engine::Text>()))
                browserMessageText = browserMessage->text();
        orderIdField = FindField(editor, "order_id");
        endUrlField = FindField(editor, "end_url");
        urlParamsField = FindField(editor, "url_params");
        jsField = FindField(editor, "js");
        OnClick(editor, "Commit", [this] { OnCommit(); });
        OnClick(editor, "Close", [this] { OnClose(true); });
        OnClick(editor, "js/Copy", [this] {
            engine::Engine* engine = engine::Engine::Instance();
            if (!engine || !engine->Platform().clipboard || !payWebViewParams
                || !payWebViewParams->javascripts || payWebViewParams->javascripts->empty())
                return;
            engine->Platform().clipboard->SetText(payWebViewParams->javascripts->front().script);
        });
    }
    // The hand-entered end address, its parameters and the script listing are for developers.
    auto tools = AppConfig::Get().Values().find("paymentDeveloperTools");
    // A missing key or a value that is not a JSON boolean counts as off: the string "true" leaves
    // the tools hidden, the literal true shows them.
    developerTools_ = tools != AppConfig::Get().Values().end() && tools->is_boolean() && tools->get<bool>();
    for (engine::InputField* field : { endUrlField, urlParamsField, jsField })
        if (field) field->gameObject()->SetActive(developerTools_);
    // The back key closes the payment page first, as its Close button does (the order is then asked
    // about with pay status 0).
    engine::BackKeyLayer::On(root, [this] { OnClose(true); });
    root->SetActive(false);
    // Phones start with the developer toolbar hidden.
    if (EmbeddedHost()) SetDevp();
}

bool PayWebViewCanvas::IsShown() const
{
    return gameObject()->ActiveSelf();
}

// Starts a new payment: resets the commit state, takes over the parameters, then opens the page in
// the system browser or in an embedded view. Any view of an earlier payment is released before the
// new one is created, because AutoCreateWebView does nothing while webView is set.
void PayWebViewCanvas::Show(const ChargeMallResponse::Commodity& paid, PayWebViewParams params)
{
    buyStatus = 0;
    // The new serial cuts off answers still on their way. If payment 4 is waiting when Show raises
    // the serial to 5, its answer fails IsCurrent and can no longer change buyStatus or close this
    // screen.
    ++serial_;
    currPageStartedUrl = "";
    currPageFinishedUrl = "";
    commodity = paid;
    // Decoding comes before the move, so the page scripts and the developer listing both read
    // plain text. It must happen once per set of parameters, since a decoded text that is itself
    // valid Base64 would be decoded again.
    params.DeBase64JS();
    payWebViewParams = std::move(params);
    gameObject()->SetAsLastSibling();
    gameObject()->SetActive(true);
    if (urlParamsField) urlParamsField->SetText("");
    const std::string& url = payWebViewParams->url;
    if (!EmbeddedHost()) {
        if (editor) editor->SetActive(true);
        if (mobilePlatform) mobilePlatform->SetActive(false);
        // A view left from an earlier payment is let go; the browser gets the new page.
        ReleaseWebView(true);
        bool opened = false;
        // With a host that does not embed, the view object does the opening and reports whether it
        // worked; without a host the device's OpenURL is used. If neither is available, opened
        // stays false and the message asks the player to open the link by hand.
        if (Host()) {
            AutoCreateWebView();
            if (webView) {
                webView->Load(url);
                opened = webView->Opened();
            }
        } else if (engine::Engine* engine = engine::Engine::Instance(); engine && engine->Platform().device) {
            opened = engine->Platform().device->OpenURL(url);
        }
        // The panel says the page is open only when the browser really took it; otherwise the player
        // gets the address to open by hand.
        if (browserMessage)
            browserMessage->SetText(opened ? browserMessageText
                                           : _("The browser could not be opened. Open the payment link shown "
                                               "above yourself, pay there, "
                                               "then come back and press \"I have paid\"."));
        PaymentNotices::BrowserOpened(opened, url);
        if (orderIdField) orderIdField->SetText(payWebViewParams->order_id);
        if (endUrlField) endUrlField->SetText("");
        if (jsField) jsField->SetText(payWebViewParams->JavaScriptsToString());
        return;
    }
    DebugLog::Log(fmt::format("PayWebViewCanvas Show order_id = {0} deposite_type = {1}",
        payWebViewParams->order_id, payWebViewParams->deposite_type));
    if (editor) editor->SetActive(false);
    if (mobilePlatform) mobilePlatform->SetActive(true);
    // A view kept from a payment whose commit was never answered is hidden; the new payment gets a
    // fresh one, with the handlers subscribed once.
    ReleaseWebView(true);
    AutoCreateWebView();
    if (webView) webView->Load(url);
}

// Does nothing when a view already exists, so handlers are attached once per view. The handlers
// capture this screen, which is why ReleaseWebView clears the ones that do before letting the view
// go.
void PayWebViewCanvas::AutoCreateWebView()
{
    if (webView) return;
    platform::WebViewHost* host = Host();
    if (!host) return;
    if (webViewTemp) {
        webViewObject = engine::GameObject::Instantiate(*webViewTemp, webViewTemp->Parent());
        // Just above the template, below the toolbar: the page's touch area never covers Close.
        webViewObject->SetSiblingIndex(webViewTemp->SiblingIndex() + 1);
        webViewObject->SetActive(true);
    }
    webView = host->Create();
    if (!webView) return;
    DebugLog::Log("AutoCreateWebView success");
    webView->onPageStarted = [this](const std::string& url) { OnPageStarted(url); };
    webView->onPageFinished
        = [this](int statusCode, const std::string& url) { OnPageFinished(statusCode, url); };
    webView->onPageErrorReceived = [](int, const std::string&, const std::string&) {};
    webView->onPageProgressChanged = [](float) {};
    webView->onMessageReceived = [](const std::string&) {};
    webView->onFileDownloadStarted = [](const std::string&) {};
    webView->onFileDownloadFinished = [](const std::string&, const std::string&) {};
    // A close asked for by the view itself goes through OnClose, so the order is still committed
    // with pay status 0 if no commit was sent. By the time it returns, webView has been handed to
    // retired_.
    webView->onShouldClose = [this] {
        OnClose(false);
        return true;
    };
    webView->SetShowSpinnerWhileLoading(true);
    webView->SetBackgroundColor(1, 1, 1, 1);
    webView->Show();
    FrameWebView();
}

// Chooses the frame by whether the address field is active: the developer rectangle leaves room
// for the toolbar, the other is used without it. It has to run again after the view is created or
// the toolbar is switched, as the view does not follow the frame by itself.
void PayWebViewCanvas::FrameWebView()
{
    if (!webView) return;
    bool toolbar = urlField && urlField->gameObject()->ActiveSelf();
    engine::GameObject* frame = toolbar ? devpWebRect : webRect;
    if (!frame) return;
    engine::Rect r = frame->WorldRect();
    webView->SetFrame(r.x, r.y, r.w, r.h);
    // The page's object takes the frame's place, so it takes no tap meant for the toolbar.
    if (webViewObject) {
        webViewObject->SetLocalPosition(frame->LocalPosition());
        webViewObject->SetSize(frame->Size());
    }
}

// Lets the view and its framing copy go; calling it with neither present does nothing. The destroy
// flag only decides whether Hide and Destroy are called first: with false the view object is still
// given up and deleted later.
void PayWebViewCanvas::ReleaseWebView(bool destroy)
{
    if (webView) {
        webView->Stop();
        webView->CleanCache();
        if (destroy) {
            webView->Hide(false, platform::WebViewEdge::None, 0.4f);
            webView->Destroy();
        }
        // Nothing the view raises may reach this screen once it is let go.
        webView->onPageStarted = nullptr;
        webView->onPageFinished = nullptr;
        webView->onShouldClose = nullptr;
        // The move leaves webView null at once, so the poll and pending script callbacks see no
        // view. The object itself lives on in retired_ until the scheduled clear, because this may
        // be running inside one of its own callbacks.
        retired_.push_back(std::move(webView));
        engine::Scheduler::After(
            0, [this] { retired_.clear(); }, this, true);
    }
    if (webViewObject) {
        webViewObject->Destroy();
        webViewObject = nullptr;
    }
}

void PayWebViewCanvas::Update()
{
    if (intervalTime.IsNextTime() && webView) CheckChargeEnd(webView->Url());
}

// The buyStatus test keeps the poll from committing twice while the end address stays open. For
// example, with the fragment "/done", an address containing "/done?id=7" commits with pay status
// 1, while "/checkout" leaves the payment running.
void PayWebViewCanvas::CheckChargeEnd(const std::string& url)
{
    if (buyStatus > 0 || !payWebViewParams || !payWebViewParams->CheckChargeEnd(url)) return;
    ConfirmCommit(payWebViewParams->order_no, 1, url, "");
}

void PayWebViewCanvas::AddPageLog(const std::string& line)
{
    if (!pageLog) return;
    std::string text = pageLog->text();
    if (!text.empty()) text += "\n";
    pageLog->SetText(text + line);
}

void PayWebViewCanvas::OnPageStarted(const std::string& url)
{
    currPageStartedUrl = url;
    AddPageLog("Started: " + url);
    DebugLog::Log("PayWebViewCanvas OnPageStarted");
}

// Picks the script whose fragment occurs in the finished address, adds it to the page, then
// schedules the page's all() function. A page that matches no entry, or matches one with an empty
// script, is left alone.
void PayWebViewCanvas::OnPageFinished(int statusCode, const std::string& url)
{
    currPageFinishedUrl = url;
    AddPageLog("Finished: " + url);
    DebugLog::Log(fmt::format("PayWebViewCanvas OnPageFinished statusCode = {0}", statusCode));
    if (!payWebViewParams || !webView) return;
    std::string js = payWebViewParams->CheckEvaluateJavaScript(url);
    if (js.empty()) return;
    // The script text is the provider's, kept out of the log; only the result codes are written.
    webView->AddJavaScript(js, [this](const platform::WebViewResult& added) {
        if (!added.Succeeded()) {
            DebugLog::LogError(
                fmt::format("PayWebViewCanvas AddJavaScript failed: identifier = {0} data = {1}",
                    added.identifier, added.data));
            return;
        }
        DebugLog::Log("PayWebViewCanvas AddJavaScript success");
        // The result arrives later, and a close or commit may have released the view meanwhile, so
        // the member is tested again before each further call.
        if (!webView) return;
        // The script is expected to define a function named all; it runs 1000 ms after this call.
        // Only when the scheduling itself fails is all() called directly.
        webView->EvaluateJavaScript(
            "setTimeout(all,1000);", [this](const platform::WebViewResult& scheduled) {
                if (scheduled.Succeeded()) {
                    DebugLog::Log("PayWebViewCanvas setTimeout(all,1000) success");
                    return;
                }
                DebugLog::LogError(fmt::format(
                    "PayWebViewCanvas setTimeout(all,1000) failed: resultCode = {0}", scheduled.resultCode));
                if (!webView) return;
                webView->EvaluateJavaScript("all();", [](const platform::WebViewResult& ran) {
                    DebugLog::Log(fmt::format("PayWebViewCanvas all() resultCode = {0}", ran.resultCode));
                });
            });
    });
}

// Sends the commit to the server that launched the order; without a FunctionDefine instance the
// pay center is assumed. The pay center gets order_no and pay_status, the game server gets
// order_id with the end address and parameters, so pay_status has no effect there.
void PayWebViewCanvas::ConfirmCommit(
    const std::string& order_no, int pay_status, const std::string& end_url, const std::string& url_params)
{
    bool payCenter = !FunctionDefine::Instance || FunctionDefine::Instance->isPayCenter;
    if (payCenter)
        ConfirmCommit_PayC(order_no, pay_status);
    else
        ConfirmCommit_BS(payWebViewParams ? payWebViewParams->order_id : "", end_url, url_params);
}

// The commit comes before the release because currURL reads the address from the live view. Once
// buyStatus is above 0 the commit call returns at once, which lets the answer handlers use this
// method just to close the screen.
void PayWebViewCanvas::OnClose(bool destroy)
{
    if (payWebViewParams) ConfirmCommit(payWebViewParams->order_no, 0, currURL(), "");
    ReleaseWebView(destroy);
    gameObject()->SetActive(false);
}

// The end address and parameters typed by hand reach only the game server path. Both are blank
// unless filled in, since Show clears them on the browser path.
void PayWebViewCanvas::OnCommit()
{
    if (!payWebViewParams) return;
    ConfirmCommit(payWebViewParams->order_no, 1, endUrlField ? endUrlField->text() : "",
        urlParamsField ? urlParamsField->text() : "");
}

void PayWebViewCanvas::OnGo()
{
    if (webView && urlField && !urlField->text().empty()) webView->Load(urlField->text());
}

void PayWebViewCanvas::OnBack()
{
    if (webView) webView->GoBack();
}

// The address field stands for the whole toolbar: its state is read once before the loop, so the
// parts switch together even though the field is the first one changed. The Close button is not in
// the list and stays usable.
void PayWebViewCanvas::SetDevp()
{
    if (!mobilePlatform) return;
    bool show = !(urlField && urlField->gameObject()->ActiveSelf());
    for (const char* path : { "Toolbar/InputField", "Toolbar/Go", "Toolbar/Back", "Toolbar/DescScrollView" })
        if (engine::GameObject* part = mobilePlatform->Find(path)) part->SetActive(show);
    FrameWebView();
}

std::string PayWebViewCanvas::currURL() const
{
    return webView ? webView->Url() : "";
}

// Copies the payment's data so that an answer can still credit or report the right goods after
// Show has replaced the members.
PayWebViewCanvas::Payment PayWebViewCanvas::Current() const
{
    return Payment { serial_, commodity, payWebViewParams.value_or(PayWebViewParams {}) };
}

// Sends the pay center query at most once per Show and hides the screen without waiting for the
// answer. The view is only hidden here; it is released by OnClose, Dismiss or the next Show.
void PayWebViewCanvas::ConfirmCommit_PayC(const std::string& order_no, int pay_status)
{
    if (buyStatus > 0) return;
    buyStatus = 1;
    Payment payment = Current();
    // The order is recorded before the request leaves, so it is already known to PendingOrders if
    // no answer comes back.
    PendingOrders::Remember(order_no, payment.commodity);
    auto request
        = std::make_shared<QueryOrderRequest>(order_no, [this, payment, order_no](const std::string& text) {
              // Set before the failure branch calls OnClose: with 2 the nested ConfirmCommit
              // returns at once, whereas 0 would send another query.
              if (IsCurrent(payment)) buyStatus = 2;
              std::shared_ptr<QueryOrderResponse> answer = PayCenterResponse::Parse<QueryOrderResponse>(text);
              if (!answer) return;
              if (answer->IsFailed()) {
                  HelperFuncs::ShowNotification(Failed());
                  if (IsCurrent(payment)) OnClose(true);
                  if (FunctionDefine::Instance)
                      FunctionDefine::Instance->OnChargeFailed(payment.commodity,
                          answer->error ? answer->error->error_code : -1,
                          answer->error ? answer->error->error_msg : "", false);
                  // The order's state is still unknown: it may have been paid.
                  PendingOrders::StillPending(order_no);
                  return;
              }
              ConfirmResult_PayC(payment, *answer);
          });
    request->OnNoAnswer = [order_no] { PendingOrders::StillPending(order_no); };
    request->SetWaitName(WaitName);
    request->AddParam("pay_status", pay_status);
    request->Get();
    if (webView) webView->Hide(false, platform::WebViewEdge::None, 0.4f);
    gameObject()->SetActive(false);
}

// Handles a parsed answer that did not fail. Settling runs for an earlier payment too, so its
// order is not lost, but buyStatus and the screens change only when the payment is the current
// one.
void PayWebViewCanvas::ConfirmResult_PayC(const Payment& payment, const QueryOrderResponse& response)
{
    bool current = IsCurrent(payment);
    if (current) {
        if (payWebViewParams) payWebViewParams->channel = "";
        buyStatus = 3;
    }
    PendingOrders::Outcome outcome
        = PendingOrders::Settle(payment.params.order_no, payment.commodity, response);
    // An order credited before counts as success here, so the player sees no failure notice and
    // the charge screen closes in the same way.
    if (outcome == PendingOrders::Outcome::Credited || outcome == PendingOrders::Outcome::AlreadyCredited) {
        // The screen that started the charge closes; an answer of an earlier payment leaves the
        // screens of the payment now open alone.
        if (current) {
            const std::string& type = payment.params.deposite_type;
            if (type == DepositInfoUI::channel_key_paypal || type == DepositInfoUI::channel_key_cash_app) {
                if (DepositInfoUI::Instance) DepositInfoUI::Instance->ClosePanel(false);
            } else if (type == DepositInfoUI::channel_key_credit_card) {
                if (CreditCardUI::Instance) CreditCardUI::Instance->CloseUI();
            }
        }
    } else if (outcome == PendingOrders::Outcome::Refused) {
        HelperFuncs::ShowNotification(Failed());
        if (FunctionDefine::Instance) FunctionDefine::Instance->OnChargeFailed(payment.commodity);
    }
    // Pending: the page is closed, the screen below stays and the order is asked about again.
    if (current) OnClose(true);
}

// Acts only when the given order is the one on display; a different order or a hidden screen is
// left untouched. Setting buyStatus to 3 also stops a later close from committing it.
void PayWebViewCanvas::Dismiss(const std::string& order_no)
{
    if (!payWebViewParams || payWebViewParams->order_no != order_no || !IsShown()) return;
    // Settled elsewhere: nothing to commit.
    buyStatus = 3;
    ReleaseWebView(true);
    gameObject()->SetActive(false);
}

void PayWebViewCanvas::ConfirmCommit_BS(
    const std::string& order_id, const std::string& end_url, const std::string& url_params)
{
    if (buyStatus > 0) return;
    buyStatus = 1;
    Payment payment = Current();
    auto onAnswer = [this, payment](const std::shared_ptr<NetWork::Response>& response) {
        bool current = IsCurrent(payment);
        if (current) buyStatus = 2;
        auto committed = std::dynamic_pointer_cast<NetWork::ChargeWebviewCommitResponse>(response);
        // Three cases fail alike: no response, a nonzero code, or a response of another type.
        // Without a response the reported code is -1 and the error text is empty.
        if (!response || response->code != 0 || !committed) {
            HelperFuncs::ShowNotification(Failed());
            if (current) OnClose(true);
            if (FunctionDefine::Instance)
                FunctionDefine::Instance->OnChargeFailed(payment.commodity, response ? response->code : -1,
                    response ? response->error : "", false);
            return;
        }
        ConfirmResult_BS(payment, committed->data.status);
    };
    auto request
        = std::make_shared<NetWork::ChargeWebviewCommitRequest>(order_id, end_url, url_params, onAnswer);
    request->waitName = WaitName;
    request->Post();
}

// Only status 3 credits; a status of 2, for example, shows the failure notice and reports the
// charge as failed. As buyStatus is 3 before OnClose runs, closing does not commit again.
void PayWebViewCanvas::ConfirmResult_BS(const Payment& payment, int status)
{
    bool current = IsCurrent(payment);
    if (current) buyStatus = 3;
    if (status == 3) {
        // The game server's order id is the ledger's key on this path.
        PendingOrders::CreditOnce(payment.params.order_id, payment.commodity);
    } else {
        HelperFuncs::ShowNotification(Failed());
        if (FunctionDefine::Instance) FunctionDefine::Instance->OnChargeFailed(payment.commodity);
    }
    // The deposit screen stays open on this path.
    if (current) OnClose(true);
}

} // namespace lumorisle
