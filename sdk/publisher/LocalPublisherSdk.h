#pragma once
// The local publisher SDK: remote values from a JSON file ({"key": value, ...}) read once,
// analytics calls appended as JSON lines to "analytics.jsonl" in the data folder. Lines
// are buffered and written at most about once a second (and when the SDK goes), so the
// frame never waits on the disk for them.
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "sdk/publisher/PublisherSdk.h"

namespace Sdk {

class LocalPublisherSdk : public IPublisherSdk {
public:
    // `remoteConfigPath` empty: no remote values. `analyticsPath` empty: analytics dropped.
    LocalPublisherSdk(const std::string& remoteConfigPath, std::string analyticsPath);
    ~LocalPublisherSdk() override;

    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    int32_t GetInt(const std::string& key, int32_t defaultValue) override;
    int64_t GetLong(const std::string& key, int64_t defaultValue) override;
    bool GetBool(const std::string& key, bool defaultValue) override;

    void LevelStarted(int32_t levelNumber) override;
    void LevelCompleted(int32_t levelNumber) override;
    void LevelFailed(int32_t levelNumber) override;
    void CustomEvent(const std::string& eventName, int32_t levelNumber, const ParameterSet* parameters) override;
    void Transaction(const std::string& currencyType, int32_t levelNumber, int64_t amount, int64_t finalAmount,
                     const std::string& sourceName) override;

    // Writes the buffered analytics lines now.
    void Flush();

private:
    const nlohmann::json* Find(const std::string& key) const;
    void WarnWrongType(const std::string& key, const char* wanted);
    void Append(nlohmann::ordered_json line);

    nlohmann::json _remote = nlohmann::json::object();
    std::set<std::string> _warned;
    std::string _analyticsPath;
    std::vector<std::string> _pending;
    double _lastFlush = -1;
};

}  // namespace Sdk
