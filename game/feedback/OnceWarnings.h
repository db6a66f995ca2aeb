#pragma once
// OnceWarnings: a warning that is logged the first time its key comes up and never again
// for the life of the process (the registry's test reset forgets them). For faults met
// inside gameplay, which would otherwise repeat every frame or every hit.
//
//   Singleton::Get<OnceWarnings>().Warn("sfx:" + name, "No clip named '" + name + "'.");
#include <set>
#include <string>
#include <string_view>

namespace KovrenGame {

class OnceWarnings {
public:
    // True when this call logged the warning (the first time for `key`).
    bool Warn(const std::string& key, std::string_view message);
    bool HasWarned(const std::string& key) const { return _keys.contains(key); }

    // A name or value from design data or a save, cut to what a log line should quote.
    static std::string Quote(std::string_view text);

private:
    std::set<std::string> _keys;
};

}  // namespace KovrenGame
