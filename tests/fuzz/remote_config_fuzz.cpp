// The remote configuration file, read as the game reads it (from a file, through the local
// publisher SDK): any text gives either its values or the defaults with one short warning,
// and no getter ever throws, wraps a number or returns a float it was not given.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "sdk/publisher/LocalPublisherSdk.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
std::string g_path;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    KfFuzz::QuietButCheckedLog();
    g_path = "/tmp/kf-fuzz-remote-" + std::to_string(::getpid()) + ".json";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* file = std::fopen(g_path.c_str(), "wb");
    if (!file) KfFuzz::Fail("cannot write the remote configuration file", g_path);
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    Sdk::LocalPublisherSdk sdk(g_path, "");
    const nlohmann::json parsed = nlohmann::json::parse(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size,
                                                        nullptr, /*allow_exceptions=*/false);
    std::vector<std::string> keys = {"v3_purchase_ore_button_economy", "mt_interstitial_interval", ""};
    if (parsed.is_object())
        for (const auto& [key, value] : parsed.items()) keys.push_back(key);
    for (const std::string& key : keys) {
        sdk.GetString(key, "d");
        const float f = sdk.GetFloat(key, 0.5f);
        KfFuzz::Check(!std::isnan(f) && !std::isinf(f), "a remote float is a JSON number within range");
        sdk.GetInt(key, 1);
        sdk.GetLong(key, 2);
        sdk.GetBool(key, false);
    }
    ::unlink(g_path.c_str());
    return 0;
}
