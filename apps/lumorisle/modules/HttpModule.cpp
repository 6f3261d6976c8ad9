// The network module: the libcurl HTTP client, loaded by the game with its first request.
#include "platform/curl/CurlHttpClient.h"

extern "C" __attribute__((visibility("default"))) platform::HttpClient* LumorisleMakeHttpClient()
{
    return new platform::CurlHttpClient();
}
