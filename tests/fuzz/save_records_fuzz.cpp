// Every save record's reader: any text either reads as the record or is refused with a
// short reason, never a crash; and a record that was read writes a text that reads back as
// the same record.
#include <string>

#include "game/state/SaveFormat.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

template <class T>
void ReadAndRoundTrip(std::string_view text) {
    std::string error;
    const auto record = KovrenEssential::FromSaveText<T>(text, &error);
    if (!record) {
        KfFuzz::Check(!error.empty(), "a refused save says why");
        KfFuzz::CheckShortMessage(error);
        return;
    }
    const std::string written = KovrenEssential::ToSaveText(*record);
    const auto back = KovrenEssential::FromSaveText<T>(written, &error);
    KfFuzz::Check(back.has_value(), "a written save reads back", error);
    KfFuzz::Check(KovrenEssential::ToSaveText(*back) == written, "a written save reads back as the same record", written);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    KfFuzz::QuietButCheckedLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
#define KF_FUZZ_RECORD(T) ReadAndRoundTrip<KovrenEssential::T>(text);
    KF_FOR_EACH_SAVE_RECORD(KF_FUZZ_RECORD)
#undef KF_FUZZ_RECORD
    return 0;
}
