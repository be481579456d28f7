#include "foundation/BaseModelObject.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/Exceptions.h"

namespace {

struct Call {
    std::string who;
    BaseModelObject* sender;
    int64_t oldValue, newValue;
    bool operator==(const Call&) const = default;
};

// A model object with one served name whose setter posts after it stores, as derived records do.
class Counter : public BaseModelObject {
public:
    int64_t Item(std::string_view name) const override { return name == "food" ? food : 0; }
    void SetItem(std::string_view name, int64_t value) override {
        if (name != "food") return;
        const int64_t old = food;
        food = value;
        PostAttrEvent("food", old, value);
    }
    int64_t food = 0;
};

}  // namespace

TEST(BaseModelObjectTest, ListenersRunInRegistrationOrderAndDuplicatesRunTwice) {
    Counter c;
    std::vector<Call> calls;
    const auto record = [&](std::string who) {
        return [&calls, who](BaseModelObject* s, int64_t o, int64_t n) { calls.push_back({who, s, o, n}); };
    };
    c.RegisterAttrEvent("food", record("first"));
    c.RegisterAttrEvent("food", record("second"));
    const ValueChange<int64_t> shared = record("dup");
    c.RegisterAttrEvent("food", shared);
    c.RegisterAttrEvent("food", shared);
    c.RegisterAttrEvent("iron", record("iron"));
    c.SetItem("food", 5);
    const std::vector<Call> expected{{"first", &c, 0, 5}, {"second", &c, 0, 5}, {"dup", &c, 0, 5}, {"dup", &c, 0, 5}};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(c.Item("food"), 5);
}

// Assignment takes the other's id and listeners: listeners gained, kept, and dropped when the other has none.
TEST(BaseModelObjectTest, AssignmentTakesTheOthersListeners) {
    int calls = 0;
    Counter listened;
    listened.Id = "listened";
    listened.RegisterAttrEvent("food", [&](BaseModelObject*, int64_t, int64_t) { ++calls; });
    const Counter silent;
    struct Step {
        const Counter* from;
        int callsAfterPost;
    };
    // Each step assigns, then posts once; the counts are cumulative.
    const std::vector<Step> steps{{&listened, 1}, {&listened, 2}, {&silent, 2}, {&silent, 2}, {&listened, 3}};
    Counter target;
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        target = *steps[i].from;
        EXPECT_EQ(target.Id, steps[i].from->Id);
        target.SetItem("food", static_cast<int64_t>(i) + 1);
        EXPECT_EQ(calls, steps[i].callsAfterPost);
    }
}

// A kept Id stays only through the next assignment, and only from the object last assigned from; the other
// members are taken. The sources' ids change between steps so that a kept Id shows.
TEST(BaseModelObjectTest, AKeptIdStaysOnlyOnTheNextAssignmentFromTheLastSource) {
    Counter a, b;
    b.Id = "b1";
    struct Step {
        const char* newIdOfA;  // set before the step's assignment, unless null
        bool keep;
        const Counter* from;
        const char* id;
    };
    const std::vector<Step> steps{
        {"a1", false, &a, "a1"},     // taken
        {"a2", true, &a, "a1"},      // kept: last assigned from a
        {nullptr, false, &a, "a2"},  // the keep was for one assignment only
        {nullptr, true, &b, "b1"},   // from another object: taken
        {nullptr, true, &a, "a2"},   // last assigned from b: taken
    };
    Counter target;
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        if (steps[i].newIdOfA) a.Id = steps[i].newIdOfA;
        a.UpdateTime = b.UpdateTime = static_cast<int64_t>(i) + 10;
        if (steps[i].keep) target.KeepIdOnNextAssignment();
        target = *steps[i].from;
        EXPECT_EQ(target.Id, steps[i].id);
        EXPECT_EQ(target.UpdateTime, static_cast<int64_t>(i) + 10);
    }
    // A copy, or a moved object, was assigned from nothing yet: it takes the Id.
    target.KeepIdOnNextAssignment();
    Counter copied(target);
    Counter moved(std::move(target));
    a.Id = "a3";
    for (Counter* fresh : {&copied, &moved}) {
        fresh->KeepIdOnNextAssignment();
        *fresh = a;
        EXPECT_EQ(fresh->Id, "a3");
    }
}

TEST(BaseModelObjectTest, EqualValuesAndUnlistenedNamesPostNothing) {
    Counter c;
    int calls = 0;
    c.RegisterAttrEvent("food", [&](BaseModelObject*, int64_t, int64_t) { ++calls; });
    c.PostAttrEvent("food", 7, 7);
    c.PostAttrEvent("nobody", 1, 2);
    EXPECT_EQ(calls, 0);
    c.PostAttrEvent("food", 7, 8);
    EXPECT_EQ(calls, 1);
}

TEST(BaseModelObjectTest, AThrowingListenerStopsTheChainAndReachesThePoster) {
    Counter c;
    std::vector<std::string> ran;
    c.RegisterAttrEvent("food", [&](BaseModelObject*, int64_t, int64_t) { ran.push_back("a"); });
    c.RegisterAttrEvent("food", [&](BaseModelObject*, int64_t, int64_t) { throw std::runtime_error("boom"); });
    c.RegisterAttrEvent("food", [&](BaseModelObject*, int64_t, int64_t) { ran.push_back("c"); });
    EXPECT_THROW(c.SetItem("food", 3), std::runtime_error);
    EXPECT_EQ(ran, std::vector<std::string>{"a"});
    EXPECT_EQ(c.food, 3);  // stored before posting
}

TEST(BaseModelObjectTest, ListenerRegisteringDuringAPostRunsFromTheNextPost) {
    Counter c;
    int late = 0;
    c.RegisterAttrEvent("food", [&](BaseModelObject* s, int64_t, int64_t) {
        s->RegisterAttrEvent("food", [&](BaseModelObject*, int64_t, int64_t) { ++late; });
        for (int i = 0; i < 50; ++i) s->RegisterAttrEvent("name" + std::to_string(i), nullptr);  // rehash the map
    });
    c.SetItem("food", 1);
    EXPECT_EQ(late, 0);
    c.SetItem("food", 2);
    EXPECT_EQ(late, 1);
}

TEST(BaseModelObjectTest, BaseIndexerReadsZeroAndRejectsNonPositiveWrites) {
    BaseModelObject plain;
    EXPECT_EQ(plain.Item("food"), 0);
    EXPECT_EQ(plain.Item(""), 0);
    EXPECT_NO_THROW(plain.SetItem("food", 5));
    EXPECT_EQ(plain.Item("food"), 0);
    for (int64_t bad : {int64_t{0}, int64_t{-1}, INT64_MIN}) {
        try {
            plain.SetItem("food", bad);
            FAIL() << bad << " was accepted";
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName, "value");
        }
    }
}
