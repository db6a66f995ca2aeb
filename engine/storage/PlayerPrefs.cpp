/*
 * Keeps typed settings in one in-memory store, loaded from a JSON file by whichever call needs it
 * first. Getters and setters go through Loaded(), then Find or Put; changes only mark the store
 * dirty until Save writes the whole file. A file that cannot be used is moved aside, and if that
 * fails, saving is held back until its name is free. The store is shared by the whole process and
 * has no lock.
 */
#include "engine/storage/PlayerPrefs.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessResets.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/SettingsText.h"
#include "engine/util/Format.h"

namespace Engine {
namespace {

using Json = SettingsText::Entries;
using SettingsText::kFloat;
using SettingsText::kInt;
using SettingsText::kString;

struct Store {
    bool loaded = false;
    // Set when the entries differ from what was last loaded or saved; Save does nothing without
    // it.
    bool dirty = false;
    // Set when a corrupt file could not be moved aside: saving would destroy it.
    bool keepOffDisk = false;
    std::string path;
    Json entries = Json::object();
};

Store& State() {
    static Store store;
    return store;
}

void SetAsideCorrupt(Store& store, const std::string& reason) {
    const auto aside = RenameAside(store.path, "corrupt");
    if (aside) {
        LogWarning("PlayerPrefs: " + store.path + " " + reason + "; starting with empty settings, the old file is kept as " + *aside);
    } else {
        store.keepOffDisk = true;
        LogWarning("PlayerPrefs: " + store.path + " " + reason +
                   "; starting with empty settings, and since the file could not be moved aside it will not be overwritten");
    }
}

// Reads the file at most once until a reset. The loaded flag is set before reading, so a bad file
// is handled and reported once, not on each later call.
Store& Loaded() {
    Store& store = State();
    if (store.loaded) return store;
    store = Store{};
    store.loaded = true;
    store.path = PlayerPrefs::FilePath();
    if (!FileExists(store.path)) {
        // Nothing saved yet, unless something that is not a regular file is in the way.
        if (RenameAside(store.path, "corrupt")) LogWarning("PlayerPrefs: " + store.path + " was not a file; it was moved aside");
        return store;
    }
    const auto text = ReadFile(store.path);
    if (!text) {
        SetAsideCorrupt(store, "cannot be read");
        return store;
    }
    std::string reason;
    auto parsed = SettingsText::Parse(*text, reason);
    if (!parsed) {
        SetAsideCorrupt(store, reason);
        return store;
    }
    store.entries = std::move(*parsed);
    return store;
}

// The type must match exactly: a key saved with SetInt is not found by GetFloat. The pointer leads
// into the store, so use it before the entries change. Looking up a missing member of a const JSON
// object is undefined, so each entry must have both "type" and "value", as Put writes them.
const Json* Find(const std::string& key, const char* type) {
    const Json& entries = Loaded().entries;
    const auto it = entries.find(key);
    if (it == entries.end() || (*it)["type"] != type) return nullptr;
    return &(*it)["value"];
}

void Put(const std::string& key, const char* type, Json value) {
    Store& store = Loaded();
    Json entry = Json::object();
    entry["type"] = type;
    entry["value"] = std::move(value);
    auto it = store.entries.find(key);
    // Storing the same type and value again does not make the store dirty, so the next Save need
    // not write the file.
    if (it != store.entries.end() && *it == entry) return;
    store.entries[key] = std::move(entry);
    store.dirty = true;
}

// The float as the shortest decimal that reads back to it, so the file shows 0.1, not
// 0.10000000149011612; non-finite values as text, which JSON numbers cannot hold.
Json FloatValue(float value) {
    if (!std::isfinite(value)) return FormatInvariant(value);
    // For 0.1f the text "0.1" is parsed as the double 0.1, which casts back to the same float, so
    // 0.1 is stored. If the text did not lead back exactly, the widened float is stored instead.
    const double shortest = ParseInvariantDouble(FormatInvariant(value)).value_or(value);
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

}  // namespace

std::string PlayerPrefs::FilePath() {
    std::string folder = Application::PersistentDataPath();
    // "data" and "data/" both give "data/PlayerPrefs.json"; an empty folder leaves the bare file
    // name, relative to the current folder.
    if (!folder.empty() && folder.back() != '/') folder.push_back('/');
    return folder + kFileName;
}

void PlayerPrefs::SetInt(const std::string& key, int value) { Put(key, kInt, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Put(key, kFloat, FloatValue(value)); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Put(key, kString, value); }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    const Json* value = Find(key, kInt);
    return value ? value->get<int>() : defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    const Json* value = Find(key, kFloat);
    // The default also covers a stored value that ReadFloat cannot turn into a float.
    return value ? SettingsText::ReadFloat(*value).value_or(defaultValue) : defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    const Json* value = Find(key, kString);
    return value ? value->get<std::string>() : defaultValue;
}

// Looks at the key alone, so it can be true while a getter of another type returns its default.
bool PlayerPrefs::HasKey(const std::string& key) { return Loaded().entries.contains(key); }

void PlayerPrefs::DeleteKey(const std::string& key) {
    Store& store = Loaded();
    if (store.entries.erase(key) > 0) store.dirty = true;
}

void PlayerPrefs::DeleteAll() {
    Store& store = Loaded();
    if (store.entries.empty()) return;
    store.entries = Json::object();
    store.dirty = true;
}

bool PlayerPrefs::Save() {
    Store& store = Loaded();
    // Comes before the disk checks, so with nothing to write the call succeeds even if the old
    // file is still stuck.
    if (!store.dirty) return true;
    if (store.keepOffDisk) {
        // Try again to move the unreadable file out of the way before writing over its name.
        if (FileExists(store.path) && !RenameAside(store.path, "corrupt")) {
            LogError("PlayerPrefs: not saved, " + store.path + " holds unreadable settings that could not be moved aside");
            return false;
        }
        store.keepOffDisk = false;
    }
    const std::string folder = Application::PersistentDataPath();
    if (!folder.empty() && !EnsureDirectory(folder)) {
        LogError("PlayerPrefs: not saved, cannot create the folder " + folder);
        return false;
    }
    const WriteResult result = WriteFileAtomic(store.path, SettingsText::Write(store.entries));
    if (!result) {
        LogError("PlayerPrefs: not saved, " + result.error);
        return false;
    }
    // Cleared only after a completed write; each failure above returns with the changes still
    // pending.
    store.dirty = false;
    return true;
}

void PlayerPrefs::ResetForTests() { State() = Store{}; }

namespace {

// Settings are flushed when the application quits, whatever the game saved before.
struct SaveOnQuit {
    SaveOnQuit() {
        // The result is not needed here, because Save logs its own failures.
        Application::AddQuitHook([] { PlayerPrefs::Save(); });
    }
};
// Its constructor adds the quit hook during static initialization, so the game need not call
// anything to get it.
const SaveOnQuit kSaveOnQuit;
const ProcessResets::Registration kReset(&PlayerPrefs::ResetForTests);

}  // namespace

}  // namespace Engine
