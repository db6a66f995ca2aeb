#pragma once
// The headless command line: kovren-forge run --frames N [--data-dir D] [--remote-config F]
#include <optional>
#include <string>
#include <vector>

namespace KovrenApp {

struct RunOptions {
    long long frames = 600;
    std::string dataDir;       // empty: the default data folder
    std::string remoteConfig;  // empty: every remote value takes its default
};

// Parses the arguments after the program name. nullopt with `error` set on bad input.
std::optional<RunOptions> ParseRunOptions(const std::vector<std::string>& args, std::string& error);

std::string Usage();

}  // namespace KovrenApp
