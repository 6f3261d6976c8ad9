// The pay center's answer: status, free text and error, read from its JSON text.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "net/JsonFields.h"

namespace lumorisle {

// Answer types add a member `data` and list it after the base members in their VisitMembers.
class PayCenterResponse {
public:
    static constexpr const char* TypeName = "PayCenterResponse";

    struct Error {
        int error_code = 0;
        std::string error_msg;

        template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
        {
            visit("error_code", self.error_code);
            visit("error_msg", self.error_msg);
        }
    };

    std::string info;
    std::optional<int> status; // 1: request accepted
    std::optional<Error> error;

    virtual ~PayCenterResponse() = default;

    // status when present, -1 otherwise.
    int Status() const { return status.value_or(-1); }
    bool IsFailed() const { return Status() != 1; }
    // "" without an error, else "error_code=...,error_msg=...".
    std::string ErrorString() const;
    // "Charge Failed" without an error or when its message is a transport text ("Request
    // Successfully, but server error..."); otherwise the server's message.
    std::string ErrorStringToUser() const;
    // The record written back as JSON text (members of an answer type included).
    virtual std::string ToJson() const { return Dump(*this); }

    template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
    {
        visit("info", self.info);
        visit("status", self.status);
        visit("error", self.error);
    }

    // The answer text read as a T: nullptr, and an error log line saying why, when the text is not
    // a JSON object or a member has the wrong type. Absent members keep their defaults.
    template <class T> static std::shared_ptr<T> Parse(const std::string& text)
    {
        auto json = nlohmann::json::parse(text, nullptr, false);
        if (json.is_discarded() || !json.is_object()) {
            LogParseFailure(T::TypeName, "not a JSON object");
            return nullptr;
        }
        auto answer = std::make_shared<T>();
        try {
            NetWork::JsonFields::Read(json, *answer);
        } catch (const NetWork::JsonFields::Error& e) {
            LogParseFailure(T::TypeName, e.what());
            return nullptr;
        }
        return answer;
    }

protected:
    template <class T> static std::string Dump(const T& self)
    {
        return NetWork::JsonFields::Write(self).dump(
            -1, ' ', false, nlohmann::json::error_handler_t::replace);
    }

private:
    static void LogParseFailure(const char* type, const std::string& why);
};

} // namespace lumorisle
