/*
 * Exercises a static messenger that delivers event items by type name, first to plain listeners
 * and then to records that carry their own info and a list of types. The fixture resets it around
 * each test.
 */
#include "foundation/NewMessenger.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/rules/PlayerTriggerEvent.h"

namespace {

using Trace = std::vector<std::string>;

class NewMessengerTest : public ::testing::Test {
protected:
    void SetUp() override { NewMessenger::ResetStaticFields(); }
    void TearDown() override { NewMessenger::ResetStaticFields(); }
    Trace trace;
};

// The cast on a reference throws std::bad_cast if the item is not a scene change.
std::string SceneOf(const BaseTriggerEventItem& item) {
    const auto& scene = dynamic_cast<const SceneChangeTriggerEventItem&>(item);
    return std::to_string(static_cast<int>(scene.SceneEnum));
}

TEST_F(NewMessengerTest, BroadcastReachesThePlainChainThenTheRecordsOfTheItemsOwnType) {
    auto types = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"scene", "login"});
    // Registered before the plain listener but heard after it: the plain chain goes first whatever
    // the order of adding.
    NewMessenger::AddListener(
        ListenerInfo{std::string("pkg_1"), types, [this](const BaseTriggerEventItem& item, const std::any& info) {
                         trace.push_back(std::any_cast<std::string>(info) + " " + SceneOf(item));
                     }});
    NewMessenger::AddListener("scene",
                              [this](const BaseTriggerEventItem& item) { trace.push_back("plain " + SceneOf(item)); });

    SceneChangeTriggerEventItem map(SceneEnum::Map);
    NewMessenger::Broadcast("scene", map);
    EXPECT_EQ(trace, (Trace{"plain 1", "pkg_1 1"}));

    // Posted under another type than its own, the item reaches nobody.
    trace.clear();
    // The record does list "login", yet the item's own type is "scene", so the mismatch keeps it
    // from being delivered.
    NewMessenger::Broadcast("login", map);
    EXPECT_TRUE(trace.empty());
}

TEST_F(NewMessengerTest, NobodyListeningAndRemovedListenersHearNothing) {
    SceneChangeTriggerEventItem city(SceneEnum::City);
    // Broadcasting with no listener is no error here.
    NewMessenger::Broadcast("scene", city);

    EventToken token =
        NewMessenger::AddListener("scene", [this](const BaseTriggerEventItem&) { trace.push_back("heard"); });
    NewMessenger::RemoveListener("scene", token);
    // An unknown type name is ignored as well.
    NewMessenger::RemoveListener("unknown", token);
    NewMessenger::Broadcast("scene", city);
    EXPECT_TRUE(trace.empty());
}

}  // namespace
