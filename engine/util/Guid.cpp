/*
 * Builds random identifiers as text and checks that a string has their shape. NewGuidText draws
 * two 64-bit words from one shared generator, overwrites the fixed version and variant bits, and
 * writes the rest as hexadecimal groups.
 */
#include "engine/util/Guid.h"

#include <cstdint>
#include <mutex>
#include <random>

namespace Engine {
namespace {

// Seeded once, on the first call. The generator itself has no locking, so callers must hold the
// mutex in NewGuidText.
std::mt19937_64& Generator() {
    static std::mt19937_64 generator = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    return generator;
}

}  // namespace

std::string NewGuidText() {
    static std::mutex mutex;
    std::uint64_t high, low;
    {
        std::lock_guard lock(mutex);
        high = Generator()();
        low = Generator()();
    }
    high = (high & ~std::uint64_t{0xF000}) | 0x4000;                         // version 4
    // The top two bits become 10, so the fourth group starts with 8, 9, a or b.
    low = (low & ~(std::uint64_t{0xC} << 60)) | (std::uint64_t{0x8} << 60);  // RFC 4122 variant

    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    // Writes the lowest `digits` nibbles, highest first; the mask drops higher bits, so callers
    // only shift.
    auto put = [&](std::uint64_t bits, int digits) {
        for (int i = digits - 1; i >= 0; --i) text.push_back(kHex[(bits >> (4 * i)) & 0xF]);
    };
    put(high >> 32, 8);
    text.push_back('-');
    put(high >> 16, 4);
    text.push_back('-');
    put(high, 4);
    text.push_back('-');
    put(low >> 48, 4);
    text.push_back('-');
    put(low, 12);
    return text;
}

bool IsGuidText(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

}  // namespace Engine
