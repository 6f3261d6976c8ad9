// The catalogue behind the translation call.
#include "app/Translation.h"

namespace lumorisle {

namespace {
platform::MessageCatalog* installed = nullptr;
}

void Translation::Install(platform::MessageCatalog* catalog) { installed = catalog; }

platform::MessageCatalog* Translation::Catalog() { return installed; }

std::string _(const char* msgid)
{
    if (!msgid) return std::string();
    return installed ? installed->Translate(msgid) : std::string(msgid);
}

std::string _(const std::string& msgid) { return _(msgid.c_str()); }

} // namespace lumorisle
