// Tests of the utility downloads: link helpers, text and picture downloads, failures, pending requests.
#include <regex>

#include "ServicesFixture.h"
#include "services/Http.h"

namespace lumorisle::testing {
namespace {

// An HTTP client whose answers the test gives; completions run in Poll, as the real client's do.
class ScriptedHttpClient : public platform::HttpClient {
public:
    // One request as the client received it, with the completion kept so that a test can answer it
    // later.
    struct Sent {
        platform::HttpRequestId id;
        platform::HttpRequestData data;
        platform::HttpCompletion completion;
    };
    platform::HttpRequestId Send(
        platform::HttpRequestData request, platform::HttpCompletion completion) override
    {
        // Ids count up from 1, so the request at index 0 has id 1 and the one at index 1 has id 2.
        sent.push_back({ ++lastId, std::move(request), std::move(completion) });
        return lastId;
    }
    void Abort(platform::HttpRequestId id) override { aborted.push_back(id); }
    void Poll() override
    {
        // The answers are moved out before any completion runs, so a completion that leads to
        // another answer adds it for the next Poll and does not change the list being walked.
        auto ready = std::move(answers);
        answers.clear();
        for (auto& [completion, result] : ready) completion(result);
    }
    // Entries stay in sent after an answer or an abort, so this counts all requests sent so far
    // and the indexes used by Answer stay valid.
    size_t Pending() const override { return sent.size(); }
    // Queues the answer to the request sent index-th, for the next Poll.
    void Answer(size_t index, platform::HttpResult result)
    {
        // An index beyond the requests sent throws from at(). The completion is copied, so the
        // entry in sent stays whole.
        answers.emplace_back(sent.at(index).completion, result);
    }

    std::vector<Sent> sent;
    std::vector<platform::HttpRequestId> aborted;
    std::vector<std::pair<platform::HttpCompletion, platform::HttpResult>> answers;
    platform::HttpRequestId lastId = 0;
};

// A finished answer with status 200; the failure test starts from it and changes the status.
platform::HttpResult Ok(std::string body)
{
    platform::HttpResult r;
    r.state = platform::HttpRequestState::Finished;
    r.statusCode = 200;
    r.statusMessage = "OK";
    r.body = std::move(body);
    return r;
}

std::string PngOf(int w, int h)
{
    // The explicit length keeps the zero bytes; built from a plain C string, the text would end at
    // the first of them.
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    // Width, then height, each as four bytes with the highest first: 64 is written as 00 00 00 40.
    for (int v : { w, h })
        for (int shift : { 24, 16, 8, 0 }) b += static_cast<char>((v >> shift) & 0xFF);
    return b + std::string("\x08\x06\0\0\0", 5);
}

class HttpTest : public ServicesTest {
protected:
    // The base class installs its fakes first; the second Install then hands over a set that holds
    // the HTTP client alone.
    void SetUp() override
    {
        ServicesTest::SetUp();
        ServiceFacilities f;
        f.http = &client;
        ServiceHost::Install(f);
    }
    // What a download's callback was told. The count lets a test tell a callback that never came
    // from one that came twice.
    struct Heard {
        int calls = 0;
        Web::DownloadError error;
        std::string text;
        std::optional<DownloadedImage> image;
    };
    // The callback keeps a reference to h, so h must live until the last answer that could reach
    // it.
    Web::StringCompletion Into(Heard& h)
    {
        return [&h](const Web::DownloadError& e, const std::string& t) {
            ++h.calls;
            h.error = e;
            h.text = t;
        };
    }
    Web::ImageCompletion ImageInto(Heard& h)
    {
        return [&h](const Web::DownloadError& e, const std::optional<DownloadedImage>& i) {
            ++h.calls;
            h.error = e;
            h.image = i;
        };
    }
    // Poll hands the queued answers to the download code, and one engine frame follows before the
    // test looks at what the caller heard.
    void Deliver()
    {
        client.Poll();
        Frames(1);
    }
    ScriptedHttpClient client;
};

TEST(HttpLinksTest, AbsoluteAddressesAreHttpOrHttpsInAnyCase)
{
    struct Case {
        const char* url;
        bool absolute;
    };
    const Case cases[] = {
        { "HTTPS://WWW.BRIMVALE.GAMES/A", true },
        { "http://a", true },
        { "Https://x.y/z?q", true },
        { "ftp://files.brimvale.games/a", false },
        { "/relative/path", false },
        { "relative", false },
        { "", false },
        { "https:/one-slash", false },
        { " http://leading-space", false },
    };
    for (const Case& k : cases) EXPECT_EQ(Http::IsAbsoluteUri(k.url), k.absolute) << k.url;
}

TEST_F(HttpTest, LinksAreNormalisedAndGetTheGivenQuery)
{
    struct Case {
        std::string url;
        std::map<std::string, std::string> query;
        std::string expected;
    };
    // Scheme and host become lower case, but the user name and path keep their case. A given query
    // replaces the link's own, so x=1 disappears, and it goes in front of the fragment with its
    // keys in map order, a before b. With no query given, the link's own stays. An existing %20 is
    // not encoded again, while %zz is no valid escape, so its percent sign becomes %25.
    const Case cases[] = {
        { "HTTP://Example.COM", {}, "http://example.com/" },
        { "https://a.com/p?x=1#top", {}, "https://a.com/p?x=1#top" },
        { "https://a.com/p?x=1#top", { { "b", "2" }, { "a", "1" } }, "https://a.com/p?a=1&b=2#top" },
        { "https://a.com/my page", { { "k", "v w" } }, "https://a.com/my%20page?k=v%20w" },
        { "https://a.com/", { { "ref", "a&b" } }, "https://a.com/?ref=a&b" },
        { "https://User@A.COM:8080/Path", {}, "https://User@a.com:8080/Path" },
        { "https://a.com/x?q=%20ok%zz", {}, "https://a.com/x?q=%20ok%25zz" },
        { "https://a.com/ü", {}, "https://a.com/%C3%BC" },
    };
    for (const Case& k : cases) EXPECT_EQ(Http::CreateUrl(k.url, k.query), k.expected) << k.url;
    log.Clear();
    // A relative link gives an empty string and one error line, so a caller has to check for the
    // empty result.
    EXPECT_EQ(Http::CreateUrl("/relative", { { "a", "1" } }), "");
    EXPECT_EQ(log.Take(), Lines { "[error] #### Not an absolute http or https address: /relative" });
}

TEST_F(HttpTest, TextDownloadsSendWhatTheyAreGivenAndCallBackOnce)
{
    Heard get, post;
    // No body makes the request a GET; the next call passes a body and becomes a POST.
    std::string getId = Http::DownloadStringAsync("https://a.com/news.txt", Into(get), std::nullopt,
        std::map<std::string, std::string> { { "Accept", "text/plain" } });
    std::string postId = Http::DownloadStringAsync("https://a.com/echo", Into(post), std::string("a=1"));
    ASSERT_EQ(client.sent.size(), 2u);
    EXPECT_EQ(client.sent[0].data.method, platform::HttpMethod::Get);
    EXPECT_EQ(client.sent[0].data.url, "https://a.com/news.txt");
    EXPECT_EQ(client.sent[0].data.headers,
        (std::vector<std::pair<std::string, std::string>> { { "Accept", "text/plain" } }));
    EXPECT_EQ(client.sent[0].data.timeoutMs, Web::HttpRequest::DefaultTimeout);
    EXPECT_EQ(client.sent[1].data.method, platform::HttpMethod::Post);
    EXPECT_EQ(client.sent[1].data.rawBody, "a=1");
    EXPECT_TRUE(Http::IsPending(getId));
    EXPECT_TRUE(Http::IsPending(postId));
    // The shape of a version 4 GUID in lower case: the third group starts with 4 and the fourth
    // with 8, 9, a or b.
    const std::regex guid("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    EXPECT_TRUE(std::regex_match(getId, guid)) << getId;
    EXPECT_NE(getId, postId);

    // Only the first request is answered, so the second must stay pending and its callback silent.
    client.Answer(0, Ok("hello"));
    Deliver();
    EXPECT_EQ(get.calls, 1);
    EXPECT_FALSE(get.error.has_value());
    EXPECT_EQ(get.text, "hello");
    EXPECT_FALSE(Http::IsPending(getId));
    EXPECT_EQ(post.calls, 0);
    EXPECT_EQ(Http::PendingCount(), 1u);
}

TEST_F(HttpTest, FailedDownloadsCallBackOnceWithAnErrorAndNoContent)
{
    platform::HttpResult refused;
    refused.state = platform::HttpRequestState::Error;
    refused.errorMessage = "Connection refused";
    platform::HttpResult notFound = Ok("<html>missing</html>");
    notFound.statusCode = 404;
    notFound.statusMessage = "Not Found";
    platform::HttpResult timedOut;
    timedOut.state = platform::HttpRequestState::TimedOut;
    platform::HttpResult http2Error = Ok("");
    http2Error.statusCode = 500;
    http2Error.statusMessage = "";
    struct Case {
        platform::HttpResult result;
        std::string error;
    };
    // A failed connection reports its own message, and one without a message falls back to the
    // name of its state. A finished answer with a failing status reports a status line, which has
    // no trailing space when the status text is empty.
    const Case cases[] = {
        { refused, "Connection refused" },
        { notFound, "HTTP/1.1 404 Not Found" },
        { timedOut, "TimedOut" },
        { http2Error, "HTTP/1.1 500" },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.error);
        Heard text, image;
        std::string t = Http::DownloadStringAsync("https://a.com/t", Into(text));
        std::string i = Http::DownloadImageAsync("https://a.com/i.png", ImageInto(image));
        // Requests from earlier rows stay in sent, so this round's two are found from the end: the
        // text at size - 2 and the picture at size - 1.
        client.Answer(client.sent.size() - 2, k.result);
        client.Answer(client.sent.size() - 1, k.result);
        Deliver();
        EXPECT_EQ(text.calls, 1);
        EXPECT_EQ(text.error, k.error);
        EXPECT_EQ(text.text, "");
        EXPECT_EQ(image.calls, 1);
        EXPECT_EQ(image.error, k.error);
        EXPECT_FALSE(image.image.has_value());
        EXPECT_FALSE(Http::IsPending(t));
        EXPECT_FALSE(Http::IsPending(i));
    }
}

TEST_F(HttpTest, PictureDownloadsReadTheSizeOrReportWhatIsNotAPicture)
{
    // The lengths keep the embedded zero bytes. JPEG stores height before width, highest byte
    // first: 01 E0 is 480 and 02 80 is 640. GIF stores width first with the lowest byte first, so
    // 20 00 is 32.
    std::string jpeg("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xC0\x00\x11\x08\x01\xE0\x02\x80", 17);
    std::string gif("GIF89a\x20\x00\x10\x00", 10);
    struct Case {
        std::string body;
        std::optional<std::string> format;
        int w, h;
    };
    // The last two rows look like PNG at the start, but one has a width of 0 and the other stops
    // after four bytes; both must be refused just like the HTML.
    const Case cases[] = {
        { PngOf(64, 32), "png", 64, 32 },
        { jpeg, "jpeg", 640, 480 },
        { gif, "gif", 32, 16 },
        { "<html>not a picture</html>", std::nullopt, 0, 0 },
        { PngOf(0, 5), std::nullopt, 0, 0 },
        { std::string("\x89PNG", 4), std::nullopt, 0, 0 },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.format.value_or("none"));
        Heard h;
        Http::DownloadImageAsync("https://a.com/pic", ImageInto(h));
        client.Answer(client.sent.size() - 1, Ok(k.body));
        Deliver();
        ASSERT_EQ(h.calls, 1);
        if (k.format) {
            EXPECT_FALSE(h.error.has_value());
            ASSERT_TRUE(h.image.has_value());
            EXPECT_EQ(h.image->format, *k.format);
            EXPECT_EQ(h.image->width, k.w);
            EXPECT_EQ(h.image->height, k.h);
            EXPECT_EQ(h.image->bytes, k.body);
        } else {
            EXPECT_EQ(h.error, "The answer from https://a.com/pic is not a PNG, JPEG or GIF picture.");
            EXPECT_FALSE(h.image.has_value());
        }
    }
}

TEST_F(HttpTest, ForgottenRequestsStillAnswerAndATornDownAppHearsNothing)
{
    Heard h;
    std::string id = Http::DownloadStringAsync("https://a.com/t", Into(h));
    // Removing a request makes only its id unknown; the answer is still delivered to the callback
    // below. An id that was never given out is ignored.
    Http::RemoveRequest(id);
    Http::RemoveRequest("no-such-id");
    EXPECT_FALSE(Http::IsPending(id));
    client.Answer(0, Ok("late"));
    Deliver();
    EXPECT_EQ(h.calls, 1);
    EXPECT_EQ(h.text, "late");

    Heard gone;
    Http::DownloadStringAsync("https://a.com/slow", Into(gone));
    // Queued before Reset, so Poll still runs this completion although the request has been
    // aborted, and the caller must hear nothing even then. The slow request was the second one
    // sent, hence id 2 below; the first was already answered and is not aborted.
    client.Answer(1, Ok("too late"));
    Http::Reset();
    EXPECT_EQ(client.aborted, std::vector<platform::HttpRequestId> { 2 });
    Deliver();
    EXPECT_EQ(gone.calls, 0);
    EXPECT_EQ(Http::PendingCount(), 0u);
}

TEST_F(HttpTest, WithoutAClientDownloadsFailOnTheNextFrame)
{
    // An empty set of facilities takes the client away.
    ServiceHost::Install(ServiceFacilities {});
    Heard h;
    std::string id = Http::DownloadStringAsync("https://a.com/t", Into(h));
    // The failure must not arrive inside the call itself, so that the caller has the id before its
    // callback runs.
    EXPECT_EQ(h.calls, 0);
    EXPECT_TRUE(Http::IsPending(id));
    Frames(2);
    EXPECT_EQ(h.calls, 1);
    EXPECT_EQ(h.error, "No HTTP client on this device.");
    EXPECT_FALSE(Http::IsPending(id));
}

} // namespace
} // namespace lumorisle::testing
