// The refresh protocol between a view and its model view, driven frame by frame on the manual clock.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Scene.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/GameController.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LogCapture.h"
#include "ui/framework/AsyncLoadResourceList.h"
#include "ui/framework/CommonModelViewBase.h"
#include "ui/framework/UserDataModelView.h"
#include "ui/framework/ViewBase.h"
#include "ui/respond/AnyDataChangeListener.h"

namespace {

using Trace = std::vector<std::string>;
// Shared by the recording classes below: their overrides append to it in call order, so a test can
// check which protocol calls ran and in what sequence.
Trace trace;

// Stands in for a concrete common model view. Value exists only to give SetValue a field to
// change, and the override makes a data rebuild visible in the trace.
class RecordingCommonModelView : public CommonModelViewBase {
public:
    int Value = 0;
    void UpdateInternalData() override { trace.push_back("UpdateInternalData"); }
};

// A player-data model view whose readiness a test switches.
class RecordingUserModelView : public UserDataModelView {
public:
    bool ready = true;
    // A test sets this to false before the node is activated, so that activation itself brings no
    // refresh and the first mark comes from an event the test raises.
    bool DataReady() const override { return ready; }
    void UpdateInternalDataIfUserDataReady() override { trace.push_back("UpdateInternalDataIfUserDataReady"); }
    // Records its own entry before it calls the base, so the base's player part, if it runs,
    // follows in the trace. Without the base call UpdateInternalDataIfUserDataReady would not be
    // reached from here.
    void UpdateInternalData() override {
        trace.push_back("UpdateInternalData");
        UserDataModelView::UpdateInternalData();
    }
};

// Works with any model view type. Tests set templates and refreshFailures before activation, since
// the first pass can run inside SetActive(true).
template <class TModelView>
class RecordingView : public ViewBase<TModelView> {
public:
    std::vector<std::string> templates;
    int refreshFailures = 0;

protected:
    void Refresh() override {
        if (refreshFailures > 0) {
            // The count drops before the throw, so a value of 1 gives one failed attempt and then
            // a success. A failed attempt leaves no "Refresh" entry, because the recording comes
            // after the throw.
            --refreshFailures;
            throw std::runtime_error("no data");
        }
        trace.push_back("Refresh");
    }
    void PreparePreLoadResources() override {
        trace.push_back("PreparePreLoadResources");
        // The base class depends on the template parameter, so an inherited name needs this-> to
        // be looked up there.
        for (const std::string& t : templates) this->AddPreloadTemplate(t);
    }
    void ShowDefaultData() override { trace.push_back("ShowDefaultData"); }
    void TransFromDefaultDataToRealData() override { trace.push_back("TransFromDefaultDataToRealData"); }
};

constexpr const char* kTemplate = R"({"format": "template/1", "root": {"name": "Cell"}})";

struct ViewProtocolTest : ::testing::Test {
    testsupport::EngineHarness h;
    // Uses h in its initializer, so it must stay declared after h: members are initialized in
    // declaration order.
    engine::Scene* scene = h.Engine().CreateScene("Main");

    void SetUp() override {
        trace.clear();
        // These statics outlive a fixture object, so they are reset before and after each test.
        // Handlers or loads left by one test would otherwise reach the next.
        ModelViewBase::ResetStaticFields();
        GameController::ResetStaticFields();
        AnyDataChangeListener::ResetStaticFields();
        // The asset manager's state of an earlier test (its loads and their mode) is not this engine's.
        AssetBundleManager::ResetStaticFields();
    }
    void TearDown() override {
        ModelViewBase::ResetStaticFields();
        GameController::ResetStaticFields();
        AnyDataChangeListener::ResetStaticFields();
        AssetBundleManager::ResetStaticFields();
        // A test that sets player data clears it itself. Clearing it here too keeps it from the
        // next test if that one ends early.
        UserDataUpdateManager::UserDataInstance = nullptr;
    }

    // A view on an inactive node; activate it with its node.
    template <class View>
    View* MakeView() {
        engine::Node* node = scene->CreateRoot("View");
        // The node must be inactive before the component is added. This gives the test time to set
        // templates, readiness or failures before the first activation reads them.
        node->SetActive(false);
        return node->AddComponent<View>();
    }
    // Returns the entries and leaves the trace empty, so each check sees only what happened since
    // the previous Take.
    Trace Take() { return std::exchange(trace, {}); }
};

TEST_F(ViewProtocolTest, ACommonModelViewRefreshesInsideSetDataAndCoalescesLaterChangesToTheFrameEnd) {
    auto* view = MakeView<RecordingView<RecordingCommonModelView>>();
    view->GetNode()->SetActive(true);
    h.StepFrames(3);
    EXPECT_EQ(Take(), Trace{}) << "no rebuild and no refresh before the data is ready";

    view->ModelView().SetData();
    EXPECT_EQ(Take(), (Trace{"UpdateInternalData", "PreparePreLoadResources", "Refresh"}))
        << "the first mark refreshes inside the call";

    // SetValue receives the field itself and writes to it. The two calls take Value from 0 to 1 to
    // 2, two changes, yet the next step runs a single rebuild and refresh.
    view->ModelView().SetValue(view->ModelView().Value, 1);
    view->ModelView().SetValue(view->ModelView().Value, 2);
    EXPECT_EQ(Take(), Trace{});
    h.Step();
    EXPECT_EQ(Take(), (Trace{"UpdateInternalData", "PreparePreLoadResources", "Refresh"}));
    // A further frame without changes shows that the mark was used up by the refresh before it.
    h.Step();
    EXPECT_EQ(Take(), Trace{});
}

TEST_F(ViewProtocolTest, SetValueComparesValuesByValueAndObjectsByIdentity) {
    ModelViewBase model;
    int raised = 0;
    model.DataChangeEvent.Add([&] { ++raised; });

    int number = 3;
    std::string text = "a";
    auto shared = std::make_shared<int>(7);
    std::vector<int> list{1, 2};
    struct Case {
        const char* what;
        std::function<void(bool force)> set;
        int expectedWithoutForce;
    };
    const Case cases[] = {
        {"an equal number", [&](bool f) { model.SetValue(number, 3, f); }, 0},
        {"another number", [&](bool f) { model.SetValue(number, number + 1, f); }, 1},
        {"an equal text", [&](bool f) { model.SetValue(text, std::string(text), f); }, 0},
        {"the same object", [&](bool f) { model.SetValue(shared, shared, f); }, 0},
        {"an equal but other object", [&](bool f) { model.SetValue(shared, std::make_shared<int>(*shared), f); }, 1},
        {"a list with the same entries",
         [&](bool f) {
             // Equal entries still count as a change here: a vector is treated like a new object
             // and not compared entry by entry, so one event is expected even without force.
             model.SetValue(list, std::vector<int>{1, 2}, f);
         },
         1},
    };
    // Each case runs twice on the same variables, first unforced and then forced, so state carries
    // over. The "another number" case moves number from 3 to 4 and then to 5, which is the value
    // checked at the end.
    for (const Case& c : cases) {
        raised = 0;
        c.set(false);
        EXPECT_EQ(raised, c.expectedWithoutForce) << c.what;
        raised = 0;
        c.set(true);
        EXPECT_EQ(raised, 1) << c.what << " with forcePostChangeEvent";
    }
    // The replacement objects were copies of the old value, so the pointer changed while the
    // content stayed 7.
    EXPECT_EQ(*shared, 7);
    EXPECT_EQ(number, 5) << "the field takes the value";
}

TEST_F(ViewProtocolTest, APreloadingViewShowsDefaultContentOnceAndRefreshesInThePassBothTemplatesArrive) {
    h.Content().Put("Preload/A", kTemplate);
    h.Content().Put("Preload/B", kTemplate);
    // Holds back loads under this prefix, so the view stays in its waiting state for as many
    // frames as the test needs.
    h.Hold("Preload/");
    auto* view = MakeView<RecordingView<ModelViewBase>>();
    view->templates = {"Preload/A", "Preload/B"};
    view->GetNode()->SetActive(true);
    EXPECT_EQ(Take(), (Trace{"PreparePreLoadResources", "ShowDefaultData"}));
    h.StepFrames(3);
    EXPECT_EQ(Take(), Trace{}) << "the pass repeats without showing the default content again";

    h.Unhold("Preload/");
    h.Step();
    // The switch away from the default content comes before the refresh with real data, and both
    // happen in one pass.
    EXPECT_EQ(Take(), (Trace{"TransFromDefaultDataToRealData", "Refresh"}));
    EXPECT_EQ(view->AllLoadResourceUnit.size(), 2u);

    // Reactivation asks for the preloads again; both activations' handles are kept for the release.
    view->GetNode()->SetActive(false);
    // Deactivation empties the list of pending preloads, but not AllLoadResourceUnit, which goes
    // on collecting: two templates over two activations give the 4 handles checked below.
    EXPECT_TRUE(view->PreloadResourceUnits.empty());
    view->GetNode()->SetActive(true);
    EXPECT_EQ(Take(), (Trace{"PreparePreLoadResources", "Refresh"})) << "the templates are cached by now";
    EXPECT_EQ(view->AllLoadResourceUnit.size(), 4u);
}

TEST_F(ViewProtocolTest, TheForceRefreshReachesOnlyActiveModelViews) {
    auto* view = MakeView<RecordingView<ModelViewBase>>();
    view->GetNode()->SetActive(true);
    // Discards the entries of the refresh that activation caused, so that the next check sees the
    // forced one alone.
    Take();

    ModelViewBase::ForcePostDataChangeEvent.Invoke();
    h.Step();
    EXPECT_EQ(Take(), (Trace{"PreparePreLoadResources", "Refresh"}));

    view->GetNode()->SetActive(false);
    ModelViewBase::ForcePostDataChangeEvent.Invoke();
    // The event was raised while the node was inactive, so no mark may remain that a later
    // activation would carry out.
    EXPECT_FALSE(view->NeedRefresh());
    h.Step();
    EXPECT_EQ(Take(), Trace{});
}

TEST_F(ViewProtocolTest, ARefreshPendingAtDeactivationCompletesInTheFirstPassAfterReactivation) {
    auto* view = MakeView<RecordingView<RecordingUserModelView>>();
    view->ModelView().ready = false;
    view->GetNode()->SetActive(true);
    GameController::EnterGameAction.Invoke();  // the first mark: at once
    EXPECT_EQ(Take(), (Trace{"UpdateInternalData", "PreparePreLoadResources", "Refresh"}));

    // This is the second mark, so it waits for the frame end. Deactivating the node before that
    // step leaves it pending.
    GameController::EnterGameAction.Invoke();
    view->GetNode()->SetActive(false);
    h.Step();
    EXPECT_EQ(Take(), Trace{});
    view->GetNode()->SetActive(true);
    EXPECT_EQ(Take(), Trace{}) << "nothing new was announced";
    // The pending mark survived the inactive time and is served by the frame pass, not by
    // SetActive itself.
    h.Step();
    EXPECT_EQ(Take(), (Trace{"UpdateInternalData", "PreparePreLoadResources", "Refresh"}));
}

TEST_F(ViewProtocolTest, AUserDataModelViewListensOnlyToItsKindsAndAnEmptyListKeepsThem) {
    auto* view = MakeView<RecordingView<RecordingUserModelView>>();
    view->GetNode()->SetActive(true);
    Take();
    auto& model = view->ModelView();
    const CommandChangeInfo none;

    AnyDataChangeListener::AnyDataChangeEvent.Invoke(UserDataChangeTypeEnum::HeroChange, none);
    h.Step();
    EXPECT_EQ(Take(), Trace{}) << "without a listen set the notices are ignored";

    model.SetListenToUserDataCommandTypeEnumHashSet({UserDataChangeTypeEnum::HeroChange});
    // An empty set does not replace the earlier one. The ItemChange notice below is ignored and
    // the HeroChange notice still arrives.
    model.SetListenToUserDataCommandTypeEnumHashSet({});
    AnyDataChangeListener::AnyDataChangeEvent.Invoke(UserDataChangeTypeEnum::ItemChange, none);
    h.Step();
    EXPECT_EQ(Take(), Trace{});
    AnyDataChangeListener::AnyDataChangeEvent.Invoke(UserDataChangeTypeEnum::HeroChange, none);
    h.Step();
    EXPECT_EQ(Take(), (Trace{"UpdateInternalData", "PreparePreLoadResources", "Refresh"}))
        << "the earlier set stays; without player data the rebuild skips its player part";

    // With player data present, the same notice also runs the player part of the rebuild, between
    // UpdateInternalData and the preloads.
    UserDataUpdateManager::UserDataInstance = std::make_shared<UserData>();
    AnyDataChangeListener::AnyDataChangeEvent.Invoke(UserDataChangeTypeEnum::HeroChange, none);
    h.Step();
    UserDataUpdateManager::UserDataInstance = nullptr;
    EXPECT_EQ(Take(),
              (Trace{"UpdateInternalData", "UpdateInternalDataIfUserDataReady", "PreparePreLoadResources", "Refresh"}));

    view->GetNode()->SetActive(false);
    AnyDataChangeListener::AnyDataChangeEvent.Invoke(UserDataChangeTypeEnum::HeroChange, none);
    GameController::EnterGameAction.Invoke();
    EXPECT_FALSE(view->NeedRefresh()) << "an inactive model view hears nothing";
}

TEST_F(ViewProtocolTest, AFailingRefreshIsTriedAgainAtTheNextFrameEnd) {
    testsupport::LogCapture log;
    auto* view = MakeView<RecordingView<ModelViewBase>>();
    view->refreshFailures = 1;
    view->GetNode()->SetActive(true);
    // The preloads were prepared before Refresh threw. The exception is logged and does not leave
    // SetActive, and the mark stays set, so the next step repeats the whole pass, preloads
    // included.
    EXPECT_EQ(Take(), (Trace{"PreparePreLoadResources"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Refresh failed: no data"));
    EXPECT_TRUE(view->NeedRefresh());
    h.Step();
    EXPECT_EQ(Take(), (Trace{"PreparePreLoadResources", "Refresh"}));
    EXPECT_FALSE(view->NeedRefresh());
}

TEST_F(ViewProtocolTest, DestructionReleasesEveryHandleTheViewPreloaded) {
    h.Content().Put("Preload/A", kTemplate);
    auto* view = MakeView<RecordingView<ModelViewBase>>();
    view->templates = {"Preload/A"};
    view->GetNode()->SetActive(true);
    h.Step();
    // An assertion that ends the test: if the template had never been cached, the final check
    // would pass without proving any release.
    ASSERT_TRUE(AssetBundleManager::IsCached("Preload/A"));
    h.Engine().Destroy(view->GetNode());
    h.Step();
    // Drops only bundles no longer in use, so a handle the destroyed view still held would keep
    // the template cached.
    AssetBundleManager::UnloadNotUsedBundles();
    EXPECT_FALSE(AssetBundleManager::IsCached("Preload/A"));
}

TEST_F(ViewProtocolTest, AnAsyncLoadListCountsItsLoadedHandles) {
    h.Content().Put("Preload/A", kTemplate);
    h.Content().Put("Preload/B", kTemplate);
    engine::Node* owner = scene->CreateRoot("Owner");
    AsyncLoadResourceList<engine::Template> list;
    EXPECT_TRUE(list.Loaded()) << "an empty list is loaded";
    // A null entry is not counted: three Add calls leave a TotalCount of 2.
    list.Add(nullptr);
    for (const char* address : {"Preload/A", "Preload/B"})
        list.Add(
            std::make_shared<ResourceUnit<engine::Template>>(address, owner, AssetBundleManager::UnloadEnum::NotAuto));
    EXPECT_EQ(list.TotalCount(), 2u);
    list.BeginLoad();
    // BeginLoad only starts the loads; they complete in the following step.
    EXPECT_EQ(list.LoadedCount(), 0u);
    h.Step();
    EXPECT_EQ(list.LoadedCount(), 2u);
    EXPECT_TRUE(list.Loaded());
    // Unloading also empties the list, so it counts no entries afterwards.
    list.Unload();
    EXPECT_EQ(list.TotalCount(), 0u);
}

// An item of a list refreshed from data.
class Item : public engine::Component {
public:
    std::string data;
};

TEST_F(ViewProtocolTest, RefreshItemListGrowsShowsFiltersAndHidesTheRest) {
    auto& registry = engine::ComponentRegistry::Instance();
    // The registry is a process-wide instance, so a repeated run in the same process would find
    // the name already registered.
    if (!registry.Find("TestListItem")) registry.Register<Item>("TestListItem", engine::PhaseNone);
    engine::Node* parent = scene->CreateRoot("List");
    engine::Node* templ = scene->CreateRoot("Template");
    templ->AddComponent<Item>();
    // Kept across all cases, so each call works on the items left by the one before.
    std::vector<engine::Ref<Item>> items;
    auto process = [](Item* item, const std::string& data) { item->data = data; };
    // Reads the data of the active children in child order. Hidden items keep their old data, so
    // the ActiveSelf check is what leaves them out.
    auto shown = [&] {
        std::vector<std::string> out;
        for (engine::Node* child : parent->Children())
            if (child->ActiveSelf()) out.push_back(child->GetComponent<Item>()->data);
        return out;
    };
    struct Case {
        std::vector<std::string> data;
        std::function<bool(Item*, const std::string&)> isShow;
        size_t items;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {{"a", "b", "c", "d", "e"}, nullptr, 5, {"a", "b", "c", "d", "e"}},
        {{"x", "y", "z"}, nullptr, 5, {"x", "y", "z"}},
        {{"p", "q", "r"}, [](Item*, const std::string& d) { return d != "q"; }, 5, {"p", "r"}},
        {{"1", "2", "3", "4", "5", "6"}, nullptr, 6, {"1", "2", "3", "4", "5", "6"}},
    };
    // The item count grows but does not shrink: 5 entries create 5 items, 3 entries keep 5 with
    // two hidden, the filter hides "q", and 6 entries add one more.
    for (const Case& c : cases) {
        ViewBaseComponent::RefreshItemList<Item, std::string>(items, &c.data, templ->GetComponent<Item>(), process,
                                                              parent, nullptr, c.isShow);
        EXPECT_EQ(items.size(), c.items);
        EXPECT_EQ(shown(), c.shown);
    }
    // A null data pointer is accepted and treated as no entries, so the 6 items stay in the list
    // for reuse.
    ViewBaseComponent::RefreshItemList<Item, std::string>(items, nullptr, templ->GetComponent<Item>(), process, parent);
    EXPECT_TRUE(shown().empty()) << "no data hides every item and removes none";
    EXPECT_EQ(items.size(), 6u);
}

}  // namespace
