#pragma once
// The page's commentary comes in a package per language (scripts/web-commentary.sh), fetched when the language is
// first spoken; until it arrives that language's lines are silent, their captions shown as ever.
namespace app {

void FetchCommentaryWhenSpoken();

}  // namespace app
