#pragma once
// The stored progress in a browser. The store's SQLite file lives in the page's memory file system, mounted over
// the browser's IndexedDB (Emscripten's IDBFS); the page reads it back before the game starts (web/pre.js) and
// copies it out again after every commit and whenever the page is hidden, since a phone may end a hidden tab
// without another word. Copies never overlap: one asked for while another runs follows it.
namespace engine {

// Sets the store up for the browser's file system: a rollback journal, and a copy after each commit.
void UseBrowserStorage();

// Copies the stored files into the browser's storage now (or as soon as the copy under way ends).
void SaveToBrowserStorage();

}  // namespace engine
