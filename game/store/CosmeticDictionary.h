#pragma once
// CosmeticDictionary: copies of one kind's records by name, kept in the order they were
// added (the order start-up walks them in). Filled once; the records never move after.
#include <map>
#include <string>
#include <vector>

namespace KovrenGame {

template <class Record>
class CosmeticDictionary {
public:
    void Fill(const std::vector<Record>& list) {
        _records.clear();
        _index.clear();
        _records.reserve(list.size());
        for (const Record& record : list) {
            if (_index.count(record.cosmeticName)) continue;  // the first record of a name wins
            _index.emplace(record.cosmeticName, _records.size());
            _records.push_back(record);
        }
    }
    Record* Find(const std::string& name) {
        const auto it = _index.find(name);
        return it == _index.end() ? nullptr : &_records[it->second];
    }
    bool Contains(const std::string& name) const { return _index.count(name) > 0; }
    std::vector<Record>& Records() { return _records; }
    const std::vector<Record>& Records() const { return _records; }

private:
    std::vector<Record> _records;
    std::map<std::string, size_t> _index;
};

}  // namespace KovrenGame
