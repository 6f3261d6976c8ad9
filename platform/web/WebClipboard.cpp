// Copies through navigator.clipboard, with the old selection-and-copy way where that is missing.
#include "platform/web/WebClipboard.h"

#include <emscripten/emscripten.h>

namespace platform {

// Keeps the text for GetText, then hands it to the page, which tries navigator.clipboard first and
// copies from a temporary text area when that is missing or its promise is rejected.
void WebClipboard::SetText(const std::string& text)
{
    last_ = text;
    EM_ASM(
        {
            var text = UTF8ToString($0);
            var fallback = function()
            {
                var area = document.createElement("textarea");
                area.value = text;
                area.style.position = "fixed";
                // Made invisible through opacity because the browser can only select and copy from
                // an element that is still rendered.
                area.style.opacity = "0";
                document.body.appendChild(area);
                area.select();
                try {
                    document.execCommand("copy");
                } catch (e) {
                }
                document.body.removeChild(area);
            };
            if (navigator.clipboard && navigator.clipboard.writeText)
                navigator.clipboard.writeText(text).catch(fallback);
            else
                fallback();
        },
        text.c_str());
}

} // namespace platform
