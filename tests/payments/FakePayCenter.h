// A pay center inside the test: an HTTP client that answers each request from a script instead of a network.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/HttpClient.h"

namespace lumorisle::testing {

class FakePayCenter : public platform::HttpClient {
public:
    struct Seen {
        platform::HttpMethod method;
        std::string api; // path below "/api/v1/" (pay center) or "/api/" (game server)
        std::map<std::string, std::string> params; // query or form fields, decoded
    };

    // The answer body for an API path (status 200). Paths without an answer get a 404. In a body,
    // "$order_no" becomes the request's "order_no" and "$amount" the "amount" of the last launch, as a
    // pay center answers about the order it was asked about.
    std::map<std::string, std::string> answers;
    // When set for a path, its requests get no answer until Release(path) is called.
    std::map<std::string, bool> hold;
    // Requests about these order numbers never reach the server (a connection error each time).
    std::set<std::string> unreachable;

    std::vector<Seen> seen;

    platform::HttpRequestId Send(
        platform::HttpRequestData request, platform::HttpCompletion completion) override
    {
        Waiting p { ++lastId_, std::move(request), std::move(completion) };
        seen.push_back(Describe(p.request));
        if (seen.back().api.rfind("payments/", 0) == 0 && seen.back().params.contains("amount"))
            lastAmount_ = seen.back().params["amount"];
        pending_.push_back(std::move(p));
        return lastId_;
    }
    void Abort(platform::HttpRequestId id) override
    {
        for (auto& p : pending_)
            if (p.id == id) p.aborted = true;
    }
    void Poll() override
    {
        std::deque<Waiting> now;
        now.swap(pending_);
        for (auto& p : now) {
            std::string api = Describe(p.request).api;
            if (!p.aborted && hold[api]) {
                pending_.push_back(std::move(p));
                continue;
            }
            platform::HttpResult r;
            if (p.aborted) {
                r.state = platform::HttpRequestState::Aborted;
            } else if (unreachable.contains(Describe(p.request).params["order_no"])) {
                r.state = platform::HttpRequestState::Error;
                r.errorMessage = "connection refused";
            } else {
                r.state = platform::HttpRequestState::Finished;
                auto it = answers.find(api);
                r.statusCode = it == answers.end() ? 404 : 200;
                r.statusMessage = it == answers.end() ? "Not Found" : "OK";
                r.body = it == answers.end() ? "" : it->second;
                Replace(r.body, "$order_no", Describe(p.request).params["order_no"]);
                Replace(r.body, "$amount", lastAmount_);
            }
            p.completion(r);
        }
    }
    std::size_t Pending() const override { return pending_.size(); }
    void Release(const std::string& api) { hold[api] = false; }

    // The requests seen for one path, oldest first.
    std::vector<Seen> For(const std::string& api) const
    {
        std::vector<Seen> out;
        for (const Seen& s : seen)
            if (s.api == api) out.push_back(s);
        return out;
    }

    static std::string Decode(const std::string& s)
    {
        std::string out;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '%' && i + 2 < s.size()) {
                out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += s[i] == '+' ? ' ' : s[i];
            }
        }
        return out;
    }

private:
    static void Replace(std::string& text, const std::string& from, const std::string& to)
    {
        for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }
    std::string lastAmount_;

    struct Waiting {
        platform::HttpRequestId id;
        platform::HttpRequestData request;
        platform::HttpCompletion completion;
        bool aborted = false;
    };

    static Seen Describe(const platform::HttpRequestData& request)
    {
        Seen s { request.method, "", {} };
        std::string url = request.url;
        std::string query;
        if (auto q = url.find('?'); q != std::string::npos) {
            query = url.substr(q + 1);
            url = url.substr(0, q);
        }
        // The pay center's paths sit below "/api/v1/", the game server's below "/api/".
        for (const std::string marker : { "/api/v1/", "/api/" }) {
            if (auto m = url.find(marker); m != std::string::npos) {
                s.api = url.substr(m + marker.size());
                break;
            }
        }
        size_t start = 0;
        while (start < query.size()) {
            size_t amp = query.find('&', start);
            std::string pair
                = query.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
            size_t eq = pair.find('=');
            s.params[Decode(pair.substr(0, eq))] = eq == std::string::npos ? "" : Decode(pair.substr(eq + 1));
            if (amp == std::string::npos) break;
            start = amp + 1;
        }
        for (const auto& field : request.form) s.params[field.name] = field.value;
        return s;
    }

    std::deque<Waiting> pending_;
    platform::HttpRequestId lastId_ = 0;
};

} // namespace lumorisle::testing
