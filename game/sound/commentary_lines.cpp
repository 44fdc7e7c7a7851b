#include "game/sound/commentary_lines.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

#include "engine/audio/ogg_file.h"
#include "engine/audio/wav_file.h"
#include "engine/core/data_json.h"
#include "engine/core/log.h"
#include "game/core/json_fields.h"

namespace {

constexpr std::array<CommentryPool, 23> kPools{{
    {"four", &Commentry::_four},
    {"six", &Commentry::_six},
    {"out", &Commentry::_out},
    {"catch", &Commentry::_catch},
    {"lbw", &Commentry::_lbw},
    {"newBatsman", &Commentry::_newBatsman},
    {"matchStarting", &Commentry::_matchStarting},
    {"run", &Commentry::_run},
    {"Inning2Intro", &Commentry::_Inning2Intro},
    {"matchWin", &Commentry::_matchWin},
    {"matchLoose", &Commentry::_matchLoose},
    {"ballMiss", &Commentry::_ballMiss},
    {"wideBall", &Commentry::_wideBall},
    {"noBall", &Commentry::_noBall},
    {"tossStart", &Commentry::_tossStart},
    {"headsCall", &Commentry::_headsCall},
    {"tailsCall", &Commentry::_tailsCall},
    {"batFirst", &Commentry::_batFirst},
    {"bowlFirst", &Commentry::_bowlFirst},
    {"gotTails", &Commentry::_gotTails},
    {"gotHeads", &Commentry::_gotHeads},
    {"runout", &Commentry::_runout},
    {"notOut", &Commentry::_notOut},
}};

// A caption is one line at the bottom of the screen; a paragraph there would be unreadable at any size.
constexpr std::size_t kMaxLineBytes = 400;

CommentaryLanguage ReadLanguage(const nlohmann::json& entry, const std::string& file, std::string_view expected) {
  const std::string where = "language \"" + std::string(expected) + "\"";
  const JsonFields e(entry, file, where);
  CommentaryLanguage language;
  language.language = e.String("language");
  if (language.language != expected) {
    e.Fail("language", JsonFields::Shown(language.language) + " where \"" + std::string(expected) +
                           "\" belongs (the languages follow the order of the language buttons)");
  }
  language.voice = e.String("voice");
  // A voice name is handed to the speech synthesiser as an argument: letters, digits and dashes only.
  if (language.voice.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") != std::string::npos) {
    e.Fail("voice", JsonFields::Shown(language.voice) + " is not a voice name (lower-case letters, digits, dashes)");
  }
  const JsonFields pools = e.Object("lines");
  for (const CommentryPool& pool : kPools) {
    // Named by language and pool, so a fault is found without counting entries.
    const JsonFields in_pool(entry.at("lines"), file, where + ": pool \"" + std::string(pool.name) + "\"", "lines.");
    const nlohmann::json& variants = in_pool.Array(pool.name);
    (void)pools.Array(pool.name);  // known to the loader, for RejectUnknown
    if (variants.empty()) in_pool.Fail(pool.name, "no lines, expected at least one");
    std::vector<std::string> texts;
    for (std::size_t k = 0; k < variants.size(); ++k) {
      const std::string at = std::string(pool.name) + "[" + std::to_string(k) + "]";
      if (!variants[k].is_string()) in_pool.Fail(at, "expected a line of text, found " + engine::ShownValue(variants[k]));
      const std::string& text = variants[k].get_ref<const std::string&>();
      if (text.empty()) in_pool.Fail(at, "an empty line");
      if (text.size() > kMaxLineBytes) {
        in_pool.Fail(at, "longer than " + std::to_string(kMaxLineBytes) + " bytes: " + JsonFields::Shown(text));
      }
      texts.push_back(text);
    }
    language.lines.push_back(std::move(texts));
  }
  pools.RejectUnknown();
  e.RejectUnknown();
  return language;
}

CommentaryLines ReadChecked(const std::string& file) {
  const nlohmann::json root = ReadJsonFile(file);
  const JsonFields top(root, file, "top level");
  const nlohmann::json& list = top.Array("languages");
  CommentaryLines lines;
  for (std::size_t i = 0; i < kCommentaryLanguages.size(); ++i) {
    if (i >= list.size()) {
      top.Fail("languages", "no entry for language \"" + std::string(kCommentaryLanguages[i]) + "\" (entry " +
                                std::to_string(i) + ")");
    }
    lines.languages.push_back(ReadLanguage(list[i], file, kCommentaryLanguages[i]));
  }
  if (list.size() > kCommentaryLanguages.size()) {
    top.Fail("languages", std::to_string(list.size()) + " languages, the game has buttons for " +
                              std::to_string(kCommentaryLanguages.size()));
  }
  top.RejectUnknown();
  return lines;
}

// A spoken file as the clip of its line; null when there is none, and also, with the fault logged, when the
// file is there but unreadable.
// The file is the WAV the build speaks, or (for a page, which ships them compressed) an Ogg Vorbis of the same
// name.
engine::AudioClipPtr SpokenClip(const std::filesystem::path& wav, std::string clip_name, bool& missing) {
  std::filesystem::path file = wav;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    file.replace_extension(".ogg");
    in.open(file, std::ios::binary);
  }
  missing = !in;
  if (missing) return nullptr;
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string error;
  engine::AudioClipPtr clip = file.extension() == ".ogg"
                                  ? engine::ParseOgg(bytes, std::move(clip_name), file.string(), &error)
                                  : engine::ParseWav(bytes, std::move(clip_name), file.string(), &error);
  if (!clip) engine::Log::Error("commentary: " + error + "; the line is silent");
  return clip;
}

// A language's spoken files fetched when first wanted: the fetcher, the languages already asked for, and how
// many arrivals there have been (a cache made before one is stale).
std::mutex fetch_mutex;
std::function<void(const std::string&)> fetcher;
std::set<std::string, std::less<>> fetch_asked;
int fetch_arrivals = 0;

// True when the language's files are not there yet but are on their way; asks for them the first time.
bool AwaitingFetch(const std::filesystem::path& audio_dir, const std::string& language) {
  std::error_code ec;
  if (std::filesystem::is_directory(audio_dir / language, ec)) return false;
  std::function<void(const std::string&)> ask;
  {
    const std::lock_guard lock(fetch_mutex);
    if (!fetcher) return false;
    if (fetch_asked.insert(language).second) ask = fetcher;
  }
  // Outside the lock: a fetcher may hand over the files at once.
  if (ask) {
    engine::Log::Info("commentary: fetching the \"" + language + "\" lines; silent until they arrive");
    ask(language);
  }
  return true;
}

// Valid for the whole run: set once at start-up, before any match is built.
std::mutex audio_dir_mutex;
std::filesystem::path audio_dir_value;

}  // namespace

std::span<const CommentryPool> CommentryPools() { return kPools; }

CommentaryLines ReadCommentaryLines(const std::filesystem::path& file) {
  const std::string name = file.string();
  try {
    return ReadChecked(name);
  } catch (const nlohmann::json::exception& e) {
    throw DataError(name + ": " + e.what());
  }
}

std::filesystem::path CommentaryLinesFile(const std::filesystem::path& assets) {
  return assets / "commentary" / "lines.json";
}

std::string CommentaryClipName(std::string_view language, std::string_view pool, std::size_t variant) {
  return std::string(language) + "/" + std::string(pool) + "/" + std::to_string(variant);
}

double EstimatedLineLength(std::string_view text) {
  // Measured on the shipped lines: every language's voice says about 15 characters (code points, so a
  // Devanagari vowel sign counts as one) a second, after a third of a second getting going.
  std::size_t code_points = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++code_points;
  }
  return 0.35 + static_cast<double>(code_points) / 15.0;
}

std::vector<Commentry> MakeCommentry(const CommentaryLines& lines, const std::filesystem::path& audio_dir,
                                     int spoken_language) {
  std::vector<Commentry> languages;
  for (std::size_t l = 0; l < lines.languages.size(); ++l) {
    const CommentaryLanguage& language = lines.languages[l];
    const bool spoken = static_cast<int>(l) == spoken_language && !audio_dir.empty() &&
                        !AwaitingFetch(audio_dir, language.language);
    std::size_t missing_files = 0, all_lines = 0;
    Commentry commentry;
    for (std::size_t p = 0; p < kPools.size() && p < language.lines.size(); ++p) {
      Commentry::Pool& pool = commentry.*kPools[p].pool;
      for (std::size_t k = 0; k < language.lines[p].size(); ++k) {
        const std::string name = CommentaryClipName(language.language, kPools[p].name, k);
        engine::AudioClipPtr clip;
        if (spoken) {
          const std::string file = std::string(kPools[p].name) + "_" + std::to_string(k) + ".wav";
          bool missing = false;
          clip = SpokenClip(audio_dir / language.language / file, name, missing);
          missing_files += missing ? 1 : 0;
          ++all_lines;
        }
        if (!clip) clip = engine::MakeClip(name, EstimatedLineLength(language.lines[p][k]));
        pool.push_back(std::move(clip));
      }
    }
    if (missing_files > 0) {
      engine::Log::Warning("commentary: " + std::to_string(missing_files) + " of " + std::to_string(all_lines) +
                           " \"" + language.language + "\" lines have no spoken file under " +
                           (audio_dir / language.language).string() + "; they are silent");
    }
    languages.push_back(std::move(commentry));
  }
  return languages;
}

std::unordered_map<std::string, std::string> CommentaryTexts(const CommentaryLines& lines) {
  std::unordered_map<std::string, std::string> texts;
  for (const CommentaryLanguage& language : lines.languages) {
    for (std::size_t p = 0; p < kPools.size() && p < language.lines.size(); ++p) {
      for (std::size_t k = 0; k < language.lines[p].size(); ++k) {
        texts.emplace(CommentaryClipName(language.language, kPools[p].name, k), language.lines[p][k]);
      }
    }
  }
  return texts;
}

std::filesystem::path FindCommentaryAudio(const std::filesystem::path& executable) {
  std::error_code ec;
  if (const char* env = std::getenv("VELMORA_COMMENTARY"); env && *env) {
    return std::filesystem::is_directory(env, ec) ? std::filesystem::path(env) : std::filesystem::path();
  }
  const std::filesystem::path beside =
      std::filesystem::weakly_canonical(executable, ec).parent_path() / "commentary";
  return std::filesystem::is_directory(beside, ec) ? beside : std::filesystem::path();
}

void SetCommentaryFetcher(std::function<void(const std::string& language)> fetch) {
  const std::lock_guard lock(fetch_mutex);
  fetcher = std::move(fetch);
  fetch_asked.clear();
}

void CommentaryFilesArrived() {
  {
    const std::lock_guard lock(fetch_mutex);
    ++fetch_arrivals;
  }
  if (Commentator::_instance && Commentator::_instance->created()) GiveCommentaryVoice(*Commentator::_instance);
}

void SetCommentaryAudioDir(std::filesystem::path dir) {
  const std::lock_guard lock(audio_dir_mutex);
  audio_dir_value = std::move(dir);
}

std::filesystem::path CommentaryAudioDir() {
  const std::lock_guard lock(audio_dir_mutex);
  return audio_dir_value;
}

const CommentaryLines& SharedCommentaryLines(const std::filesystem::path& assets) {
  static std::mutex mutex;
  // Node-based, so a reference handed out stays valid while other folders are added.
  static std::map<std::filesystem::path, CommentaryLines> read;
  const std::lock_guard lock(mutex);
  const std::filesystem::path file = CommentaryLinesFile(assets);
  if (const auto it = read.find(file); it != read.end()) return it->second;
  return read.emplace(file, ReadCommentaryLines(file)).first->second;
}

namespace {

// Every language's lines, `spoken` (an index, or -1 for none) with its recordings.
std::vector<Commentry> CommentryFor(const std::filesystem::path& assets, int spoken) {
  const CommentaryLines& lines = SharedCommentaryLines(assets);
  const std::filesystem::path audio_dir = CommentaryAudioDir();

  // One language's spoken files are a few megabytes: read once, shared by every match of the run that speaks
  // the same language.
  struct Made {
    std::filesystem::path assets, audio_dir;
    int spoken = -1;
    int arrivals = 0;
    std::vector<Commentry> commentry;
  };
  int arrivals = 0;
  {
    const std::lock_guard lock(fetch_mutex);
    arrivals = fetch_arrivals;
  }
  static std::mutex mutex;
  static std::optional<Made> last;
  const std::lock_guard lock(mutex);
  if (!last || last->assets != assets || last->audio_dir != audio_dir || last->spoken != spoken ||
      last->arrivals != arrivals) {
    last = Made{assets, audio_dir, spoken, arrivals, MakeCommentry(lines, audio_dir, spoken)};
  }
  return last->commentry;
}

}  // namespace

void LoadCommentary(Commentator& commentator, const std::filesystem::path& assets) {
  commentator.set_lines_assets(assets);
  // Silent until the commentator is created in a live scene, which reads the stored language: a scene built only
  // to be checked at start-up (also by the simulation) must not open the player's store to learn it.
  if (commentator.created()) {
    GiveCommentaryVoice(commentator);
  } else {
    commentator._commentry = CommentryFor(assets, -1);
  }
}

void GiveCommentaryVoice(Commentator& commentator) {
  if (commentator.lines_assets().empty()) return;
  const std::size_t languages = SharedCommentaryLines(commentator.lines_assets()).languages.size();
  commentator._commentry =
      CommentryFor(commentator.lines_assets(), Commentator::LanguageFor(commentator._commentryId, languages));
}
