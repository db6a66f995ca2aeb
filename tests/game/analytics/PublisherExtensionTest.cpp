// Remote values are fetched once per key and type and kept.
#include <gtest/gtest.h>

#include "game/analytics/PublisherExtension.h"
#include "support/GameFixture.h"

using KovrenGame::PublisherExtension;

namespace {

class PublisherExtensionTest : public KovrenTesting::GameFixture {};

TEST_F(PublisherExtensionTest, FirstAnswerIsKeptWhateverTheLaterDefault) {
    EXPECT_EQ(PublisherExtension::GetRemoteInt("v0_speed", 5), 5);
    publisher->ints["v0_speed"] = 9;  // too late: the first answer stays
    EXPECT_EQ(PublisherExtension::GetRemoteInt("v0_speed", 7), 5);
    EXPECT_EQ(publisher->CountOf("get_int"), 1u);
    // The five caches are independent.
    publisher->bools["v0_speed"] = true;
    EXPECT_TRUE(PublisherExtension::GetRemoteBool("v0_speed", false));
}

TEST_F(PublisherExtensionTest, EmptyKeyNeverReachesTheSdk) {
    EXPECT_EQ(PublisherExtension::GetRemoteString("", "a"), "a");
    EXPECT_EQ(PublisherExtension::GetRemoteString("", "b"), "b");
    EXPECT_FLOAT_EQ(PublisherExtension::GetRemoteFloat("", 1.5f), 1.5f);
    EXPECT_EQ(PublisherExtension::GetRemoteLong("", 3), 3);
    EXPECT_TRUE(publisher->calls.empty());
}

}  // namespace
