#pragma once
// `velmora probe-batting [--pace KMH]...`: the timing a person batting meets, measured on real deliveries.
#include <filesystem>
#include <string>
#include <vector>

namespace app {

std::string ProbeBattingHelpText();
int ProbeBattingMain(const std::vector<std::string>& args, const std::filesystem::path& executable);

}  // namespace app
