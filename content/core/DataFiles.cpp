/*
 * Parses a named JSON text on each Open and hands back a reader of its top-level object. Size is
 * checked before parsing and depth during it, and a failure leaves as a DataError with an empty
 * field. No parsed document is cached, so a second Open repeats the work and raises the count.
 */
#include "content/core/DataFiles.h"

#include <memory>

namespace KovrenContent {

DataFileSet::DataFileSet(std::map<std::string, std::string> texts) : _texts(std::move(texts)) {}

DataReader DataFileSet::Open(const std::string& name) const {
    auto it = _texts.find(name);
    if (it == _texts.end()) throw DataError(name, "", "is missing");
    // Counted before the checks below, so a file that then fails to parse no longer shows up in
    // Unopened.
    ++_openCounts[name];
    const std::string& text = it->second;
    if (text.size() > kMaxFileBytes) throw DataError(name, "", "is larger than " + std::to_string(kMaxFileBytes) + " bytes");

    bool tooDeep = false;
    const nlohmann::json::parser_callback_t depthCheck = [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > kMaxDepth) tooDeep = true;
        return !tooDeep;
    };
    auto document = std::make_shared<nlohmann::json>();
    try {
        *document = nlohmann::json::parse(text, depthCheck);
    } catch (const nlohmann::json::exception& e) {
        throw DataError(name, "", std::string("is not valid JSON (") + e.what() + ")");
    }
    // Tested before the object check, because the callback's discarding can leave null in place of
    // the document, which would then be reported as not an object.
    if (tooDeep) throw DataError(name, "", "nests deeper than " + std::to_string(kMaxDepth) + " levels");
    if (!document->is_object()) throw DataError(name, "", "must hold one JSON object");
    return DataReader(name, "", document, *document);
}

std::vector<std::string> DataFileSet::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, text] : _texts) names.push_back(name);
    return names;
}

std::vector<std::string> DataFileSet::Unopened() const {
    std::vector<std::string> names;
    for (const auto& [name, text] : _texts)
        if (!OpenCount(name)) names.push_back(name);
    return names;
}

int DataFileSet::OpenCount(const std::string& name) const {
    auto it = _openCounts.find(name);
    return it == _openCounts.end() ? 0 : it->second;
}

const DataFileSet& GameDataFiles() {
    static const DataFileSet files(EmbeddedFiles());
    return files;
}

}  // namespace KovrenContent
