// Commits that reach IndexedDB: the SQLite store's commit, then the page's folder sync.
#include "platform/web/WebPreferenceStore.h"

#include <emscripten/emscripten.h>

namespace platform {

WebPreferenceStore::WebPreferenceStore(std::unique_ptr<PreferenceStore> inner)
    : inner_(std::move(inner))
{
}

bool WebPreferenceStore::Commit()
{
    if (!inner_->Commit()) return false;
    PersistFolder();
    return true;
}

void WebPreferenceStore::PersistFolder()
{
    // Module.lumorisleSync comes with the page (pre.js); a page without it keeps the saves for the
    // session only, which the page's own log reports.
    EM_ASM({
        if (Module["lumorisleSync"]) Module["lumorisleSync"]();
    });
}

} // namespace platform
