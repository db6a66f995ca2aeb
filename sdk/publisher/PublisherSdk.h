#pragma once
// The publisher's analytics and remote-configuration SDK, as the game needs it.
// One process-wide instance; by default an SDK that answers every getter with its default
// and drops every analytics call. The app installs the local one, tests a recording one.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace Sdk {

// The parameter set of an analytics call: values set by key.
class ParameterSet {
public:
    using Value = std::variant<int, double, std::string>;
    void Set(const std::string& key, int value) { _values[key] = value; }
    void Set(const std::string& key, double value) { _values[key] = value; }
    void Set(const std::string& key, const std::string& value) { _values[key] = value; }
    const std::map<std::string, Value>& Values() const { return _values; }
    bool operator==(const ParameterSet&) const = default;

private:
    std::map<std::string, Value> _values;
};

class IPublisherSdk {
public:
    virtual ~IPublisherSdk() = default;

    // Remote configuration: the remote value, or the default; never fails.
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) = 0;
    virtual int32_t GetInt(const std::string& key, int32_t defaultValue) = 0;
    virtual int64_t GetLong(const std::string& key, int64_t defaultValue) = 0;
    virtual bool GetBool(const std::string& key, bool defaultValue) = 0;

    // Analytics.
    virtual void LevelStarted(int32_t levelNumber) = 0;
    virtual void LevelCompleted(int32_t levelNumber) = 0;
    virtual void LevelFailed(int32_t levelNumber) = 0;
    virtual void CustomEvent(const std::string& eventName, int32_t levelNumber, const ParameterSet* parameters) = 0;
    virtual void Transaction(const std::string& currencyType, int32_t levelNumber, int64_t amount, int64_t finalAmount,
                             const std::string& sourceName) = 0;
};

// Answers defaults, drops analytics.
class DefaultsPublisherSdk : public IPublisherSdk {
public:
    std::string GetString(const std::string&, const std::string& d) override { return d; }
    float GetFloat(const std::string&, float d) override { return d; }
    int32_t GetInt(const std::string&, int32_t d) override { return d; }
    int64_t GetLong(const std::string&, int64_t d) override { return d; }
    bool GetBool(const std::string&, bool d) override { return d; }
    void LevelStarted(int32_t) override {}
    void LevelCompleted(int32_t) override {}
    void LevelFailed(int32_t) override {}
    void CustomEvent(const std::string&, int32_t, const ParameterSet*) override {}
    void Transaction(const std::string&, int32_t, int64_t, int64_t, const std::string&) override {}
};

class Publisher {
public:
    static IPublisherSdk& Instance();
    // Replaces the process-wide SDK (start-up and tests); null restores the defaults SDK.
    static void Install(std::unique_ptr<IPublisherSdk> sdk);
};

}  // namespace Sdk
