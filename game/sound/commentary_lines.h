#pragma once
// The commentary's lines: their text per language and pool, written in assets/commentary/lines.json, and the
// clips the commentator plays. The build speaks every line into
//   <audio folder>/<language>/<pool>_<variant>.wav     (variants count from 0)
// and a line without its file is a clip without samples, as long as the line would take to say, so a game
// built without a speech synthesiser plays on with silent commentary and captions timed as if spoken.
#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/sound/commentator.h"

// A pool of Commentry with the name the lines file and the spoken files give it.
struct CommentryPool {
  std::string_view name;
  Commentry::Pool Commentry::*pool;
};
// Every pool, in the order Commentry declares them.
std::span<const CommentryPool> CommentryPools();

// The languages, in the order of the settings' language buttons; the file gives each of them, in this order.
inline constexpr std::array<std::string_view, 5> kCommentaryLanguages{"en", "hi", "bn", "ta", "te"};

struct CommentaryLanguage {
  std::string language;                         // one of kCommentaryLanguages
  std::string voice;                            // the voice the build speaks it with
  std::vector<std::vector<std::string>> lines;  // by pool, in CommentryPools() order; none empty
};

struct CommentaryLines {
  std::vector<CommentaryLanguage> languages;  // in kCommentaryLanguages order
};

// The lines file read strictly: a missing or unknown language or pool, an empty pool or line, or a value of
// the wrong kind is a DataError naming the file, the language and the pool.
CommentaryLines ReadCommentaryLines(const std::filesystem::path& file);
// Where the shipped lines live under the assets folder.
std::filesystem::path CommentaryLinesFile(const std::filesystem::path& assets);

// "en/four/0": the clip of variant 0 of the four pool in English.
std::string CommentaryClipName(std::string_view language, std::string_view pool, std::size_t variant);
// How long the speech synthesiser takes to say a line, near enough to time a caption by.
double EstimatedLineLength(std::string_view text);

// The commentator's languages. The spoken language's lines get their samples from audio_dir where a file
// exists (a broken file is logged and left silent); every other line is a clip without samples of its
// estimated length, which is all a language nobody hears needs. An empty audio_dir loads no file.
std::vector<Commentry> MakeCommentry(const CommentaryLines& lines, const std::filesystem::path& audio_dir,
                                     int spoken_language);

// The text of every line by its clip's name, for the captions.
std::unordered_map<std::string, std::string> CommentaryTexts(const CommentaryLines& lines);

// The folder of spoken lines: $VELMORA_COMMENTARY when set, else commentary/ beside the executable; empty when
// neither is a folder.
std::filesystem::path FindCommentaryAudio(const std::filesystem::path& executable);

// Where a language's spoken files come from when they are not in the folder yet (a page ships each language
// apart and fetches it when first spoken): a spoken language whose folder is missing is asked for once and is
// silent until CommentaryFilesArrived(), which gives the live commentator its voice. Unset (the desktop), a
// missing folder only leaves the lines silent.
void SetCommentaryFetcher(std::function<void(const std::string& language)> fetch);
void CommentaryFilesArrived();

// The run's folder of spoken lines, set once at start-up; empty (the default) loads no file.
void SetCommentaryAudioDir(std::filesystem::path dir);
std::filesystem::path CommentaryAudioDir();

// The shipped lines under `assets`, read once per process and shared (also by threads building matches at
// once). Throws DataError as ReadCommentaryLines does, every time it is asked.
const CommentaryLines& SharedCommentaryLines(const std::filesystem::path& assets);

// Gives a commentator its languages from the shipped lines; once it is created (in a live scene, having read the
// stored language) the stored language speaks from the run's spoken files. Throws DataError for a broken lines
// file.
void LoadCommentary(Commentator& commentator, const std::filesystem::path& assets);
// The stored language's recordings for a commentator LoadCommentary has given its lines; it calls this when it is
// created.
void GiveCommentaryVoice(Commentator& commentator);
