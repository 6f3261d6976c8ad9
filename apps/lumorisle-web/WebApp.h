// The web game: the SDL window on the page's canvas, the browser's devices, the frame loop driven by
// the browser, saving when the page is hidden or closed, and the queries the page may ask.
#pragma once

#include <string>

namespace lumorisle {

// Starts the game in the page and hands the frame loop to the browser; returns at once.
int WebMain();

// Answers one query of the page (Module.lumorisleQuery), as a JSON object: "state" (as the scenario
// runner prints it), "prefs" (every stored entry), "where SCREEN NAME" (whether an object is shown,
// its text, its centre in CSS pixels of the canvas for touches), "move" (the hint's swap and where its
// cells are on the page) and "timing" (main-thread milliseconds of the recent frames);
// {"error":...} for an unknown query.
std::string WebQuery(const std::string& query);

// The page was hidden (tab switched, app sent away, page closing): the game saves as on a phone
// going to the background. Shown again: it resumes. Repeats are ignored.
void WebPageHidden();
void WebPageShown();

} // namespace lumorisle
