#pragma once
// JSON for data files, read so that a mistake in a file is an error instead of a quiet change of meaning.
//
// The parser on its own keeps the last of two equal keys, turns a whole number wider than 64 bits into a
// rounded float, and builds a tree of any depth, which the recursive readers (and printing a value in a
// message) then walk until the stack runs out. ParseDataJson refuses all three and says where, as a path
// like "teams[3].squad[2].age". Every data loader quotes bad values through ShownValue, so a message shows
// what was written, once, cut to a readable length.
//
// Header-only: the engine's core does not link the JSON library; every module that reads data does.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Far deeper than any data file needs (the shipped ones nest 9 levels), shallow enough for recursive readers.
inline constexpr std::size_t kMaxJsonDepth = 64;
// How much of a value a message quotes.
inline constexpr std::size_t kShownLength = 60;

struct JsonFault {
  std::string path;     // where in the document; empty for the text as a whole (a syntax error)
  std::string message;  // "not valid JSON: ..." for a syntax error, otherwise what was refused
};

// The text cut to `limit` bytes, never inside a UTF-8 sequence, with "..." marking the cut.
inline std::string ShownText(std::string_view text, std::size_t limit = kShownLength) {
  if (text.size() <= limit) return std::string(text);
  std::size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "...";
}

// The value as a file would spell it (strings in quotes, numbers as read, containers compact), cut as above.
inline std::string ShownValue(const nlohmann::json& value, std::size_t limit = kShownLength) {
  if (value.is_string()) {
    // Only the part shown is escaped: a megabyte of text is not copied to show sixty characters of it.
    const std::string& text = value.get_ref<const std::string&>();
    if (text.size() > limit) {
      const std::string head = ShownText(text, limit);
      return ShownText(nlohmann::json(head.substr(0, head.size() - 3))
                           .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                       limit);
    }
  }
  return ShownText(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), limit);
}

// Whole numbers are judged as the parser stored them, so an unsigned 18446744073709551615 is not taken for -1
// nor 4294967297 for 1. True for an integer (3.0 is not one) within lo..hi.
inline bool IsWholeNumberWithin(const nlohmann::json& value, std::int64_t lo, std::int64_t hi) {
  if (value.is_number_unsigned()) {
    const std::uint64_t n = value.get<std::uint64_t>();
    return hi >= 0 && n <= static_cast<std::uint64_t>(hi) && (lo <= 0 || n >= static_cast<std::uint64_t>(lo));
  }
  if (value.is_number_integer()) {
    const std::int64_t n = value.get<std::int64_t>();
    return n >= lo && n <= hi;
  }
  return false;
}

// A number a float holds without turning infinite: 1e300 read into a float field would be an endless blend.
inline bool IsFloatNumber(const nlohmann::json& value) {
  if (!value.is_number()) return false;
  const double n = value.get<double>();
  return std::isfinite(n) && std::fabs(n) <= static_cast<double>(FLT_MAX);
}

namespace data_json_detail {

// Builds the tree as the library's own parser does, refusing what that one lets through.
class StrictBuilder : public nlohmann::json_sax<nlohmann::json> {
 public:
  using json = nlohmann::json;

  StrictBuilder(json& root, JsonFault& fault, std::size_t max_depth)
      : root_(root), fault_(fault), max_depth_(max_depth) {}

  bool null() override { return Add(nullptr); }
  bool boolean(bool value) override { return Add(value); }
  bool number_integer(number_integer_t value) override { return Add(value); }
  bool number_unsigned(number_unsigned_t value) override { return Add(value); }
  bool number_float(number_float_t value, const string_t& text) override {
    // The parser reads a whole number too wide for 64 bits as a float: 18446744073709551617 would be rounded.
    if (text.find_first_of(".eE") == std::string::npos) {
      return Refuse(Path(), "the whole number " + ShownText(text) + " is too large to be read exactly");
    }
    return Add(value);
  }
  bool string(string_t& value) override { return Add(std::move(value)); }
  bool binary(binary_t& value) override { return Add(json::binary(std::move(value))); }

  bool start_object(std::size_t /*size*/) override { return Open(json::object()); }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t /*size*/) override { return Open(json::array()); }
  bool end_array() override { return Close(); }

  bool key(string_t& key) override {
    json& object = *open_.back();
    open_keys_.back() = key;
    if (object.contains(key)) return Refuse(Path(), "is given twice in one object (only one of them could count)");
    member_ = &object[key];
    return true;
  }

  bool parse_error(std::size_t /*position*/, const std::string& last_token,
                   const nlohmann::detail::exception& e) override {
    std::string text = e.what();
    if (const std::size_t tag = text.find("] "); text.rfind("[json.exception.", 0) == 0 && tag != std::string::npos) {
      text.erase(0, tag + 2);
    }
    // The parser quotes what it last read, which may be a whole megabyte of an unterminated string.
    if (last_token.size() > kShownLength) {
      if (const std::size_t at = text.find(last_token); at != std::string::npos) {
        text.replace(at, last_token.size(), ShownText(last_token));
      }
    }
    text = ShownText(text, 4 * kShownLength);
    // A number beyond a double (1e400) is well-formed JSON that no field can hold: say which field it was.
    if (e.id == 406) return Refuse(Path(), text);
    return Refuse("", "not valid JSON: " + text);
  }

 private:
  // Where the value being read sits: every open container and, for the innermost, the member or element
  // about to be read.
  std::string Path() const {
    std::string path;
    for (std::size_t i = 0; i < open_.size(); ++i) {
      if (open_[i]->is_object()) {
        if (open_keys_[i].empty() && i + 1 == open_.size()) break;
        if (!path.empty()) path += '.';
        path += ShownText(open_keys_[i]);
      } else {
        const std::size_t size = open_[i]->size();
        path += "[" + std::to_string(i + 1 < open_.size() ? size - 1 : size) + "]";
      }
    }
    return ShownText(path, 2 * kShownLength);
  }

  bool Refuse(std::string path, std::string message) {
    fault_.path = std::move(path);
    fault_.message = std::move(message);
    return false;
  }

  json* Place(json&& value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    json& container = *open_.back();
    if (container.is_array()) {
      container.push_back(std::move(value));
      return &container.back();
    }
    *member_ = std::move(value);
    return member_;
  }

  template <typename T>
  bool Add(T&& value) {
    Place(json(std::forward<T>(value)));
    return true;
  }

  bool Open(json&& container) {
    if (open_.size() >= max_depth_) {
      return Refuse(Path(), "nests deeper than " + std::to_string(max_depth_) + " levels");
    }
    open_.push_back(Place(std::move(container)));
    open_keys_.emplace_back();
    return true;
  }

  bool Close() {
    open_.pop_back();
    open_keys_.pop_back();
    return true;
  }

  json& root_;
  JsonFault& fault_;
  std::size_t max_depth_;
  std::vector<json*> open_;             // containers being filled, outermost first
  std::vector<std::string> open_keys_;  // for an object, the key last read
  json* member_ = nullptr;              // the object member the next value fills
};

}  // namespace data_json_detail

// The document, or nothing with `fault` saying what and where. Besides syntax errors this refuses a key given
// twice in one object, a whole number wider than 64 bits, a number beyond a double, and nesting deeper than
// max_depth.
inline std::optional<nlohmann::json> ParseDataJson(std::string_view text, JsonFault& fault,
                                                   std::size_t max_depth = kMaxJsonDepth) {
  nlohmann::json root;
  data_json_detail::StrictBuilder builder(root, fault, max_depth);
  if (!nlohmann::json::sax_parse(text.begin(), text.end(), &builder)) return std::nullopt;
  return root;
}

}  // namespace engine
