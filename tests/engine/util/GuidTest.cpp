/*
 * These tests generate many ids and check their shape, version and uniqueness, then check that the
 * recogniser refuses near misses.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/util/Guid.h"

namespace Engine {
namespace {

TEST(Guid, VersionFourLowercaseGroupsAndUnique) {
    std::set<std::string> seen;
    for (int i = 0; i < 2000; ++i) {
        const std::string id = NewGuidText();
        ASSERT_TRUE(IsGuidText(id)) << id;
        // After groups of eight and four digits with their dashes, index 14 holds the version.
        EXPECT_EQ(id[14], '4') << id;
        // The variant's top two bits are 10, which leaves 8, 9, a or b.
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 2000u);
}

TEST(Guid, RecognisesOnlyTheCanonicalShape) {
    EXPECT_TRUE(IsGuidText("3f2b9c1e-7a4d-4e0f-9b21-5c6d7e8f9a0b"));
    // Uppercase digits, missing dashes, a short last group and surrounding braces are refused.
    for (const char* bad :
         {"", "3F2B9C1E-7A4D-4E0F-9B21-5C6D7E8F9A0B", "3f2b9c1e7a4d4e0f9b215c6d7e8f9a0b", "3f2b9c1e-7a4d-4e0f-9b21-5c6d7e8f9a0",
          "3f2b9c1e-7a4d-4e0f-9b21_5c6d7e8f9a0b", "{3f2b9c1e-7a4d-4e0f-9b21-5c6d7e8f9a0}", "gf2b9c1e-7a4d-4e0f-9b21-5c6d7e8f9a0b"}) {
        EXPECT_FALSE(IsGuidText(bad)) << bad;
    }
}

}  // namespace
}  // namespace Engine
