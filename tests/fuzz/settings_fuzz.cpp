// The settings file's text: any text either gives checked entries or is refused with a
// short reason; entries that were read write a text that reads back as the same entries.
#include <string>

#include "engine/storage/SettingsText.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace Engine;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    KfFuzz::QuietButCheckedLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string reason;
    const auto entries = SettingsText::Parse(std::string_view(reinterpret_cast<const char*>(data), size), reason);
    if (!entries) {
        KfFuzz::Check(!reason.empty(), "a refused settings file says why");
        KfFuzz::CheckShortMessage(reason);
        return 0;
    }
    for (const auto& [key, entry] : entries->items()) {
        if (entry["type"] == SettingsText::kFloat)
            KfFuzz::Check(SettingsText::ReadFloat(entry["value"]).has_value(), "a float entry reads");
    }
    const std::string written = SettingsText::Write(*entries);
    const auto back = SettingsText::Parse(written, reason);
    KfFuzz::Check(back.has_value(), "written settings read back", reason);
    KfFuzz::Check(SettingsText::Write(*back) == written, "written settings read back as the same entries", written);
    return 0;
}
