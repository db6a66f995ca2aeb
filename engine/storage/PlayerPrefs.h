#pragma once
// Persistent key-value settings: int, float and string values by key.
//
// All settings live in one file, "PlayerPrefs.json" in Application::PersistentDataPath(),
// read on first use. Each key keeps its type with its value, in insertion order:
//
//     { "ID": { "type": "string", "value": "3f2b9c1e-..." },
//       "CURRENT_LEVEL": { "type": "int", "value": 3 },
//       "volume": { "type": "float", "value": 0.8 } }
//
// Non-finite floats are stored as the strings "NaN", "Infinity", "-Infinity"; bytes in
// strings that are not UTF-8 are written as U+FFFD.
// A missing file means no settings. A file that cannot be read as this shape also means no
// settings: it is moved aside ("PlayerPrefs.json.corrupt-<UTC time>") with one warning, so
// the next Save never overwrites it. Setters only change memory; Save writes the file
// (atomically) when something changed; Application::Quit saves as well.
#include <string>

namespace Engine {

class PlayerPrefs {
public:
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);

    // The stored value, or `defaultValue` when the key is missing or holds another type.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes the settings if they changed since the last load or save. False when the write
    // failed (logged as an error; the changes stay pending for the next Save).
    static bool Save();

    // Where the settings file is (or will be) kept.
    static std::string FilePath();
    static constexpr const char* kFileName = "PlayerPrefs.json";

    // Forgets the loaded settings without saving; the next use reads the file again from the
    // current data path (test fixture only).
    static void ResetForTests();
};

}  // namespace Engine
