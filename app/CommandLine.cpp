/*
 * Turns the words after the program name into RunOptions, picks the data folder and checks that an
 * option's file is a regular one. Failures travel as values, not exceptions: the functions that
 * return an optional give nullopt and fill `error`, while the file checks return the message
 * itself, empty when the file will do. main prints either kind and exits with 2. Parsing looks at
 * the text alone; whether a file or a sector exists is tested afterwards by separate calls.
 */
#include "app/CommandLine.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace KovrenApp {
namespace {

// The pointer may be null, since main passes on what getenv returned for a variable that may be
// unset. An empty string fails too, as its first character is the terminator.
bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

// Takes the whole string or nothing: "120" gives 120, while "12x" stops at the x and "-5" is below
// zero, so both give nullopt. The empty string needs its own test, because strtoll then leaves
// `end` on the terminator, as if it had read everything.
std::optional<long long> WholeNumber(const std::string& value) {
    char* end = nullptr;
    // strtoll does not clear errno, so without this an old ERANGE would reject a good number. On
    // overflow it returns the nearest limit, which looks like a real value but for ERANGE.
    errno = 0;
    const long long number = std::strtoll(value.c_str(), &end, 10);
    if (value.empty() || *end != '\0' || number < 0 || errno == ERANGE) return std::nullopt;
    return number;
}

// Called once S_ISREG has failed, so the last line covers what the other tests leave. Symlinks
// need no case, as stat follows them.
const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

}  // namespace

std::string Usage() {
    return "usage: kovren-forge run [--frames N] [--data-dir DIR] [--remote-config FILE] [--input FILE] [--open-forge N]\n"
           "                        [--start-sector NAME] [--soak N]\n"
           "  Plays the game headless for N frames (default 600, at 60 per second) and prints where it stands.\n"
           "  --data-dir DIR        where saves and settings live (default: $XDG_DATA_HOME/kovren-forge, or\n"
           "                        ~/.local/share/kovren-forge; a relative XDG_DATA_HOME is ignored)\n"
           "  --remote-config FILE  a JSON object of remote values; must be a regular file\n"
           "  --input FILE          touches to play: a JSON list of steps such as\n"
           "                        {\"frame\": 130, \"type\": \"down\", \"x\": 0.5, \"y\": 0.3} (\"down\", \"move\"\n"
           "                        or \"up\"; frames count from 1; x and y are fractions of the screen from its\n"
           "                        lower-left corner); a down or move may name its point by what is there\n"
           "                        instead: \"at\": \"ore:0\" (the forge's first ore), \"slot:power\" (durability,\n"
           "                        power, speed), \"button:buy\" (rewarded, release, melt, play) or \"popup:close\"\n"
           "                        (the open popup's close button; \"popup:direct\", its direct claim); must be a\n"
           "                        regular file\n"
           "  --open-forge N        opens the forge at frame N (or once the game scene is up), as the end of a\n"
           "                        run does: for scripts that play the forge from a fresh start\n"
           "  --start-sector NAME   starts the track at the sector template NAME (\"GoldRush\", \"IronKeep\", ...):\n"
           "                        the sectors after it follow the track's order and the saved progress\n"
           "                        counters stay as they are; an unknown name is an error listing the sectors\n"
           "  --soak N              for the kill soak (scripts/soak-saves): marks the tutorial complete and,\n"
           "                        every N frames of the game scene, adds 1 to the money and saves every\n"
           "                        record and the settings, printing \"soak: saved money M\" after each save\n"
           "                        (and \"soak: loaded money M\" once the saves are loaded)\n";
}

// Reads pairs of option and value after "run". A repeated option overwrites the earlier value, so
// "--frames 10 --frames 20" plays 20 frames; options left out keep the RunOptions defaults.
std::optional<RunOptions> ParseRunOptions(const std::vector<std::string>& args, std::string& error) {
    if (args.empty() || args[0] != "run") {
        error = args.empty() ? "no command given" : "unknown command '" + args[0] + "'";
        return std::nullopt;
    }
    RunOptions options;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Names are tested before values, so a mistyped last option is reported as unknown rather
        // than as lacking a value. A new option must be added both here and in the chain below,
        // whose last branch takes whatever is left as --remote-config.
        if (flag != "--frames" && flag != "--data-dir" && flag != "--remote-config" && flag != "--input" && flag != "--open-forge" &&
            flag != "--start-sector" && flag != "--soak") {
            error = "unknown option '" + flag + "'";
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = "option '" + flag + "' needs a value";
            return std::nullopt;
        }
        // Steps onto the value, so that the loop's own ++i lands on the next option. The value is
        // taken as it stands, even when it begins with "--".
        const std::string& value = args[++i];
        if (flag == "--frames") {
            const auto frames = WholeNumber(value);
            // Zero passes here, unlike for --open-forge and --soak, where RunOptions uses 0 for
            // "off".
            if (!frames) {
                error = "--frames needs a whole number of frames, not '" + value + "'";
                return std::nullopt;
            }
            options.frames = *frames;
        } else if (flag == "--open-forge") {
            const auto frame = WholeNumber(value);
            if (!frame || *frame == 0) {
                error = "--open-forge needs a frame of at least 1, not '" + value + "'";
                return std::nullopt;
            }
            options.openForgeAt = *frame;
        } else if (flag == "--soak") {
            const auto every = WholeNumber(value);
            if (!every || *every == 0) {
                error = "--soak needs a whole number of frames above 0, not '" + value + "'";
                return std::nullopt;
            }
            options.soakEvery = *every;
        } else if (flag == "--data-dir") {
            if (value.empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
            options.dataDir = value;
        } else if (flag == "--start-sector") {
            if (value.empty()) {
                error = "--start-sector needs a sector's name";
                return std::nullopt;
            }
            options.startSector = value;
        } else if (flag == "--input") {
            if (value.empty()) {
                error = "--input needs a file";
                return std::nullopt;
            }
            options.input = value;
        } else {
            options.remoteConfig = value;
        }
    }
    return options;
}

// With XDG_DATA_HOME "data" and HOME "/home/u", the relative first one is passed over and the
// result is "/home/u/.local/share/kovren-forge". This only builds the path and creates no folder.
std::optional<std::string> ResolveDataFolder(const RunOptions& options, const char* xdgDataHome, const char* home, std::string& error) {
    if (!options.dataDir.empty()) return options.dataDir;
    if (IsAbsolute(xdgDataHome)) return std::string(xdgDataHome) + "/kovren-forge";
    if (IsAbsolute(home)) return std::string(home) + "/.local/share/kovren-forge";
    error = "no data folder: neither XDG_DATA_HOME nor HOME holds an absolute path; name one with --data-dir DIR";
    return std::nullopt;
}

std::string CheckRemoteConfigFile(const std::string& path) { return CheckRegularFile("--remote-config", path); }

std::string CheckRegularFile(const std::string& option, const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // Copied at once, because building the message may allocate and so change errno.
        const int error = errno;
        if (error == ENOENT) return option + " '" + path + "' does not exist";
        return option + " '" + path + "' cannot be read: " + std::strerror(error);
    }
    if (!S_ISREG(info.st_mode)) return option + " '" + path + "' is " + KindOf(info.st_mode) + ", not a regular file";
    return {};
}

}  // namespace KovrenApp
