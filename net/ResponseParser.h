// Which answer type each game-server API's text is read into.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "net/Response.h"
#include "payments/CallbackDef.h"

namespace lumorisle::NetWork {

// Each request type registers the answer type of its API when it is made (Register keeps a parser
// that is already there, so a caller may put its own first).
class ResponseParser {
public:
    static inline std::map<std::string, CallbackDef::OnCallBackResp2> responseParsers;

    // Registers the parser for api unless one is registered.
    static void Register(const std::string& api, CallbackDef::OnCallBackResp2 parser);
    template <class T> static void RegisterType(const std::string& api)
    {
        Register(api, [](const std::string&, const std::string& text) -> std::shared_ptr<Response> {
            return Response::ToObject<T>(text);
        });
    }

    // The answer of the parser registered for api. A parser that throws or returns nothing, and an
    // API without a parser, give a Response with code 100000 (or nothing for a parser's nothing: the
    // caller turns that into 100003).
    static std::shared_ptr<Response> ToObjectEx(const std::string& api, const std::string& text);
};

} // namespace lumorisle::NetWork
