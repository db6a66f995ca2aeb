#pragma once
// Turns the embedded data files (content/data/*.json) into the design-time assets the
// game finds through Engine::Resources.
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace KovrenContent {

// The text of every data file, by file name ("economy.json").
const std::map<std::string, std::string>& EmbeddedFiles();

// The parsed data file; throws std::runtime_error naming the file when it is missing or
// not JSON (a build that ships broken data must not start quietly).
nlohmann::json DataFile(const std::string& name);

// Registers the float variables and cost lists as resources (by their names / ids).
void LoadDataAssets();

}  // namespace KovrenContent
