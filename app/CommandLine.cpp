#include "app/CommandLine.h"

#include <cerrno>
#include <cstdlib>

namespace KovrenApp {

std::string Usage() {
    return "usage: kovren-forge run [--frames N] [--data-dir DIR] [--remote-config FILE]\n"
           "  Plays the game headless for N frames (default 600, at 60 per second) and prints where it stands.\n";
}

std::optional<RunOptions> ParseRunOptions(const std::vector<std::string>& args, std::string& error) {
    if (args.empty() || args[0] != "run") {
        error = args.empty() ? "no command given" : "unknown command '" + args[0] + "'";
        return std::nullopt;
    }
    RunOptions options;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag != "--frames" && flag != "--data-dir" && flag != "--remote-config") {
            error = "unknown option '" + flag + "'";
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = "option '" + flag + "' needs a value";
            return std::nullopt;
        }
        const std::string& value = args[++i];
        if (flag == "--frames") {
            char* end = nullptr;
            errno = 0;
            const long long frames = std::strtoll(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || frames < 0 || errno == ERANGE) {
                error = "--frames needs a whole number of frames, not '" + value + "'";
                return std::nullopt;
            }
            options.frames = frames;
        } else if (flag == "--data-dir") {
            options.dataDir = value;
        } else {
            options.remoteConfig = value;
        }
    }
    return options;
}

}  // namespace KovrenApp
