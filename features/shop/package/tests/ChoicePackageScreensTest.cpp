// The choice package screens on the engine harness against the loopback game server and the native store
// stand-in: the HUD view's 5-second gate and its entries (name, due rewards, countdown, expiry), the pop-up
// opened by the player or forced by the queue, an offer bought after the server's consent, the bought unit's
// reward panels and their collection, and content templates with fewer places than the design's units.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "features/hud/HudDropList.h"
#include "features/shop/ShopCommands.h"
#include "features/shop/billing/ChargeManager.h"
#include "features/shop/package/ChoicePackageHudView.h"
#include "features/shop/package/ChoicePackagePopInfo.h"
#include "features/shop/package/ChoicePackageRegistration.h"
#include "features/shop/package/ChoicePackageView.h"
#include "features/shop/tests/ShopTemplateNodes.h"
#include "features/shop/tests/StoreScreenFixture.h"
#include "features/tutorial/TutorialManager.h"
#include "foundation/I18N.h"
#include "foundation/MainThreadDelegateAction.h"
#include "foundation/Utility.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "foundation/ui/RedPointButton.h"
#include "gamedata/records/shop/GdsPackages.h"
#include "gamedata/records/shop/GdsSku.h"
#include "gamedata/store/GdsManager.h"
#include "net/ChargeManagerEvents.h"
#include "net/PlatformAsync.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Node.h"
#include "platform/native/AndroidHelper.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonMask.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/PurchaseRespondReactions.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/respond/tests/RespondServerFixture.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace choice_package_screens_test {
namespace {

using respond_test::Json;
using testsupport::PlayerDesignData;
using Names = std::vector<std::string>;
using namespace std::chrono_literals;
using namespace shop_templates;

// The instant the clock starts from in this suite; other times are offsets from it. Row and Hold
// both begin a window 100 s earlier and give it 3600 s, so at kNow a package has 3500 s left.
constexpr int64_t kNow = 1767225600;

// A reward panel of a bought unit at path (from the content's root), its collect button at a place.
Json Panel(const std::string& path, std::pair<float, float> at) {
    // The node takes the last segment of path as its name while the references keep the whole
    // path: "Bought/Unit1/P0" gives a node "P0" whose button reference is
    // "Bought/Unit1/P0/Collect". The caller therefore has to nest the returned node exactly where
    // path says, or the references point at nothing.
    return At(path.substr(path.rfind('/') + 1),
              Json::array({Type("UnitPanelSetting", {{"UiYield", Ref(path + "/Reward#UiYield")},
                                                     {"TipText", Ref(path + "/Tip")},
                                                     {"Button", Ref(path + "/Collect#engine::Button")},
                                                     {"MaskPanel", Ref(path + "/Mask")},
                                                     {"ShowTimeText", Ref(path + "/Time#ShowTimeText")}})}),
              Json::array({At("Reward", Json::array({Type("UiYield")})), At("Tip", Json::array()),
                           Button("Collect", at), At("Mask", Json::array()), Timer("Time")}));
}

// Content with one offer slot and one bought-unit panel (of two reward panels) per unit place.
std::string Style(size_t places) {
    // The four arrays grow in step, one element per place. offers and units hold the nodes
    // themselves, slots and panels hold the references by which ChoicePackageItem reaches their
    // components, so index k means the same place in all of them.
    Json offers = Json::array(), units = Json::array(), slots = Json::array(), panels = Json::array();
    for (size_t k = 0; k < places; ++k) {
        const std::string offer = "Offer" + std::to_string(k), unit = "Unit" + std::to_string(k);
        // Places stand side by side, 300 apart: x is -300, 0 and 300 for k = 0, 1 and 2.
        const std::pair<float, float> at{-300.0f + 300.0f * static_cast<float>(k), 0};
        const std::string base = "Offers/" + offer;
        offers.push_back(At(offer,
                            Json::array({Type("ChoicePackageUnitShow",
                                              {{"UiYield", Json::array({Ref(base + "/R0#UiYield"), Ref(base + "/R1#UiYield")})},
                                               {"TitleText", Ref(base + "/Title#engine::Text")},
                                               {"PriceText", Ref(base + "/Price#engine::Text")},
                                               {"Button", Ref(base + "/Buy#engine::Button")}})}),
                            Json::array({Label("Title"), Label("Price"), At("R0", Json::array({Type("UiYield")})),
                                         At("R1", Json::array({Type("UiYield")})), Button("Buy", {0, -150})}),
                            at));
        slots.push_back(Ref("Offers/" + offer + "#ChoicePackageUnitShow"));
        // The unit node gets no position of its own, so its panels carry the column's x
        // themselves; y of 200 and -200 sets the two collect buttons apart.
        const Json p0 = Panel("Bought/" + unit + "/P0", {at.first, 200});
        const Json p1 = Panel("Bought/" + unit + "/P1", {at.first, -200});
        units.push_back(At(unit,
                           Json::array({Type("ChoicePackageUnitView",
                                             {{"UnitPanelSettings",
                                               Json::array({Ref("Bought/" + unit + "/P0#UnitPanelSetting"),
                                                            Ref("Bought/" + unit + "/P1#UnitPanelSetting")})}})}),
                           Json::array({p0, p1})));
        panels.push_back(Ref("Bought/" + unit + "#ChoicePackageUnitView"));
    }
    // The names given here are the start of the paths used above and in the tests' taps: renaming
    // "Offers", "Bought" or "Time" means changing the references with them.
    const Json root = At("Style",
                         Json::array({Type("ChoicePackageItem", {{"CloseButtons", Json::array({Ref("Shut#engine::Button")})},
                                                                 {"TimePanel", Ref("Time")},
                                                                 {"ShowTimeText", Ref("Time/Left#ShowTimeText")},
                                                                 {"ChoiceUnitPanel", Ref("Offers")},
                                                                 {"ChoicePackageUnitShows", slots},
                                                                 {"GetRewardUnit", Ref("Bought")},
                                                                 {"ChoicePackageUnits", panels}})}),
                         Json::array({Button("Shut", {400, 400}), At("Time", Json::array(), Json::array({Timer("Left")})),
                                      At("Offers", Json::array(), offers), At("Bought", Json::array(), units)}));
    return TemplateOf(root);
}

// Fixture that lets a test play both the player's record and the clock. SetUp fills the design
// data, templates and user; Hold and Buy then edit the record directly, Refresh moves the clock
// and drives the HUD, and Settle waits for the server. View and Content look the pop-up up afresh
// on each call, whereas the HUD is created once per test and kept in hud.
class ChoicePackageScreensTest : public shop_test::StoreScreenFixture {
protected:
    ChoicePackageScreensTest() : StoreScreenFixture(kNow) {}

    void RegisterTypes() override {
        HudDropList::RegisterType();
        RegisterShopCommands();
        RegisterChoicePackageCommands();
        RegisterChoicePackageScreens();
    }
    void SetUp() override {
        // The base goes first because the lines below already use ui and server.
        StoreScreenFixture::SetUp();
        ui->AddScreenTemplate("CommonReceivePopupView");
        I18N::Dictionary()["ui_be_collected"] = "Collect";
        I18N::Dictionary()["name_cp"] = "Pick one";

        // Offsets are seconds after the purchase. These units have one reward due at the moment of
        // buying and a second one 600 s later, which matches the two reward panels Style builds
        // per unit.
        for (const char* unit : {"u1", "u2", "u3"})
            data.Add("ChoicePackageUnit", PlayerDesignData::ChoicePackageUnitRow(unit, std::string("sku_") + unit,
                                                                                  {0, 600}));
        // Units bought directly on the record: four rewards, two due at once; one reward due after 600 s.
        data.Add("ChoicePackageUnit", PlayerDesignData::ChoicePackageUnitRow("u4", "sku_u4", {0, 0, 300, 200}));
        data.Add("ChoicePackageUnit", PlayerDesignData::ChoicePackageUnitRow("u5", "sku_u5", {600}));
        // Both packages list the same three units and differ in their template: "cp" has a place
        // for each unit, "narrow" has only two, which leaves u3 without one.
        data.Add("ChoicePackage", Row("cp", {"u1", "u2", "u3"}, "Cp/Style"));
        data.Add("ChoicePackage", Row("narrow", {"u1", "u2", "u3"}, "Cp/Narrow"));
        data.Load();
        // insert_or_assign replaces an entry that is already there under the same key, so these
        // SKUs hold whatever Load or an earlier test left in the static dictionary.
        for (const char* sku : {"sku_u1", "sku_u2", "sku_u3"})
            GdsManager::IdSkuDictionary.insert_or_assign(
                sku, std::make_shared<GdsSku>(Json{{"id", sku}, {"name", sku}, {"price", 3}, {"output", Json::array()}}));
        PutTemplates();
        // One fixed answer for the HUD's opening check. The tests look at how many of these
        // requests arrive, not at what the answer brings.
        server.Reply("check_show_choice_package", Json{{"status", 705}});
        // The same user is kept in the fixture and set as the global instance, so that a change a
        // test makes through user is seen by the screens.
        user = UserData::GetUserDataFromJson(Json{{"id", "p1"}, {"level", 10}, {"update_time", kNow}}.dump());
        UserDataUpdateManager::UserDataInstance = user;
    }
    void TearDown() override {
        // IsGuiding is static and outlives the test object. One test sets it, and without this
        // reset the tests after it in the same process would run as if a guide were on.
        TutorialManager::IsGuiding = false;
        StoreScreenFixture::TearDown();
    }

    // The display name is a key built from the id: "cp" gives "name_cp", which SetUp translates to
    // "Pick one". No text is set up for "name_narrow", so tests on that package do not check its
    // name.
    static Json Row(const std::string& id, const std::vector<std::string>& units, const std::string& style) {
        Json row = PlayerDesignData::ChoicePackageRow(id, units, kNow - 100, 3600);
        row["display_name"] = "name_" + id;
        row["entry_prefab"] = "Cp/Entry";
        row["style_prefab"] = style;
        row["popup_cd"] = 60;
        return row;
    }
    void PutTemplates() {
        h.Content().Put("Cp/Style", Style(3));
        h.Content().Put("Cp/Narrow", Style(2));
        const Json entry =
            At("Entry",
               Json::array({Type("engine::Image"), Type("engine::Button"),
                            Type("ChoicePackageHudEntry",
                                 {{"Button", Ref("#engine::Button")},
                                  {"TipText", Ref("Tip#engine::Text")},
                                  {"ShowTimeText", Ref("Time#ShowTimeText")},
                                  {"RedPointButton", Ref("Red#RedPointButton")}}),
                            Type("engine::LayoutElement", {{"preferredHeight", 80}})}),
               Json::array({Label("Tip"), Timer("Time"),
                            At("Red", Json::array({Type("RedPointButton", {{"RedPoint", Ref("Red/Dot")},
                                                                           {"Num", Ref("Red/Dot/Num#engine::Text")}})}),
                               Json::array({At("Dot", Json::array(), Json::array({Label("Num")}))}))}),
               {0, 0}, {80, 80});
        h.Content().Put("Cp/Entry", TemplateOf(entry));
        // The view's template is stored under the path the registry holds for it, which is where
        // opening the screen will look. The result of Find is dereferenced, so
        // RegisterChoicePackageScreens must have run before this.
        const Json view = At(ChoicePackageView::Name, Json::array({Type(ChoicePackageView::Name)}), Json::array(),
                             {0, 0}, {1000, 1000});
        h.Content().Put(std::string(ScreenRegistry::Find(ChoicePackageView::Name)->path), TemplateOf(view));
        // The drop list puts its entries below Drop/List. Each entry's node is named after its
        // package, which is why a test can tap "UiCanvas/Normal/Hud/Drop/List/cp".
        const Json hud =
            At("Hud",
               Json::array({Type("ChoicePackageHudView", {{"HudDropList", Ref("Drop#HudDropList")}})}),
               Json::array({At("Drop", Json::array({Type("HudDropList", {{"Content", Ref("Drop/List")},
                                                                         {"MaxItemNumber", 5}})}),
                               Json::array({At("List", Json::array({Type("engine::VerticalLayoutGroup")}),
                                               Json::array(), {-400, 0}, {100, 600})}))}),
               {0, 0}, {1000, 1000});
        h.Content().Put("Cp/Hud", TemplateOf(hud));
    }
    // Builds the HUD on the first call and returns the same one afterwards. The load ends in a
    // callback that sets hud, and the frames stepped behind it give that callback time to run; if
    // it has not, the result is null.
    ChoicePackageHudView* Hud() {
        if (!hud) {
            AssetBundleManager::LoadAsync<engine::Template>(
                "Cp/Hud",
                AssetBundleManager::LoadComplete<engine::Template>([&](const std::string&, const engine::Template* t) {
                    hud = h.Engine().Instantiate(*t, ui->Layer(UiLayerEnum::Normal), "Hud")
                              ->GetComponent<ChoicePackageHudView>();
                }),
                nullptr, AssetBundleManager::UnloadEnum::NotAuto);
            h.StepFrames(3);
        }
        return hud;
    }
    // A HUD refresh at time, its late-update entries and their templates arrived.
    void Refresh(int64_t time) {
        // The clock has to be set before Hud(), since the first call creates the view and its own
        // start-up code would otherwise read the old time.
        SetNow(time);
        Hud()->RefreshView();
        h.StepFrames(4);
    }
    // Lets requests go out, waits up to 10 s of real time for the last one to be answered, then
    // steps on so that the answers reach the screens. The ASSERT leaves only this helper when the
    // wait fails: the test is marked as failed but goes on with its next line.
    void Settle() {
        h.StepFrames(2);
        ASSERT_TRUE(h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; }, 10s));
        h.StepFrames(3);
    }
    // Gives the user a package record with a 3600 s window, making the map on first use. A record
    // already held under that id is replaced by a fresh, unbought one. Nothing checks that the id
    // has a design row, and some tests rely on that.
    void Hold(const std::string& id, int64_t start = kNow - 100) {
        if (!user->ChoicePackages) user->ChoicePackages.emplace();
        ChoicePackage package;
        package.Id = id;
        package.StartTime = start;
        package.EndTime = start + 3600;
        user->ChoicePackages->insert_or_assign(id, package);
    }
    // Marks a held package as bought without the store or the server. The unit need not be among
    // those the package offers: tests pass u4, u5 and u9 to get reward times, or a missing design,
    // that the offers do not have.
    void Buy(const std::string& id, const std::string& unit, int64_t at) {
        user->ChoicePackages->at(id).OnChoicePackageBuySuccess(at, unit);
    }
    // The parameters of each request of that name, as dumped text in the order the server lists
    // them. Comparing whole strings also catches an extra or missing field, not only a wrong
    // value.
    Names Sent(const std::string& name) const {
        Names sent;
        for (const auto& request : server.Requests())
            if (request.name == name) sent.push_back(request.parameters.dump());
        return sent;
    }
    // Product ids passed to the native purchase call since the calls were last cleared. A call
    // without an argument yields an empty string instead of being dropped, so it still counts in a
    // comparison.
    Names Purchases() {
        Names bought;
        for (const auto& call : platform::AndroidHelper::Calls())
            if (call.method == "androidPurchase")
                bought.push_back(Json::parse(call.argument.value_or("{}")).value("sku", ""));
        return bought;
    }
    // Feeds the store's product details in through the callback the native side would use, so the
    // callback must be registered by then. The calls recorded so far are cleared at the end, which
    // leaves Purchases with just what the test itself sets off.
    void StoreReports() {
        if (!ChargeManager::Instance) ChargeManager::CreateChargeManager("p1", "");
        Json details = Json::object();
        for (const char* sku : {"sku_u1", "sku_u2", "sku_u3"})
            details[std::string("pawnline.test.") + sku] = Json{{"price", "$3"}, {"title", sku}, {"description", ""}};
        PlatformAsync::NativeCallbacks.at("androidProductDetails")(Json{{"status", 15}, {"details", details}}.dump());
        platform::AndroidHelper::ClearCalls();
    }
    // Skips views whose node is inactive, so null means that no package pop-up is showing, even if
    // a closed one is still among the layer's children.
    ChoicePackageView* View() {
        for (engine::Node* node : ui->Layer(UiLayerEnum::Popup)->Children())
            if (auto* view = node->GetComponent<ChoicePackageView>(); view && node->ActiveSelf()) return view;
        return nullptr;
    }
    // Null when no view is showing, when the view has no content yet, or when the content lacks
    // the component, so a test can assert on this one result.
    ChoicePackageItem* Content() {
        ChoicePackageView* view = View();
        engine::Node* content = view ? view->Content() : nullptr;
        return content ? content->GetComponent<ChoicePackageItem>() : nullptr;
    }
    bool MaskShown() {
        return ui->Manager().CommonMaskTemplate && ui->Manager().CommonMaskTemplate->GetNode()->ActiveSelf();
    }
    static std::string Text(const engine::Ref<engine::Text>& text) { return text.Get() ? text->text : "<none>"; }
    // Looks at the node's own switch and not at its parents': a button inside a hidden panel still
    // counts as shown. That is why the tests check an area such as GetRewardUnit apart from the
    // panels within it.
    static bool Shown(const engine::NodeRef& node) { return node.Get() && node->ActiveSelf(); }
    template <class T>
    static bool Shown(const engine::Ref<T>& c) {
        return c.Get() && c->GetNode()->ActiveSelf();
    }

    PlayerDesignData data;
    // Points into the scene and is not owned here; it stays null until Hud() is first called.
    ChoicePackageHudView* hud = nullptr;
};

}  // namespace

// The refreshes come at kNow, +4, +5 and +10. The one at +5 shows that the gate counts from the
// last refresh that did its work: counted from the skipped try at +4, only 1 s would have passed
// and nothing would be sent.
TEST_F(ChoicePackageScreensTest, TheHudWorksOnceEveryFiveSecondsAndOpensNothingDuringAGuide) {
    Hold("cp");
    // Three held packages, of which one may show: "hidden" is in the user's removed set and
    // "nodesign" has no row in the design data.
    user->RemoveChoicePackageDictionary.insert("hidden");
    Hold("hidden");
    Hold("nodesign");
    Refresh(kNow);
    Settle();
    EXPECT_EQ(Sent("check_show_choice_package").size(), 1u) << "the opening check asks for the other package";
    ASSERT_NE(Hud()->Entry("cp"), nullptr);
    EXPECT_EQ(Hud()->EntryCount(), 1u) << "no entry for a hidden package nor for one without design";
    EXPECT_EQ(Text(Hud()->Entry("cp")->TipText), "Pick one");
    EXPECT_EQ(Hud()->HudDropList->ShownNodes().size(), 1u);

    Refresh(kNow + 4);
    Settle();
    EXPECT_EQ(Sent("check_show_choice_package").size(), 1u) << "4 seconds later: nothing";
    Refresh(kNow + 5);
    Settle();
    EXPECT_EQ(Sent("check_show_choice_package").size(), 2u) << "5 seconds later: the whole refresh";
    EXPECT_EQ(Hud()->EntryCount(), 1u);
    EXPECT_EQ(Hud()->HudDropList->ShownNodes().size(), 1u) << "never a second entry for a package";

    TutorialManager::IsGuiding = true;
    // Starts again from an unbought record and buys u1 at the very second of the refresh. Its
    // first reward has offset 0 and is due at once, so the label has to change from "Pick one" to
    // "Collect".
    user->ChoicePackages->erase("cp");
    Hold("cp");
    Buy("cp", "u1", kNow + 10);
    Refresh(kNow + 10);
    Settle();
    EXPECT_EQ(Sent("check_show_choice_package").size(), 2u) << "no opening during a guide";
    EXPECT_EQ(Text(Hud()->Entry("cp")->TipText), "Collect") << "but the entries refresh";
}

TEST_F(ChoicePackageScreensTest, AnEntryShowsItsDueRewardsOrItsCountdownAndLeavesWhenItsWindowEndsUnbought) {
    Hold("cp");
    Hold("narrow");
    // u4 has the offsets 0, 0, 300 and 200. At kNow the first two are due, hence the 2 on the red
    // point.
    Buy("cp", "u4", kNow);
    Refresh(kNow);
    ChoicePackageHudEntry* bought = Hud()->Entry("cp");
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(bought->RedPointButton->Number, 2);
    EXPECT_TRUE(Shown(bought->TipText));
    EXPECT_EQ(Text(bought->TipText), "Collect");
    EXPECT_FALSE(Shown(bought->ShowTimeText));

    // Collects on the record alone, with no request sent. The entry is not told of it, so the test
    // refreshes the entry itself, which also avoids the HUD's 5-second gate.
    user->GetChoicePackageReward("cp", "0");
    user->GetChoicePackageReward("cp", "1");
    bought->RefreshView("");
    EXPECT_EQ(bought->RedPointButton->Number, 0);
    EXPECT_FALSE(Shown(bought->TipText));
    ASSERT_TRUE(Shown(bought->ShowTimeText));
    // With indexes 0 and 1 collected, index 2 is due after 300 s and index 3 after 200 s. Code
    // that took the first uncollected index would show 300.
    EXPECT_EQ(bought->ShowTimeText->Seconds(), 200) << "the nearest uncollected reward, not the next index";

    // The unbought package's window ends while its entry shows: its next refresh removes both.
    ASSERT_NE(Hud()->Entry("narrow"), nullptr);
    // This is exactly the record's EndTime, kNow + 3500, so the check pins the boundary: a window
    // is already over in its end second. "cp" has the same window but was bought and still has two
    // rewards to collect.
    Refresh(kNow - 100 + 3600);
    EXPECT_EQ(Hud()->Entry("narrow"), nullptr);
    EXPECT_EQ(user->ChoicePackages->get("narrow"), nullptr) << "its record went with \"choice_package_expire\"";
    EXPECT_NE(Hud()->Entry("cp"), nullptr) << "a bought package stays after its window";
    EXPECT_EQ(Hud()->HudDropList->ShownNodes().size(), 1u);
}

TEST_F(ChoicePackageScreensTest, OnlyAForcedPopUpCountsItselfAndADueLessBoughtOneShowsNothing) {
    Hold("cp");
    Refresh(kNow);
    h.Tap("UiCanvas/Normal/Hud/Drop/List/cp");
    h.StepFrames(4);
    ASSERT_NE(Content(), nullptr) << "the entry opens the pop-up";
    EXPECT_TRUE(Sent("check_choice_package_popup").empty());
    View()->CloseMethod();
    h.StepFrames(2);

    std::vector<engine::Node*> shown;
    // The second argument makes the pop-up a forced one. The callback receives the shown node, and
    // the vector records both how often it ran and with what.
    ChoicePackagePopInfo("cp", true).DoPop([&](engine::Node* n) {
        shown.push_back(n);
    });
    Settle();
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0], nullptr);
    EXPECT_EQ(Sent("check_choice_package_popup").size(), 1u) << "once, when the view was set up";
    EXPECT_EQ(user->ChoicePackages->at("cp").PopupTimes, 1);
    View()->CloseMethod();
    h.StepFrames(2);

    // Bought with nothing due when its turn comes: nothing shows and the mark is cleared.
    Buy("cp", "u5", kNow);
    // Sets by hand the mark that the pop-up is expected to clear. u5's only reward falls due at
    // kNow + 600, so at kNow + 100 there is nothing to collect.
    user->ChoicePackages->at("cp").IsPopupRre = true;
    shown.clear();
    SetNow(kNow + 100);
    ChoicePackagePopInfo("cp", true).DoPop([&](engine::Node* n) {
        shown.push_back(n);
    });
    h.StepFrames(3);
    // The callback still runs exactly once, with null, so whoever waits for the pop-up's turn to
    // end hears of it even when nothing was shown.
    EXPECT_EQ(shown, std::vector<engine::Node*>{nullptr});
    EXPECT_FALSE(user->ChoicePackages->at("cp").IsPopupRre);
    EXPECT_EQ(View(), nullptr);
    EXPECT_TRUE(user->CheckChoicePackagePopup(kNow + 100).empty()) << "no due reward, no pop-up";
    // The due time is inclusive: bought at kNow with offset 600, the reward counts at kNow + 600
    // itself.
    EXPECT_EQ(user->CheckChoicePackagePopup(kNow + 600), Names{"cp"}) << "until one falls due";
}

TEST_F(ChoicePackageScreensTest, AnOfferBuysOnlyItsOwnUnitAfterConsentAndTheLastCollectionClosesEverything) {
    // The store's details come in before the pop-up opens, so the offers have a price text to show
    // when they are set up.
    StoreReports();
    Hold("cp");
    Refresh(kNow);
    ChoicePackagePopInfo("cp", false).DoPop(nullptr);
    h.StepFrames(4);
    ChoicePackageItem* content = Content();
    ASSERT_NE(content, nullptr);
    EXPECT_TRUE(Shown(content->ChoiceUnitPanel));
    EXPECT_FALSE(Shown(content->GetRewardUnit));
    // The window began at kNow - 100 and lasts 3600 s, which leaves 3500 s.
    EXPECT_EQ(content->ShowTimeText->Seconds(), 3500);
    ASSERT_EQ(content->ChoicePackageUnitShows.size(), 3u);
    EXPECT_EQ(Text(content->ChoicePackageUnitShows[1]->PriceText), "$3");
    EXPECT_EQ(content->ChoicePackageUnitShows[1]->UnitId(), "u2");

    // Holding back the answer to the consent request freezes the moment between tap and consent,
    // so the test can see the mask up and the purchase list empty. After ReleaseHeld the same
    // request goes on and the purchase follows.
    server.AddFault({testsupport::GameServer::FaultKind::Hold, 1, "check_choice_package_status"});
    h.Tap("UiCanvas/Popup/ChoicePackageView/Style/Offers/Offer1/Buy");
    h.Step();
    EXPECT_TRUE(MaskShown());
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, 10s));
    EXPECT_TRUE(Purchases().empty()) << "nothing is bought before the consent";
    server.ReleaseHeld();
    Settle();
    EXPECT_FALSE(MaskShown());
    // The request names the unit's SKU, not the unit: offer 1 is u2 and sends "sku_u2". The key
    // "enterance" is spelled this way in the request, so the expectation must match it letter for
    // letter.
    const Json consent{{"time", kNow}, {"player_id", "p1"}, {"package_id", "cp"}, {"sku_id", "sku_u2"},
                       {"enterance", "popup"}};
    EXPECT_EQ(Sent("check_choice_package_status"), Names{consent.dump()});
    EXPECT_EQ(Purchases(), Names{"pawnline.test.sku_u2"}) << "the other offers ignore the consent";

    // The grant of kind ChoicePackage turns the offers into the bought unit.
    ASSERT_EQ(user->BuyChoicePackageSuccessBySku(kNow, "u2"), "cp");
    // The record is changed first and the event raised second, because the listeners are given
    // only the package id and find out what was bought from the record.
    ViewRespondListener::ChoicePackageOptionSuccess.Invoke("cp");
    h.StepFrames(2);
    EXPECT_FALSE(Shown(content->ChoiceUnitPanel));
    EXPECT_FALSE(Shown(content->TimePanel));
    EXPECT_TRUE(Shown(content->GetRewardUnit));
    EXPECT_FALSE(Shown(content->ChoicePackageUnits[0]));
    // The panel shown is the one at the bought unit's place in the design: u2 is second among u1,
    // u2 and u3, hence index 1 and the node "Unit1".
    ASSERT_TRUE(Shown(content->ChoicePackageUnits[1]));
    // u2's offsets are 0 and 600. Right after buying at kNow, panel 0 offers its button while
    // panel 1 has none and counts down 600 s.
    UnitPanelSetting* due = content->ChoicePackageUnits[1]->UnitPanelSettings[0].Get();
    UnitPanelSetting* later = content->ChoicePackageUnits[1]->UnitPanelSettings[1].Get();
    EXPECT_TRUE(Shown(due->Button));
    EXPECT_FALSE(Shown(due->MaskPanel));
    EXPECT_FALSE(Shown(later->Button));
    EXPECT_EQ(later->ShowTimeText->Seconds(), 600);
    EXPECT_EQ(Text(Hud()->Entry("cp")->TipText), "Collect") << "the entry heard the grant too";

    h.Tap("UiCanvas/Popup/ChoicePackageView/Style/Bought/Unit1/P0/Collect");
    Settle();
    EXPECT_EQ(Sent("claim_choice_package_rewards").back(),
              Json({{"time", kNow}, {"player_id", "p1"}, {"package_id", "cp"}, {"index", "0"}}).dump());
    // After the answer a collected panel swaps its button for the tip and the mask. The pop-up
    // stays open, as the second reward is still to come.
    EXPECT_TRUE(Shown(due->TipText));
    EXPECT_TRUE(Shown(due->MaskPanel));
    EXPECT_FALSE(Shown(due->Button));
    ASSERT_NE(View(), nullptr);

    SetNow(kNow + 600);
    // The jump in time is followed by an explicit refresh, so the panel works out anew that its
    // reward is due and shows the button.
    content->ChoicePackageUnits[1]->Refresh();
    ASSERT_TRUE(Shown(later->Button));
    h.Tap("UiCanvas/Popup/ChoicePackageView/Style/Bought/Unit1/P1/Collect");
    Settle();
    // Collecting the second of two rewards leaves nothing on the package, so its record goes. The
    // view has closed with it, so content, due and later must not be used from here on; the checks
    // look things up again.
    EXPECT_EQ(user->ChoicePackages->get("cp"), nullptr);
    EXPECT_EQ(View(), nullptr) << "the last collection closes the pop-up";
    EXPECT_EQ(Hud()->Entry("cp"), nullptr) << "and removes the HUD entry";
}

TEST_F(ChoicePackageScreensTest, ContentShowsWhatItsTemplateHasPlacesForAndClosesWithoutADesign) {
    // The capture has to exist before the pop-up opens, since the warning is logged while the
    // content is being filled.
    testsupport::LogCapture log;
    Hold("narrow");
    ChoicePackagePopInfo("narrow", false).DoPop(nullptr);
    h.StepFrames(4);
    ChoicePackageItem* content = Content();
    ASSERT_NE(content, nullptr);
    // Three units meet two places: the first two in design order are shown, u3 is left out, and a
    // single warning covers the whole shortfall.
    ASSERT_EQ(content->ChoicePackageUnitShows.size(), 2u);
    EXPECT_EQ(content->ChoicePackageUnitShows[0]->UnitId(), "u1");
    EXPECT_EQ(content->ChoicePackageUnitShows[1]->UnitId(), "u2");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"narrow\": 3 in the design, 2 places"));

    // A chosen unit the design does not list: the bought area without a panel.
    Buy("narrow", "u9", kNow);
    ViewRespondListener::ChoicePackageOptionSuccess.Invoke("narrow");
    h.StepFrames(2);
    EXPECT_TRUE(Shown(content->GetRewardUnit));
    EXPECT_FALSE(Shown(content->ChoicePackageUnits[0]));
    EXPECT_FALSE(Shown(content->ChoicePackageUnits[1]));
    // The first pop-up must be gone before the next case, or the final check for no view would
    // find this one.
    View()->CloseMethod();
    h.StepFrames(2);

    // A held package without design row: its pop-up closes at once.
    Hold("gone");
    // Opening starts normally because the user holds the record; it is the absent design row that
    // makes the view close within the frames stepped below.
    ChoicePackagePopInfo("gone", false).DoPop(nullptr);
    h.StepFrames(4);
    EXPECT_EQ(View(), nullptr);
}

}  // namespace choice_package_screens_test
