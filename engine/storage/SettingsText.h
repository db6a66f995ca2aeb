#pragma once
// The text of the settings file (the format is described in PlayerPrefs.h): one JSON object
// of typed entries, read within a size and a nesting limit and checked entry by entry.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::SettingsText {

using Entries = nlohmann::ordered_json;

inline constexpr const char* kInt = "int";
inline constexpr const char* kFloat = "float";
inline constexpr const char* kString = "string";

// The value of a float entry: a number within the float range, or the text of a non-finite one.
std::optional<float> ReadFloat(const Entries& value);

// The entries of `text`; nullopt when it is not a settings object, with `reason` saying why
// (quoting at most a little of the text).
std::optional<Entries> Parse(std::string_view text, std::string& reason);

// The file text of `entries`; bytes of strings that are not UTF-8 become U+FFFD.
std::string Write(const Entries& entries);

}  // namespace Engine::SettingsText
