/*
 * Turns save records into JSON text and back. Both directions hand a visitor to VisitSavedFields:
 * Writer appends each field as a member, Reader looks each one up by name, and the field's type
 * picks the overload that converts it. Reading problems travel as exceptions up to FromSaveText,
 * which turns them into nullopt and a message, so a caller never receives a half-filled record.
 */
#include "game/state/SaveFormat.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/util/Format.h"
#include "engine/util/JsonLimits.h"

namespace KovrenEssential {
namespace {

// The character U+FEFF encoded in UTF-8, three bytes long.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// A save is a few kilobytes; anything near these limits is not a save of this game.
constexpr Engine::JsonLimits kSaveTextLimits{.maxBytes = std::size_t{1} << 20, .maxDepth = 64};

// Builds the object text member by member. The text starts with the opening brace and ToSaveText
// adds the closing one, so it is not valid JSON in between. A saved field of a new type needs an
// overload both here and in Reader.
class Writer {
public:
    std::string out = "{";

    void operator()(const char* name, int value) { Member(name, std::to_string(value)); }
    // JSON has no NaN or infinities: those go as the strings "NaN", "Infinity", "-Infinity",
    // so one bad number cannot make the whole file unreadable.
    void operator()(const char* name, float value) {
        const std::string text = Engine::FormatInvariant(value);
        Member(name, std::isfinite(value) ? text : Quote(text));
    }
    void operator()(const char* name, bool value) { Member(name, value ? "true" : "false"); }
    void operator()(const char* name, const std::string& value) { Member(name, Quote(value)); }
    void operator()(const char* name, const std::vector<std::string>& values) {
        std::string array = "[";
        for (size_t i = 0; i < values.size(); ++i) array += (i ? "," : "") + Quote(values[i]);
        Member(name, array + "]");
    }
    void operator()(const char* name, const std::vector<int>& values) {
        std::string array = "[";
        for (size_t i = 0; i < values.size(); ++i) array += (i ? "," : "") + std::to_string(values[i]);
        Member(name, array + "]");
    }
    void operator()(const char* name, const std::vector<OreSlotSave>& values) {
        std::string array = "[";
        // The separator is wrapped in std::string because the next operand is a literal too, and
        // two character pointers cannot be added.
        for (size_t i = 0; i < values.size(); ++i)
            array += std::string(i ? "," : "") + "{\"SlotIndex\":" + std::to_string(values[i].SlotIndex) +
                     ",\"OreLevel\":" + std::to_string(values[i].OreLevel) + "}";
        Member(name, array + "]");
    }

private:
    static std::string Quote(const std::string& text) {
        // The arguments ask for compact output that keeps non-ASCII characters as UTF-8. With the
        // replace handler, invalid UTF-8 becomes U+FFFD, where the library's default handler would
        // throw and stop the save.
        return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    void Member(const char* name, const std::string& valueText) {
        // A length of 1 means only the opening brace is there, so the first member gets no comma:
        // LevelNumber 3 and LevelIndex 0 give {"LevelNumber":3,"LevelIndex":0. Names go in without
        // escaping, so they must not hold quotes or backslashes.
        if (out.size() > 1) out += ',';
        out += '"';
        out += name;
        out += "\":";
        out += valueText;
    }
};

struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Fills fields from a parsed object. A member that is absent leaves its field at the constructor's
// default, and members that no field asks for are ignored, so fields can be added without making
// existing files unreadable. A member that is present with the wrong type throws FormatError.
class Reader {
public:
    // Keeps a reference only, so the parsed object must outlive the reader.
    explicit Reader(const nlohmann::json& object) : _object(object) {}

    void operator()(const char* name, int& value) {
        if (const auto* m = Find(name)) value = AsInt(*m, name);
    }
    // Accepts a JSON number or one of the three strings Writer uses for non-finite values. Other
    // strings are refused, even numeric ones such as "1.5", and so is a number like 1e39, which is
    // past the largest 32-bit float.
    void operator()(const char* name, float& value) {
        if (const auto* m = Find(name)) {
            if (m->is_number()) {
                const auto number = Engine::JsonToFloat(*m);
                if (!number) throw FormatError(std::string(name) + " is beyond the range of a 32-bit float");
                value = *number;
            } else if (m->is_string() && IsNonFiniteText(m->get_ref<const std::string&>()))
                value = static_cast<float>(*Engine::ParseInvariantDouble(m->get_ref<const std::string&>()));
            else
                throw FormatError(std::string(name) + " is not a number");
        }
    }
    void operator()(const char* name, bool& value) {
        if (const auto* m = Find(name)) {
            if (!m->is_boolean()) throw FormatError(std::string(name) + " is not true or false");
            value = m->get<bool>();
        }
    }
    void operator()(const char* name, std::string& value) {
        if (const auto* m = Find(name)) {
            if (!m->is_string()) throw FormatError(std::string(name) + " is not a string");
            value = m->get<std::string>();
        }
    }
    void operator()(const char* name, std::vector<std::string>& values) {
        if (const auto* m = Find(name)) {
            // The stored list replaces the default one instead of adding to it, and this happens
            // only when the member exists.
            values.clear();
            for (const auto& e : Array(*m, name)) {
                if (!e.is_string()) throw FormatError(std::string(name) + " holds a non-string");
                values.push_back(e.get<std::string>());
            }
        }
    }
    void operator()(const char* name, std::vector<int>& values) {
        if (const auto* m = Find(name)) {
            values.clear();
            for (const auto& e : Array(*m, name)) values.push_back(AsInt(e, name));
        }
    }
    void operator()(const char* name, std::vector<OreSlotSave>& values) {
        if (const auto* m = Find(name)) {
            values.clear();
            for (const auto& e : Array(*m, name)) {
                if (!e.is_object()) throw FormatError(std::string(name) + " holds a non-object");
                // Each entry starts from a fresh slot, so a missing SlotIndex or OreLevel reads as
                // 0 and nothing carries over from the entry before.
                OreSlotSave slot;
                if (auto it = e.find("SlotIndex"); it != e.end()) slot.SlotIndex = AsInt(*it, "SlotIndex");
                if (auto it = e.find("OreLevel"); it != e.end()) slot.OreLevel = AsInt(*it, "OreLevel");
                values.push_back(slot);
            }
        }
    }

private:
    static bool IsNonFiniteText(const std::string& text) { return text == "NaN" || text == "Infinity" || text == "-Infinity"; }
    // The returned pointer leads into the parsed object and is null when the member is absent.
    const nlohmann::json* Find(const char* name) const {
        auto it = _object.find(name);
        return it == _object.end() ? nullptr : &*it;
    }
    static const nlohmann::json& Array(const nlohmann::json& m, const char* name) {
        if (!m.is_array()) throw FormatError(std::string(name) + " is not a list");
        return m;
    }
    static int AsInt(const nlohmann::json& m, const char* name) {
        if (const auto value = Engine::JsonToInt32(m)) return *value;
        throw FormatError(std::string(name) + " is not a 32-bit integer");
    }
    const nlohmann::json& _object;
};

}  // namespace

template <class T>
std::string ToSaveText(const T& record) {
    Writer writer;
    // VisitSavedFields takes a mutable record because Reader assigns through the same field list,
    // hence the cast. A record with no saved fields comes out as {} after the mark.
    VisitSavedFields(const_cast<T&>(record), writer);  // the writer only reads
    return std::string(kByteOrderMark) + writer.out + "}";
}

template <class T>
std::optional<T> FromSaveText(std::string_view text, std::string* error) {
    // On text shorter than the mark, substr returns what there is and the comparison fails, so
    // even empty text gets through to the parser.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    try {
        const auto json = Engine::ParseJsonWithLimits(text, kSaveTextLimits);
        if (!json.is_object()) throw FormatError("the file does not hold a JSON object");
        T record;
        Reader reader(json);
        VisitSavedFields(record, reader);
        // Reached only when every field was read without an exception.
        return record;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

// The template bodies are visible only in this source file, so each record type is instantiated
// here for other files to link against. Walking the record list covers a new record without a
// change here.
#define KF_SAVE_RECORD(T)                         \
    template std::string ToSaveText<T>(const T&); \
    template std::optional<T> FromSaveText<T>(std::string_view, std::string*);
KF_FOR_EACH_SAVE_RECORD(KF_SAVE_RECORD)
#undef KF_SAVE_RECORD

}  // namespace KovrenEssential
