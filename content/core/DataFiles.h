#pragma once
// The design data files (content/data/<subsystem>/*.json), embedded into the build so the
// web and headless games read the same data, and found by their path below content/data
// ("state/economy.json").
//
// Each subsystem's loader reads its files from GameDataFiles() once per process into plain
// records; nothing parses a data file on a scene load. Tests give a loader a DataFileSet
// of their own to check what it makes of a broken file.
#include <map>
#include <string>
#include <vector>

#include "content/core/DataSchema.h"

namespace KovrenContent {

// The text of every data file, by its path below content/data (generated at build time).
const std::map<std::string, std::string>& EmbeddedFiles();

class DataFileSet {
public:
    // The largest file and the deepest nesting a data file may have.
    static constexpr size_t kMaxFileBytes = 1 << 20;
    static constexpr int kMaxDepth = 32;

    explicit DataFileSet(std::map<std::string, std::string> texts);

    // The file's top-level object. Throws DataError naming the file when it is missing, too
    // large, nested too deeply, not JSON or not an object.
    DataReader Open(const std::string& name) const;

    std::vector<std::string> Names() const;
    // The files no loader has opened yet.
    std::vector<std::string> Unopened() const;
    // How often `name` was opened (each open parses it).
    int OpenCount(const std::string& name) const;

private:
    std::map<std::string, std::string> _texts;
    mutable std::map<std::string, int> _openCounts;
};

// The embedded files, for the game's loaders.
const DataFileSet& GameDataFiles();

}  // namespace KovrenContent
