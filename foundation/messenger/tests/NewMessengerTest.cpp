/*
 * Checks how the static message bus delivers trigger events to its two kinds of listener: plain
 * handlers, removed by token, and ListenerInfo records, removed by equality. Handlers append text
 * to a trace, so a comparison with the expected trace covers who ran, in which order and with
 * which info. The registrations are static and outlive a test object, so the fixture empties the
 * bus around every test.
 */
#include "foundation/messenger/NewMessenger.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gamedata/rules/PlayerTriggerEvent.h"

namespace {

using Trace = std::vector<std::string>;

class NewMessengerTest : public ::testing::Test {
protected:
    // Handlers capture the fixture or locals of the test body, so no registration may survive into
    // the next test.
    void SetUp() override { NewMessenger::ResetStaticFields(); }
    void TearDown() override { NewMessenger::ResetStaticFields(); }
    Trace trace;
};

std::string SceneOf(const BaseTriggerEventItem& item) {
    // The reference cast throws std::bad_cast for any other item type, so a wrongly delivered item
    // fails the test.
    const auto& scene = dynamic_cast<const SceneChangeTriggerEventItem&>(item);
    return std::to_string(static_cast<int>(scene.SceneEnum));
}

TEST_F(NewMessengerTest, BroadcastReachesThePlainChainThenTheRecordsOfTheItemsOwnType) {
    auto types = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"scene", "login"});
    NewMessenger::AddListener(
        ListenerInfo{"pkg_1", types, [this](const BaseTriggerEventItem& item, const std::string& info) {
                         trace.push_back(info + " " + SceneOf(item));
                     }});
    // Registered after the record yet expected first: the kind of listener decides the order here,
    // not the time of registration.
    NewMessenger::AddListener("scene",
                              [this](const BaseTriggerEventItem& item) { trace.push_back("plain " + SceneOf(item)); });

    SceneChangeTriggerEventItem map(SceneEnum::Map);
    NewMessenger::Broadcast("scene", map);
    EXPECT_EQ(trace, (Trace{"plain 1", "pkg_1 1"}));

    // Posted under another type than its own, the item reaches nobody.
    trace.clear();
    // pkg_1 is registered under "login" too, so the silence comes from the item's own type being
    // "scene", not from a lack of listeners.
    NewMessenger::Broadcast("login", map);
    EXPECT_TRUE(trace.empty());
}

TEST_F(NewMessengerTest, NobodyListeningAndRemovedListenersHearNothing) {
    SceneChangeTriggerEventItem city(SceneEnum::City);
    NewMessenger::Broadcast("scene", city);

    EventToken token =
        NewMessenger::AddListener("scene", [this](const BaseTriggerEventItem&) { trace.push_back("heard"); });
    NewMessenger::RemoveListener("scene", token);
    NewMessenger::RemoveListener("unknown", token);
    NewMessenger::Broadcast("scene", city);
    EXPECT_TRUE(trace.empty());
}

// Records are equal only with the same info, the same type list object and the same handler, so an owner
// removes exactly the record it kept, from every type it names.
TEST_F(NewMessengerTest, RemovingARecordTakesTheFirstEqualOneFromEveryTypeItNames) {
    auto both = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"scene", "login"});
    // Equal text in a separate list object, to show that records compare the list by identity.
    auto sameNames = std::make_shared<const std::vector<std::string>>(*both);
    // Each call builds a new handler, so two calls with the same tag give unequal records, while
    // copies of one result stay equal.
    auto record = [this](const std::string& tag) {
        return ListenerHandler(
            [this, tag](const BaseTriggerEventItem&, const std::string& info) { trace.push_back(tag + ":" + info); });
    };
    const ListenerHandler a = record("a");
    const ListenerInfo kept{"p1", both, a};
    NewMessenger::AddListener(kept);
    NewMessenger::AddListener(ListenerInfo{"p1", sameNames, a});
    NewMessenger::AddListener(ListenerInfo{"p1", both, record("a")});
    NewMessenger::AddListener(kept);

    EXPECT_EQ(kept, (ListenerInfo{"p1", both, a}));
    EXPECT_NE(kept, (ListenerInfo{"p2", both, a}));
    EXPECT_NE(kept, (ListenerInfo{"p1", sameNames, a}));
    EXPECT_NE(kept, (ListenerInfo{"p1", both, record("a")}));

    // "scene" held kept, the sameNames record, the one with a new handler, and kept again;
    // removing the first leaves three, with the second kept at index 2.
    NewMessenger::RemoveListener(kept);
    ASSERT_EQ(NewMessenger::Listeners("scene").size(), 3u);
    EXPECT_EQ(NewMessenger::Listeners("scene")[0].EventTypes, sameNames) << "the first equal one went";
    EXPECT_EQ(NewMessenger::Listeners("scene")[2], kept) << "its second registration stays";
    EXPECT_EQ(NewMessenger::Listeners("login").size(), 3u);

    NewMessenger::RemoveListener(kept);
    NewMessenger::RemoveListener(kept);  // nothing equal is left: no change
    // Without a type list the record names no type to be removed from, so both counts stay at two.
    NewMessenger::RemoveListener(ListenerInfo{"p1", nullptr, a});
    EXPECT_EQ(NewMessenger::Listeners("scene").size(), 2u);
    EXPECT_EQ(NewMessenger::Listeners("login").size(), 2u);
}

TEST_F(NewMessengerTest, ListenersRemovedDuringABroadcastAreSafe) {
    SceneChangeTriggerEventItem city(SceneEnum::City);
    auto types = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"scene"});
    // Declared before first because that handler refers to it, and filled before the broadcast.
    ListenerInfo second;
    const ListenerInfo first{"first", types, [&](const BaseTriggerEventItem&, const std::string& info) {
                                 trace.push_back(info);
                                 NewMessenger::RemoveListener(second);
                                 NewMessenger::AddListener(ListenerInfo{"late", types, nullptr});
                             }};
    second = ListenerInfo{"second", types,
                          [&](const BaseTriggerEventItem&, const std::string& info) { trace.push_back(info); }};
    NewMessenger::AddListener(first);
    NewMessenger::AddListener(second);
    // Captured by reference, since the token is known only once AddListener has returned.
    EventToken token = 0;
    token = NewMessenger::AddListener("scene", [&](const BaseTriggerEventItem&) {
        trace.push_back("plain");
        NewMessenger::RemoveListener("scene", token);  // the last plain handler: the type's chain goes
    });

    NewMessenger::Broadcast("scene", city);
    EXPECT_EQ(trace, (Trace{"plain", "first", "second"})) << "the delivery runs over who was registered";
    trace.clear();
    // By now the plain handler and second are gone, and late has joined with a null handler, which
    // leaves only first to write.
    NewMessenger::Broadcast("scene", city);
    EXPECT_EQ(trace, (Trace{"first"})) << "a record without a handler is skipped";
}

}  // namespace
