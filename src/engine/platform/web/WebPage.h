// What the browser build's main() needs of the page besides the platform window: the query
// options, the animation-frame loop, the saved folder, and the page's life (hidden, left).
// Only the browser build has these; pre.js holds their page side.
#pragma once

#include "engine/FrameTimes.h"
#include "engine/PreferenceStore.h"

#include <functional>
#include <string>

namespace engine {

// The page address's query string without its '?', as the address bar has it (still escaped).
std::string PageQuery();

// The page is in the background: another tab or app is in front of it.
bool PageHidden();

// Calls `frame` once per animation frame while the page is shown, until it returns false.
// Returns at once: the browser calls back after main() has returned.
void RunEveryAnimationFrame(std::function<bool()> frame);

// Keeps `store`'s file in the page's saved folder (IndexedDB, mounted at DefaultDataDir() before
// main() runs): every flush is written back to the database, and the store is flushed when the
// page is hidden, which on a phone may be the last the game hears before it is closed.
void KeepInSavedFolder(PreferenceStore& store);

// Marks the first frame on the page's performance timeline ("<app>-first-frame").
void MarkFirstFrame();

// Says on the console what the frames have cost so far: "<app>: frame time over N frames: ...".
void ReportFrameTimes(const FrameTimes& times);

// Says on the console that the run is over once the saved folder has been written back.
void AnnounceFinished(long frames, int status);

// Shows `message` on the page in place of the game, which has not started: a page has no terminal,
// and its console is out of a player's sight.
void ShowOnPage(const std::string& message);

}  // namespace engine
