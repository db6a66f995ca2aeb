/*
 * Checks JSON values and converts them to C++ types while tracking where in the file each one
 * stands. A typed getter finds its field through Required or RequiredList, tests type and range,
 * and throws a DataError with the file and path on the first problem. Object and List make child
 * readers with a longer path that share the parsed document, so a child stays usable after its
 * parent is gone. The optional getters only put a presence test in front of the required ones.
 */
#include "content/core/DataSchema.h"

#include <cmath>
#include <limits>

namespace KovrenContent {
namespace {

std::string Describe(const std::string& file, const std::string& field, const std::string& problem) {
    if (field.empty()) return "The content data file '" + file + "' " + problem + ".";
    return "The content data file '" + file + "' is wrong at '" + field + "': " + problem + ".";
}

// What a value is, in the words the errors use for what a field must be.
const char* KindOf(const nlohmann::json& value) {
    // is_number also holds for fractions, so the float test has to come first.
    if (value.is_number_float()) return "a fraction";
    if (value.is_number()) return "a whole number";
    if (value.is_string()) return "a text";
    if (value.is_boolean()) return "true or false";
    if (value.is_array()) return "a list";
    if (value.is_object()) return "an object";
    return "null";
}

[[noreturn]] void WrongType(const nlohmann::json& value, const char* wanted, const std::string& file, const std::string& path) {
    throw DataError(file, path, std::string("must be ") + wanted + ", not " + KindOf(value));
}

}  // namespace

// The message is built from the parameters because the base class is initialised before _file and
// _field.
DataError::DataError(const std::string& file, const std::string& field, const std::string& problem)
    : std::runtime_error(Describe(file, field, problem)), _file(file), _field(field) {}

// _value points into the tree owned by _document, so value must be part of that document; copying
// a reader copies the pointer and shares the tree.
DataReader::DataReader(std::string file, std::string path, std::shared_ptr<const nlohmann::json> document, const nlohmann::json& value)
    : _file(std::move(file)), _path(std::move(path)), _document(std::move(document)), _value(&value) {
    // Object and List rely on this test for the type of their values: a number in a list of
    // objects fails here under a path such as "effects[2]".
    if (!_value->is_object()) WrongType(*_value, "an object", _file, _path);
}

// A field holding null counts as present, so the getters with a fallback report it as a wrong type
// instead of using the fallback.
bool DataReader::Has(const char* name) const { return _value->contains(name); }

// At the top level the path is just the name; below it, path "costLists[0]" and name "baseValue"
// give "costLists[0].baseValue".
std::string DataReader::FieldPath(const char* name) const { return _path.empty() ? std::string(name) : _path + "." + name; }

void DataReader::Fail(const char* name, const std::string& problem) const { throw DataError(_file, FieldPath(name), problem); }

const nlohmann::json& DataReader::Required(const char* name) const {
    auto it = _value->find(name);
    if (it == _value->end()) Fail(name, "the field is missing");
    return *it;
}

const nlohmann::json& DataReader::RequiredList(const char* name, ListRule rule) const {
    const nlohmann::json& list = Required(name);
    if (!list.is_array()) WrongType(list, "a list", _file, FieldPath(name));
    if (rule == ListRule::NonEmpty && list.empty()) Fail(name, "the list is empty, but the game picks entries from it");
    return list;
}

int DataReader::AsInt(const nlohmann::json& value, const std::string& file, const std::string& path) {
    // A value written 3.0 is stored as a fraction and is refused, even though it is whole.
    if (!value.is_number_integer()) WrongType(value, "a whole number", file, path);
    // The parser stores non-negative integers as unsigned and negative ones as signed, so each is
    // compared in its own type. 2147483648 exceeds the int maximum by one and throws; read as
    // signed, a value just below 2^64 would turn into a small negative number and pass.
    if (value.is_number_unsigned()
            ? value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())
            : (value.get<int64_t>() < std::numeric_limits<int>::min() || value.get<int64_t>() > std::numeric_limits<int>::max()))
        throw DataError(file, path, "the number does not fit a whole number of 32 bits");
    return value.is_number_unsigned() ? static_cast<int>(value.get<uint64_t>()) : static_cast<int>(value.get<int64_t>());
}

float DataReader::AsFloat(const nlohmann::json& value, const std::string& file, const std::string& path) {
    if (!value.is_number()) WrongType(value, "a number", file, path);
    const double number = value.get<double>();
    // Tested as a double before narrowing, since converting a value beyond the float range is
    // undefined: 1e39 throws here, as the largest float is about 3.4e38.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        throw DataError(file, path, "the number is too large");
    return static_cast<float>(number);
}

int DataReader::Int(const char* name) const { return AsInt(Required(name), _file, FieldPath(name)); }

float DataReader::Float(const char* name) const { return AsFloat(Required(name), _file, FieldPath(name)); }

bool DataReader::Bool(const char* name) const {
    const nlohmann::json& value = Required(name);
    if (!value.is_boolean()) WrongType(value, "true or false", _file, FieldPath(name));
    return value.get<bool>();
}

std::string DataReader::String(const char* name) const {
    const nlohmann::json& value = Required(name);
    if (!value.is_string()) WrongType(value, "a text", _file, FieldPath(name));
    return value.get<std::string>();
}

Engine::Vector3 DataReader::Vector3(const char* name) const {
    const nlohmann::json& value = Required(name);
    if (!value.is_array() || value.size() != 3) Fail(name, "must be a list of three numbers");
    const std::string path = FieldPath(name);
    return {AsFloat(value[0], _file, path + "[0]"), AsFloat(value[1], _file, path + "[1]"), AsFloat(value[2], _file, path + "[2]")};
}

DataReader DataReader::Object(const char* name) const { return DataReader(_file, FieldPath(name), _document, Required(name)); }

std::vector<DataReader> DataReader::List(const char* name, ListRule rule) const {
    const nlohmann::json& list = RequiredList(name, rule);
    std::vector<DataReader> out;
    out.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) out.emplace_back(_file, FieldPath(name) + "[" + std::to_string(i) + "]", _document, list[i]);
    return out;
}

std::vector<int> DataReader::IntList(const char* name, ListRule rule) const {
    const nlohmann::json& list = RequiredList(name, rule);
    std::vector<int> out;
    out.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) out.push_back(AsInt(list[i], _file, FieldPath(name) + "[" + std::to_string(i) + "]"));
    return out;
}

std::vector<float> DataReader::FloatList(const char* name, ListRule rule) const {
    const nlohmann::json& list = RequiredList(name, rule);
    std::vector<float> out;
    out.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) out.push_back(AsFloat(list[i], _file, FieldPath(name) + "[" + std::to_string(i) + "]"));
    return out;
}

std::vector<std::string> DataReader::StringList(const char* name, ListRule rule) const {
    const nlohmann::json& list = RequiredList(name, rule);
    std::vector<std::string> out;
    out.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string()) WrongType(list[i], "a text", _file, FieldPath(name) + "[" + std::to_string(i) + "]");
        out.push_back(list[i].get<std::string>());
    }
    return out;
}

// A fallback is returned as given, without checks; a present field goes through the one-argument
// getter and its checks.
int DataReader::Int(const char* name, int fallback) const { return Has(name) ? Int(name) : fallback; }

float DataReader::Float(const char* name, float fallback) const { return Has(name) ? Float(name) : fallback; }

bool DataReader::Bool(const char* name, bool fallback) const { return Has(name) ? Bool(name) : fallback; }

std::string DataReader::String(const char* name, const std::string& fallback) const { return Has(name) ? String(name) : fallback; }

float PositiveFloat(const DataReader& reader, const char* name) {
    const float value = reader.Float(name);
    // The test sees the value after narrowing to float, so 1e-60, which rounds to 0, is refused as
    // well.
    if (!(value > 0)) reader.Fail(name, "must be above 0");
    return value;
}

float NonNegativeFloat(const DataReader& reader, const char* name) {
    const float value = reader.Float(name);
    if (!(value >= 0)) reader.Fail(name, "must not be negative");
    return value;
}

}  // namespace KovrenContent
