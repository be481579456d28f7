// The HUD's package and lucky-bag entries in the drop list on the engine harness: made on enabling and on the
// notices, kept out by the package's requirements, removed when sold out or expired, and a removal while the
// entry's template still loads.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/campaign/tests/CampaignFixture.h"
#include "features/hud/HudDropList.h"
#include "features/hud/PackageHudView.h"
#include "features/luckybag/FuDaiHudButton.h"
#include "features/shop/package/PackageHudButton.h"
#include "foundation/Utility.h"
#include "gamedata/records/shop/GdsPackages.h"
#include "gamedata/store/GdsManager.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Canvas.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/LogCapture.h"
#include "ui/respond/ViewRespondListener.h"

namespace package_hud_view_test {

namespace {

using namespace campaign_test;
using Names = std::vector<std::string>;

// In seconds, as are the bag windows built from it. The engine clock takes milliseconds, hence the
// factor of 1000 in SetUp.
constexpr int64_t Now = 1000;

// The smallest template that makes an entry: one node with one component. The node's name is what
// Entries() later reads back.
Json Entry(const std::string& name, const std::string& component) {
    return Json{{"format", "template/1"},
                {"root", {{"name", name}, {"components", Json::array({{{"type", component}}})}}}};
}

// The fight window is set equal to the view window, so viewStart and viewEnd alone decide when the
// bag is in view. The entry_prefab path is the content key under which SetUp stores the template.
Json Bag(const std::string& id, int64_t viewStart, int64_t viewEnd) {
    return Json{{"id", id},
                {"name", id},
                {"unlock_cost", Json::array()},
                {"progress_reward", Json::array()},
                {"type_bag", Json::array({1})},
                {"entry_prefab", "Bags/" + id},
                {"time_schedule",
                 {{"view_time_start", viewStart},
                  {"fight_time_start", viewStart},
                  {"fight_time_end", viewEnd},
                  {"view_time_end", viewEnd}}}};
}

// Packages "low" (order 5), "high" (order 1) and "vip" (for players holding 1000 food or more), each with its own
// entry template; lucky bags "7" (in view) and "8" (not yet); a drop list of room for six.
class PackageHudViewTest : public CampaignFixture {
protected:
    void SetUp() override {
        CampaignFixture::SetUp();
        // The server clock at the bags' time: a bag's entry drops itself once its window has ended.
        h.Clock().SetUnixMillis(Now * 1000);
        // The clock belongs to the harness, so the shared pointer gets a deleter that does
        // nothing. TearDown takes the clock out of Utility again before the harness is destroyed.
        Foundation::Utility::SetClock(std::shared_ptr<const engine::IClock>(&h.Clock(), [](const engine::IClock*) {}));
        AssetBundleManager::ResetStaticFields();
        PackageHudView::RegisterType();
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        // Bag 7 is in view from 990 to 1010 and so covers the time 1000; bag 8 starts at 1010.
        // Only bag 7 gets an entry template, as no entry is expected for the other.
        data.Add("LuckyBag", Bag("7", Now - 10, Now + 10));
        data.Add("LuckyBag", Bag("8", Now + 10, Now + 20));
        h.Content().Put("Bags/7", Entry("Bag7", "FuDaiHudButton").dump());
        data.Load();  // the server tables after the load, which empties them
        // Each package is tied together by name: row low names the record ui_low, whose
        // hud_entry_pfb is Otp/low, and the template stored there has the root node Otp_low. A
        // break in this chain would leave the package without its entry.
        for (auto [id, order] : {std::pair{"low", 5}, std::pair{"high", 1}, std::pair{"vip", 2}}) {
            Json row = testsupport::PlayerDesignData::OneTimePackageRow(id, 0, 100000);
            row["order"] = order;
            row["ui_setting"] = std::string("ui_") + id;
            if (std::string(id) == "vip") row["player_requirements"] = Json::parse(R"([["b", ["p-food", 1000, -1]]])");
            data.AddOneTimePackage(row);
            GdsManager::IdOneTimePackageUiDictionary.insert_or_assign(
                std::string("ui_") + id,
                std::make_shared<GdsOneTimePackageUi>(
                    Json{{"id", std::string("ui_") + id}, {"hud_entry_pfb", std::string("Otp/") + id}}));
            h.Content().Put(std::string("Otp/") + id, Entry(std::string("Otp_") + id, "PackageHudButton").dump());
        }
        // The player also holds gone, an id without a row, to show that it is logged and skipped
        // without stopping the others.
        Player(R"("one_time_packages": {"low": {"id": "low"}, "high": {"id": "high"}, "vip": {"id": "vip"},
                                        "gone": {"id": "gone"}})");
        UserDataUpdateManager::Time = Now;

        canvas = h.Engine().CreateScene("Hud")->CreateRoot("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::Node* root = canvas->CreateChild("DropList");
        // The list is switched on at the end of SetUp, once its content node and limit are set.
        // The view's node stays off: each test enables it when its own preparations are done.
        root->SetActive(false);
        list = root->AddComponent<HudDropList>();
        // Room for six is more than the three entries a test shows at once, so the limit never
        // hides one.
        list->MaxItemNumber = 6;
        list->Content = root->CreateChild("Content");
        engine::Node* node = canvas->CreateChild("Packages");
        node->SetActive(false);
        view = node->AddComponent<PackageHudView>();
        view->HudDropList = list;
        root->SetActive(true);
    }
    void TearDown() override {
        // The package tables are static, so the rows added by hand are cleared here or they would
        // reach the next test. The static events and the expiry event of the bag button are reset
        // for the same reason.
        GdsManager::IdOneTimePackageDictionary.clear();
        GdsManager::IdOneTimePackageUiDictionary.clear();
        ViewRespondListener::ResetStaticFields();
        FuDaiHudButton::ResetStaticFields();
        Foundation::Utility::SetClock(nullptr);
        AssetBundleManager::ResetStaticFields();
        CampaignFixture::TearDown();
    }
    // The drop list's entries in their order.
    Names Entries() const {
        // A node made from a template carries a " (Copy)" suffix, which is cut off here. Without
        // the suffix, find gives npos and substr keeps the whole name.
        Names names;
        for (engine::Node* node : list->Content->Children()) {
            std::string name(node->Name());
            names.push_back(name.substr(0, name.find(" (Copy)")));
        }
        return names;
    }

    testsupport::EngineHarness h;
    // Plain pointers into the scene owned by the harness; they are valid for as long as h is.
    engine::Node* canvas = nullptr;
    HudDropList* list = nullptr;
    PackageHudView* view = nullptr;
};

TEST_F(PackageHudViewTest, EnablingMakesAnEntryPerHeldPackageWithinItsRequirementsAndTheNoticesUpdateThem) {
    // Marks high as removed before the view is enabled, so that enabling passes it over although
    // the player still holds it.
    user->RemoveOtpDictionary.insert_or_assign("high", 1);
    testsupport::LogCapture log;
    view->GetNode()->SetActive(true);
    h.StepFrames(3);
    EXPECT_EQ(Entries(), Names{"Otp_low"}) << "high was removed, vip's food is not reached, gone has no row";
    EXPECT_EQ(view->PackageButton("low")->PackageId(), "low");
    size_t missing = 0;
    // The comparison yields 0 or 1, so this counts the log entries with the message.
    for (const auto& entry : log.Entries()) missing += entry.text.find("no one-time package gone") != std::string::npos;
    EXPECT_EQ(missing, 1u) << "one logged error for the id without a row";

    // The notice makes the entry although high is still marked as removed by this test; that mark
    // keeps a package out on enabling.
    ViewRespondListener::CreateOtpEvent.Invoke("high");
    h.StepFrames(3);
    EXPECT_EQ(Entries(), (Names{"Otp_high", "Otp_low"})) << "order 1 before order 5";
    ViewRespondListener::CreateOtpEvent.Invoke("high");  // again: the same entry
    h.StepFrames(3);
    EXPECT_EQ(Entries().size(), 2u);

    // Selling out and expiring are separate notices with the same effect: the entry leaves the
    // list, and for the sold-out package the view's own record is checked as well.
    ViewRespondListener::PackageSellOutEvent.Invoke("low");
    h.StepFrames(2);
    EXPECT_EQ(Entries(), Names{"Otp_high"});
    EXPECT_FALSE(view->HasPackage("low"));
    ViewRespondListener::PackageExpireEvent.Invoke("high");
    h.StepFrames(2);
    EXPECT_TRUE(Entries().empty());

    // Disabled, the notices make nothing.
    view->GetNode()->SetActive(false);
    // low is a package that got an entry while the view was enabled, so an empty list here comes
    // from the view being disabled and not from a requirement.
    ViewRespondListener::CreateOtpEvent.Invoke("low");
    h.StepFrames(3);
    EXPECT_TRUE(Entries().empty());
}

TEST_F(PackageHudViewTest, APackageSoldOutWhileItsEntryLoadsNeverAppears) {
    // Holds back every template under Otp/, so both packages are known to the view but not yet on
    // screen when the notice arrives.
    h.Hold("Otp/");
    view->GetNode()->SetActive(true);
    h.Step();
    // The view records a package as soon as its load starts, and the button follows when the load
    // ends. A removal in between has to reach the pending load as well as the record.
    EXPECT_TRUE(view->HasPackage("low"));
    EXPECT_EQ(view->PackageButton("low"), nullptr) << "still loading";
    ViewRespondListener::PackageSellOutEvent.Invoke("low");
    h.Unhold("Otp/");
    h.StepFrames(4);
    // high was waiting behind the same hold and does appear, which shows that the removal dropped
    // low's load alone.
    EXPECT_EQ(Entries(), Names{"Otp_high"});
    EXPECT_FALSE(view->HasPackage("low"));
}

TEST_F(PackageHudViewTest, LuckyBagsInTheirViewWindowGetAnEntryAfterEveryPackageUntilTheyExpire) {
    view->GetNode()->SetActive(true);
    h.StepFrames(3);
    // The packages' entries come from enabling the view; the bags are asked for by this notice,
    // which is raised a second time below to show that it adds no duplicate.
    ViewRespondListener::GetFuDaiInfoSuccessEvent.Invoke();
    h.StepFrames(3);
    ASSERT_NE(view->FuDaiButton("7"), nullptr);
    // Its window opens at 1010, ten seconds after the fixed time.
    EXPECT_FALSE(view->HasFuDai("8")) << "not in view yet";
    EXPECT_EQ(view->FuDaiButton("7")->BagId(), "7");
    EXPECT_EQ(Entries(), (Names{"Otp_high", "Otp_low", "Bag7"})) << "order 7 + 9999 after every package";
    ViewRespondListener::GetFuDaiInfoSuccessEvent.Invoke();
    h.StepFrames(3);
    EXPECT_EQ(Entries(), (Names{"Otp_high", "Otp_low", "Bag7"})) << "one entry per bag";
    FuDaiHudButton::FuDaiExpireEvent.Invoke("7");
    h.StepFrames(2);
    EXPECT_EQ(Entries(), (Names{"Otp_high", "Otp_low"}));
}

// A view that goes with its engine while still enabled takes its handlers off the static notices with it.
TEST_F(PackageHudViewTest, AViewGoneWithItsEngineWhileEnabledLeavesNoHandlerOnTheNotices) {
    // The four counts are added up, so the view's single handler on each notice shows as a
    // difference of 4. The fixture's own view stays disabled in this test and adds nothing.
    const size_t before =
        ViewRespondListener::CreateOtpEvent.Count() + ViewRespondListener::PackageExpireEvent.Count() +
        ViewRespondListener::GetFuDaiInfoSuccessEvent.Count() + FuDaiHudButton::FuDaiExpireEvent.Count();
    {
        testsupport::EngineHarness other;
        engine::Node* node = other.Engine().CreateScene("Other")->CreateRoot("Packages");
        // The node is active when the component is added, so the view is enabled straight away,
        // here without a drop list. Leaving the block destroys the engine with the view still
        // enabled.
        node->AddComponent<PackageHudView>();
        other.Step();
        EXPECT_EQ(ViewRespondListener::CreateOtpEvent.Count() + ViewRespondListener::PackageExpireEvent.Count() +
                      ViewRespondListener::GetFuDaiInfoSuccessEvent.Count() + FuDaiHudButton::FuDaiExpireEvent.Count(),
                  before + 4);
    }
    EXPECT_EQ(ViewRespondListener::CreateOtpEvent.Count() + ViewRespondListener::PackageExpireEvent.Count() +
                  ViewRespondListener::GetFuDaiInfoSuccessEvent.Count() + FuDaiHudButton::FuDaiExpireEvent.Count(),
              before);
    // Raised after the engine has gone: a handler left behind would be called on a destroyed view.
    ViewRespondListener::CreateOtpEvent.Invoke("low");
    FuDaiHudButton::FuDaiExpireEvent.Invoke("7");
}

}  // namespace

}  // namespace package_hud_view_test
