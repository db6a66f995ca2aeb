#pragma once
// --start-sector NAME: the run starts at the named sector template of the track, and the
// sectors after it follow the track's order from there. The sector manager's test setting
// does it (the specific template, starting the track); the saved counters stay as they are.
#include <string>
#include <vector>

namespace KovrenApp {

// The sector templates of the track by name, in track order (tutorial, regular, random).
std::vector<std::string> KnownSectorNames();

// Empty when `name` is a sector template; otherwise the error, naming the known ones.
std::string CheckStartSector(const std::string& name);

// Hands the named template to the sector manager of the game scene once that is up, before
// its first sector spawns. True once done (or when nothing is asked); call before each frame.
class StartSector {
public:
    explicit StartSector(std::string name) : _name(std::move(name)) {}
    bool ApplyWhenReady();

private:
    std::string _name;
    bool _applied = false;
};

}  // namespace KovrenApp
