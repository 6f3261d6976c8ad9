// The game server's answer: a code (0 = success), messages, notices; answer types add `data`.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "net/JsonFields.h"

namespace lumorisle::NetWork {

// Holds what game-server answers have in common and turns answer text into objects. ToObject
// parses the text and lets JsonFields fill a T; on unreadable text the caller still gets an
// object, not null, so code must be checked before the other members are used. An answer type such
// as QueryOrderPayCResponse derives from this class, calls this VisitMembers from its own and
// overrides ToJson.
class Response {
public:
    static constexpr const char* TypeName = "Response";

    struct PopupNotice {
        int id = 0;
        int type = 0;
        int start_time = 0;
        int end_time = 0;
        std::string title;
        std::string describe;

        template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
        {
            visit("id", self.id);
            visit("type", self.type);
            visit("start_time", self.start_time);
            visit("end_time", self.end_time);
            visit("title", self.title);
            visit("describe", self.describe);
        }
    };
    struct Notification {
        std::string name;

        template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
        {
            visit("name", self.name);
        }
    };

    int code = 0; // 0: success; otherwise an HttpRespCode
    std::optional<int> time;
    std::string message;
    std::string error;
    std::vector<std::string> errors;
    // The values stay raw JSON, so each tag can have a shape of its own.
    std::map<std::string, nlohmann::json> tag;
    std::optional<PopupNotice> popup_notice;
    std::vector<Notification> notification;

    Response() = default;
    // Within the initializers the bare names mean the parameters, so the argument is moved into
    // the member of the same name.
    Response(int code, std::string error)
        : code(code)
        , error(std::move(error))
    {
    }
    virtual ~Response() = default;

    // A missing time and a time of 0 both give 0; test the member itself to tell them apart.
    int TimeSpan() const { return time.value_or(0); }
    const std::string& Error() const { return error; }
    bool HasPopupNotice() const { return popup_notice.has_value(); }
    // The record written back as JSON text (members of an answer type included).
    virtual std::string ToJson() const { return Dump(*this); }

    template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
    {
        visit("code", self.code);
        visit("time", self.time);
        visit("message", self.message);
        visit("error", self.error);
        visit("errors", self.errors);
        visit("tag", self.tag);
        visit("popup_notice", self.popup_notice);
        visit("notification", self.notification);
    }

    // The text read as a T. When it is not a JSON object of that shape: a fresh T with code
    // SerializeFail (100000) and error saying why.
    template <class T> static std::shared_ptr<T> ToObject(const std::string& text)
    {
        // With exceptions switched off, malformed text gives a discarded value instead of a throw.
        auto json = nlohmann::json::parse(text, nullptr, false);
        auto answer = std::make_shared<T>();
        std::string why;
        // Valid JSON that is not an object, such as "[1]", is refused here as well.
        if (json.is_discarded() || !json.is_object()) {
            why = "not a JSON object";
        } else {
            try {
                JsonFields::Read(json, *answer);
                return answer;
            } catch (const JsonFields::Error& e) {
                why = e.what();
            }
        }
        // Read may have filled some members before it threw, so a new T replaces the half-read
        // one.
        answer = std::make_shared<T>();
        answer->code = 100000;
        // Gives, for example, "QueryOrderPayCResponse: not a JSON object".
        answer->error = std::string(T::TypeName) + ": " + why;
        return answer;
    }

protected:
    template <class T> static std::string Dump(const T& self)
    {
        // Writes one line without indentation. Invalid UTF-8 in a string is replaced, where the
        // default error handler would throw.
        return JsonFields::Write(self).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
};

} // namespace lumorisle::NetWork
