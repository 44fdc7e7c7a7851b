/*
 * Builds a match's card as one string: PrintMatch writes the headings and the result, and for each
 * innings Batting and Bowling append their tables to that same string. Both tables go over their
 * rows twice, first to find the widest text and then to print, so columns line up within a table
 * but can differ between innings. Widths count bytes, not characters.
 */
#include "app/card_printer.h"

#include <algorithm>
#include <cstdio>

#include "app/sim_options.h"

namespace app {

namespace {

// Left-aligned in a column of `width`, one space after.
std::string Left(const std::string& text, std::size_t width) {
  std::string cell = text;
  if (cell.size() < width) cell.resize(width, ' ');
  return cell + " ";
}

// Text wider than the column is kept whole and pushes the rest of its line to the right. The size
// test also keeps the unsigned subtraction from wrapping.
std::string Right(const std::string& text, std::size_t width) {
  return (text.size() < width ? std::string(width - text.size(), ' ') + text : text) + " ";
}

std::string Right(int value, std::size_t width) { return Right(std::to_string(value), width); }

// The digit after the point counts balls, not tenths: 27 legal balls give 27 / 6 = 4 and 27 % 6 =
// 3, so "4.3".
std::string Overs(int legal_balls) { return std::to_string(legal_balls / 6) + "." + std::to_string(legal_balls % 6); }

// Drops the padding after the last column. For a line of spaces alone, npos + 1 wraps to 0 and
// everything but the new line end goes.
void Trim(std::string& line) {
  line.erase(line.find_last_not_of(' ') + 1);
  line += '\n';
}

void Batting(const InningsRecord& in, std::string& out) {
  std::size_t name_width = std::string("Batsman").size();
  std::size_t how_width = std::string("How out").size();
  // Used for both measuring and printing, so the column width fits the text.
  const auto how_out = [](const BattingRow& r) { return r.bowler.empty() ? r.status : r.status + "  " + r.bowler; };
  for (const BattingRow& r : in.batting_rows) {
    // An empty status marks a batsman who did not bat. His name goes below the table, so it must
    // not widen the column.
    if (r.status.empty()) continue;
    name_width = std::max(name_width, r.name.size());
    how_width = std::max(how_width, how_out(r).size());
  }
  std::string line = "  " + Left("Batsman", name_width) + Left("How out", how_width) + Right("R", 4) + Right("B", 4) +
                     Right("4s", 3) + Right("6s", 3);
  Trim(line);
  out += line;
  std::string did_not_bat;
  for (const BattingRow& r : in.batting_rows) {
    if (r.status.empty()) {
      did_not_bat += (did_not_bat.empty() ? "" : ", ") + r.name;
      continue;
    }
    line = "  " + Left(r.name, name_width) + Left(how_out(r), how_width) + Right(r.runs, 4) + Right(r.balls, 4) +
           Right(r.fours, 3) + Right(r.sixes, 3);
    Trim(line);
    out += line;
  }
  if (!did_not_bat.empty()) out += "  Did not bat: " + did_not_bat + "\n";
  out += "  Extras " + std::to_string(in.extras) + "\n";
  out += "  Total " + std::to_string(in.total) + "-" + std::to_string(in.wickets) + " (" + Overs(in.legal_balls) +
         " overs)\n";
}

void Bowling(const InningsRecord& in, std::string& out) {
  std::size_t name_width = std::string("Bowler").size();
  // A row can have runs against it with no ball counted, so testing the balls alone would lose
  // those runs from the card.
  const auto bowled = [](const BowlingRow& r) { return r.balls > 0 || r.runs > 0 || r.wickets > 0; };
  for (const BowlingRow& r : in.bowling_rows) {
    if (bowled(r)) name_width = std::max(name_width, r.name.size());
  }
  std::string line = "  " + Left("Bowler", name_width) + Right("O", 5) + Right("R", 4) + Right("W", 3);
  Trim(line);
  out += line;
  for (const BowlingRow& r : in.bowling_rows) {
    if (!bowled(r)) continue;
    line = "  " + Left(r.name, name_width) + Right(Overs(r.balls), 5) + Right(r.runs, 4) + Right(r.wickets, 3);
    Trim(line);
    out += line;
  }
}

}  // namespace

std::string PrintMatch(const MatchRecord& record, int index, int count) {
  std::string out = "=== match " + std::to_string(index + 1) + " of " + std::to_string(count) + ": seed " +
                    std::to_string(record.seed) + ", " + SimModeName(record.mode) + ", " +
                    std::to_string(record.overs) + (record.overs == 1 ? " over" : " overs") + " ===\n";
  for (std::size_t k = 0; k < record.innings.size(); ++k) {
    const InningsRecord& in = record.innings[k];
    out += "\nInnings " + std::to_string(k + 1) + ": " + in.batting_name + " batting, " + in.bowling_name +
           " bowling\n";
    Batting(in, out);
    out += "\n";
    Bowling(in, out);
  }
  out += "\nResult: " + record.winner_name + " won" + (record.margin.empty() ? "" : " by " + record.margin) + "\n\n";
  return out;
}

}  // namespace app
