// Running the registered parser of an API.
#include "net/ResponseParser.h"

#include <exception>

namespace lumorisle::NetWork {

// Keeps one parser per API name in a static map and runs it on the answer's text; an empty parser
// is ignored and the first one registered stays.
void ResponseParser::Register(const std::string& api, CallbackDef::OnCallBackResp2 parser)
{
    if (parser) responseParsers.try_emplace(api, std::move(parser));
}

std::shared_ptr<Response> ResponseParser::ToObjectEx(const std::string& api, const std::string& text)
{
    auto it = responseParsers.find(api);
    if (it == responseParsers.end())
        return std::make_shared<Response>(
            100000, "[" + api + "]: error=no answer type is registered for this API");
    // A registered parser can be any callable, so its exceptions are turned into an answer here.
    try {
        return it->second(api, text);
    } catch (const std::exception& e) {
        return std::make_shared<Response>(100000, "[" + api + "]: error=" + e.what() + ", text=" + text);
    }
}

} // namespace lumorisle::NetWork
