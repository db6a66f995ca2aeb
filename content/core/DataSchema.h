#pragma once
// The checks every data loader runs on its JSON: a DataReader is a view of one object of a
// data file that hands out its fields by name and throws a DataError naming the file and
// the field's path ("costLists[0].baseValue") when a required field is missing, a field
// has another type, or a list the game indexes is empty.
//
//   const DataReader economy = files.Open("state/economy.json");
//   for (const DataReader& list : economy.List("costLists", ListRule::NonEmpty))
//       ids.push_back(list.String("id"));
//   const int count = economy.Int("tutorialLevelCount", 0);  // optional, with its default
//
// A loader's own rules (a value out of range, an entry that must exist) report through
// Fail, so every data error reads the same.
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

namespace KovrenContent {

class DataError : public std::runtime_error {
public:
    DataError(const std::string& file, const std::string& field, const std::string& problem);

    const std::string& File() const { return _file; }
    // The path of the field within the file; empty when the file itself is at fault.
    const std::string& Field() const { return _field; }

private:
    std::string _file;
    std::string _field;
};

// Lists the game indexes must not be empty.
enum class ListRule { MayBeEmpty, NonEmpty };

class DataReader {
public:
    // A reader of `value`, a JSON object found at `path` in `file`; `document` keeps it alive.
    DataReader(std::string file, std::string path, std::shared_ptr<const nlohmann::json> document, const nlohmann::json& value);

    const std::string& File() const { return _file; }
    const std::string& Path() const { return _path; }
    bool Has(const char* name) const;

    // Required fields: missing or of another type is a DataError.
    int Int(const char* name) const;
    float Float(const char* name) const;
    bool Bool(const char* name) const;
    std::string String(const char* name) const;
    Engine::Vector3 Vector3(const char* name) const;  // a list of three numbers
    DataReader Object(const char* name) const;
    std::vector<DataReader> List(const char* name, ListRule rule) const;  // a list of objects
    std::vector<int> IntList(const char* name, ListRule rule) const;
    std::vector<float> FloatList(const char* name, ListRule rule) const;
    std::vector<std::string> StringList(const char* name, ListRule rule) const;

    // Optional fields: absent gives the fallback; present with another type is still a DataError.
    int Int(const char* name, int fallback) const;
    float Float(const char* name, float fallback) const;
    bool Bool(const char* name, bool fallback) const;
    std::string String(const char* name, const std::string& fallback) const;

    // Reports a loader's own rule about field `name` of this object.
    [[noreturn]] void Fail(const char* name, const std::string& problem) const;

private:
    std::string FieldPath(const char* name) const;
    const nlohmann::json& Required(const char* name) const;
    const nlohmann::json& RequiredList(const char* name, ListRule rule) const;
    // The value as T, or a DataError naming `path`.
    static int AsInt(const nlohmann::json& value, const std::string& file, const std::string& path);
    static float AsFloat(const nlohmann::json& value, const std::string& file, const std::string& path);

    std::string _file;
    std::string _path;
    std::shared_ptr<const nlohmann::json> _document;
    const nlohmann::json* _value;
};

// A required number above 0 ("must be above 0"), or at or above 0 ("must not be negative").
float PositiveFloat(const DataReader& reader, const char* name);
float NonNegativeFloat(const DataReader& reader, const char* name);

}  // namespace KovrenContent
