#pragma once
// A game data file that cannot be used. The message names the file, the entry (team, challenge) and the field,
// so whoever edits the data can find the fault without a debugger.
#include <stdexcept>
#include <string>

class DataError : public std::runtime_error {
 public:
  explicit DataError(const std::string& message) : std::runtime_error(message) {}
};
