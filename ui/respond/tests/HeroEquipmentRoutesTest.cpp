// The response rows of heroes, equipment, summoning, the bag and buildings, dispatched by the response listener
// on the real command pipeline: the screens' events, the tips, the common mask, the reward pop-ups and the trigger
// events on the bus.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/I18N.h"
#include "foundation/MainThreadDelegateAction.h"
#include "foundation/messenger/NewMessenger.h"
#include "gamedata/rules/PlayerTriggerEvent.h"
#include "net/BagCommands.h"
#include "net/records/BuildingCollectData.h"
#include "net/records/CommonReceiveEnchantReceiveReturn.h"
#include "net/records/EquipmentWearRespond.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "player/BuildingData.h"
#include "player/EquipmentData.h"
#include "player/HeroData.h"
#include "player/records/QuestRecords.h"
#include "player/records/SummonRecords.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EquipmentParams.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/HeroEquipmentRoutes.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/respond/WarCoopBossRoutes.h"
#include "ui/respond/tests/RespondServerFixture.h"

namespace hero_equipment_routes_test {

namespace {

using respond_test::Json;
using respond_test::Kind;
using L = ViewRespondListener;
using Names = std::vector<std::string>;

// Tips, screen events and trigger events all append text to one shared trace, so a test can assert
// not only what was raised but in which order across the three channels. SetUp builds a small
// player state (one piece, two heroes, one building) that the expected strings depend on; changing
// an id or a number there changes the expectations in several tests.
class HeroEquipmentRoutesTest : public respond_test::RespondServerFixture {
protected:
    void SetUp() override {
        RespondServerFixture::SetUp();
        design.AddHeroBasics();
        design.AddEquipmentBasics();
        // The numbers come back in the get_hero traces: h_red shows up as element 3, star 3, while
        // h_blue, given 5 and 4, shows up as element 4, star 5. Keeping the two heroes different
        // lets a test tell which one a trigger was built from.
        design.Add("Hero", testsupport::PlayerDesignData::HeroRow("h_red", 3, "1", 3));
        design.Add("Hero", testsupport::PlayerDesignData::HeroRow("h_blue", 5, "1", 4));
        design.Add("Equipment", testsupport::PlayerDesignData::EquipmentRow("helm", 2, 3));
        design.Load();
        I18N::Dictionary()["ui_power_up"] = "up {0}";
        I18N::Dictionary()["ui_power_down"] = "down {0}";
        I18N::Dictionary()["ui_power_remained"] = "same";
        // The counterpart key ui_equipment_unlocked is left out on purpose of the lock test, which
        // expects the text of a missing key to come back as the key with a leading tilde.
        I18N::Dictionary()["ui_equipment_locked"] = "locked";

        // The player's pieces, heroes and buildings.
        user->Equipments.emplace();
        // Only e1 is held by the player. The wear test also names e2 and e3, which works because
        // that reaction needs just the ids in the reply, while the enhancement test needs the held
        // piece to find its part.
        auto helm = std::make_shared<EquipmentData>();
        helm->BaseId = "helm";
        (*user->Equipments)["e1"] = helm;
        user->HeroDictionary.emplace();
        // The dictionary key is the id of the owned hero and BaseId points at the design row, so
        // g1 leads to h_red and g2 to h_blue. Trained heroes are looked up by the first kind of
        // id, summoned ones by the second.
        for (auto [guid, baseId] : {std::pair{"g1", "h_red"}, std::pair{"g2", "h_blue"}}) {
            auto hero = std::make_shared<HeroData>();
            hero->BaseId = baseId;
            (*user->HeroDictionary)[guid] = hero;
        }
        user->Buildings.emplace();
        // The key "12" and the base id "3" differ so that a test can see which of them a trigger
        // carries: the upgrade test expects 3, the base id.
        auto farm = std::make_shared<BuildingData>();
        farm->BaseId = "3";
        farm->Level = 4;
        (*user->Buildings)["12"] = farm;

        // The subscription is stored in a member because it has to outlast SetUp and stay active
        // during the test body.
        tips = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool) { trace.push_back("tip " + text); });
        // The type is stored beside its token since removing a listener takes both. Trigger types
        // outside these three are not recorded, so an empty trace says nothing about them.
        for (std::string_view type :
             {TriggerEventType::GetHero, TriggerEventType::EquipmentEnhance, TriggerEventType::BuildingLevelUp})
            triggerTokens.emplace_back(
                std::string(type),
                NewMessenger::AddListener(
                    std::string(type), [this](const BaseTriggerEventItem& item) { trace.push_back(Describe(item)); }));

        RegisterHeroEquipmentRoutes();
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<L>();
    }
    void TearDown() override {
        // These listeners capture the fixture, and the messenger is static, so they have to be
        // gone before the fixture is destroyed or a later broadcast would call into a dead object.
        for (const auto& [type, token] : triggerTokens) NewMessenger::RemoveListener(type, token);
        NewMessenger::ResetStaticFields();
        // The routes, the listener's events and the dictionary are static and would otherwise
        // carry over into the next test of the same process, including entries a single test
        // added, such as error_77.
        RespondRoutes::Clear();
        L::ResetStaticFields();
        AnyDataChangeListener::ResetStaticFields();
        I18N::Dictionary().clear();
        RespondServerFixture::TearDown();
    }

    // Finds the concrete trigger by trying one dynamic_cast after another and turns it into a line
    // of text. Enums are printed as their numbers, so renumbering an enum value changes the
    // expected strings.
    static std::string Describe(const BaseTriggerEventItem& item) {
        if (const auto* hero = dynamic_cast<const GetHeroTriggerEventItem*>(&item))
            return "get_hero channel " + std::to_string(static_cast<int>(hero->GetHeroChannelEnum)) + " element " +
                   std::to_string(static_cast<int>(hero->ElementEnum)) + " realm " +
                   std::to_string(static_cast<int>(hero->RealmEnum)) + " star " + std::to_string(hero->Star);
        if (const auto* enhance = dynamic_cast<const EquipmentEnhanceTriggerEventItem*>(&item))
            return "equipment_enhance part " + std::to_string(static_cast<int>(enhance->EquipmentPartType)) +
                   (enhance->Result ? " success" : " failure");
        // BuildingId is optional; a missing one prints as "?" and makes the comparison fail with
        // readable text instead of throwing.
        if (const auto* building = dynamic_cast<const BuildingLevelUpTriggerEventItem*>(&item))
            return "building_level_up " + building->BuildingId.value_or("?") + " level " +
                   std::to_string(building->TargetLevel);
        return "other trigger";
    }

    // An automatic command whose local check hands over the change information, run to the end of its frame.
    void Automatic(const std::string& name, CommandChangeInfo info) {
        auto command = Wire(name, true);
        command->localInfo = std::move(info);
        command->Execute();
        // Reactions are posted rather than run inside the dispatch, so the frames have to be
        // stepped before the trace is complete.
        h.StepFrames(2);
    }
    // A sent command answered with the change information.
    void Replied(const std::string& name, CommandChangeInfo info) {
        auto command = Wire(name);
        command->replyInfo = std::move(info);
        Send(command);
    }
    // Counts the error lines since the last log.Clear(). Tests that never clear count over their
    // whole run, so they search for a fragment that only one of their cases can produce.
    size_t ErrorLines(const std::string& fragment) const {
        size_t n = 0;
        for (const auto& entry : log.Entries())
            if (entry.level == engine::LogLevel::Error && entry.text.find(fragment) != std::string::npos) ++n;
        return n;
    }

    // Built on the base fixture's h, which exists first because base classes are constructed
    // before members.
    testsupport::UiFixture ui{h};
    testsupport::PlayerDesignData design;
    testsupport::LogCapture log;
    Event<const std::string&, bool>::Subscription tips;
    std::vector<std::pair<std::string, EventToken>> triggerTokens;
    Names trace;
};

// The hero is fixed to g1 because the expected traces depend only on the piece ids and the power
// change.
std::shared_ptr<EquipmentWearRespond> Wear(std::vector<std::string> ids, int32_t power) {
    auto wear = std::make_shared<EquipmentWearRespond>();
    wear->EquipmentIds = std::move(ids);
    wear->HeroId = "g1";
    wear->PowerChange = power;
    return wear;
}

// The building is fixed to "12", the one in the player state, so the cases differ only in the
// collect type and its payload. The payload's type varies with the collect type: a string, a pair
// or a list of ids.
std::shared_ptr<BuildingCollectData> Collect(CollectType type, CommandChangeInfo data) {
    auto collect = std::make_shared<BuildingCollectData>();
    collect->CollectType = type;
    collect->BuildingId = "12";
    collect->CollectData = std::move(data);
    return collect;
}

}  // namespace

TEST_F(HeroEquipmentRoutesTest, WearingEquipmentTipsThePowerChangeThenNamesTheFirstPiece) {
    auto heard = L::EquipmentWearEvent.Subscribe([this](const std::string& id) { trace.push_back("worn " + id); });
    struct Case {
        std::shared_ptr<EquipmentWearRespond> wear;
        Names trace;
        bool logged;
    };
    // The sign of the power change picks the text and the number is shown without it: 0 gives
    // "same", -250 gives "down 250" and 1 gives "up 1". With two pieces worn, the event still
    // fires once, for e1.
    const Case cases[] = {
        {Wear({"e1", "e2"}, 0), {"tip same", "worn e1"}, false},
        {Wear({"e2"}, -250), {"tip down 250", "worn e2"}, false},
        {Wear({"e3"}, 1), {"tip up 1", "worn e3"}, false},
        // Nothing to name: the tip alone, and the missing ids are logged.
        {Wear({}, 40), {"tip up 40"}, true},
    };
    // The cases have no name, so the index goes into the failure message.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        trace.clear();
        // Clearing per case keeps the error line of one case from being counted in another.
        log.Clear();
        Automatic("hero_equip", c.wear);
        EXPECT_EQ(trace, c.trace);
        EXPECT_EQ(ErrorLines("EquipmentWear") == 1, c.logged);
    }
}

TEST_F(HeroEquipmentRoutesTest, TheEquipmentLockTipsOnlyForABooleanAndAlwaysRaisesItsEvent) {
    auto heard = L::EquipmentLockEvent.Subscribe([this] { trace.push_back("lock event"); });
    Automatic("equipment_lock", std::make_shared<bool>(true));
    Automatic("equipment_lock", std::make_shared<bool>(false));
    // Neither missing information nor the string "true" counts as a boolean, so both skip the tip
    // and raise the bare event. That accounts for the two lone lock events at the end of the
    // expected trace.
    Automatic("equipment_lock", {});
    Automatic("equipment_lock", std::make_shared<std::string>("true"));
    EXPECT_EQ(trace, (Names{"tip locked", "lock event", "tip ~ui_equipment_unlocked", "lock event", "lock event",
                            "lock event"}));
}

TEST_F(HeroEquipmentRoutesTest, AnEnhancementReplyRaisesItsEventThenBroadcastsThePartAndTheOutcome) {
    auto heard = L::EquipmentEnhanceEvent.Subscribe(
        [this](const std::shared_ptr<EnhanceCommandReturn>& r) { trace.push_back("enhance event " + r->EquipmentId); });
    auto local = L::EquipmentEnhanceLocalEvent.Subscribe([this] { trace.push_back("enhance local"); });
    auto enhance = [](std::string id, bool success) {
        auto r = std::make_shared<EnhanceCommandReturn>();
        r->EquipmentId = std::move(id);
        r->IsSuccess = success;
        return r;
    };
    struct Case {
        std::shared_ptr<EnhanceCommandReturn> reply;
        Names trace;
        bool logged;
    };
    // The trigger carries the part, which is not in the reply: it is found through the held piece
    // e1 and its helm row, giving part 2. A failed enhancement is broadcast as well, with its
    // outcome.
    const Case cases[] = {
        {enhance("e1", true), {"enhance event e1", "equipment_enhance part 2 success"}, false},
        {enhance("e1", false), {"enhance event e1", "equipment_enhance part 2 failure"}, false},
        // A piece the mirror no longer holds: the screen still hears the reply; no trigger.
        {enhance("gone", true), {"enhance event gone"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply->EquipmentId);
        trace.clear();
        log.Clear();
        auto command = Wire("equipment_enhance");
        // The local information is what makes the local event fire before the reply arrives; its
        // value is not checked. Each expected trace therefore starts with "enhance local".
        command->localInfo = std::make_shared<int32_t>(1);
        command->replyInfo = c.reply;
        Send(command);
        Names expected = {"enhance local"};
        expected.insert(expected.end(), c.trace.begin(), c.trace.end());
        EXPECT_EQ(trace, expected);
        EXPECT_EQ(ErrorLines("is not in the player state") == 1, c.logged);
    }
    // With both the local and the reply information left unset, the same command must leave the
    // trace empty.
    trace.clear();
    Send(Wire("equipment_enhance"));
    EXPECT_EQ(trace, Names{}) << "neither kind reacts without change information";
}

TEST_F(HeroEquipmentRoutesTest, ASummonRaisesItsEventThenOneGetHeroOfChannelSummonPerNewHeroInOrder) {
    auto heard = L::SummonReturnEvent.Subscribe([this](const std::shared_ptr<SummonDataReturn>& r) {
        trace.push_back("summon event " + std::to_string(r->HeroDic ? r->HeroDic->size() : 0));
    });
    auto summon = std::make_shared<SummonDataReturn>();
    summon->HeroDic.emplace();
    // The values are base ids, not ids of owned heroes. Indexes 2, 5 and 8 are h_blue and the
    // other seven h_red, a pattern that would expose a changed order. The keys n0 to n9 have one
    // digit each, so sorting them as text gives the same order as inserting them.
    for (int i = 0; i < 10; ++i) (*summon->HeroDic)["n" + std::to_string(i)] = i % 3 == 2 ? "h_blue" : "h_red";
    Replied("summon", summon);
    Names expected = {"summon event 10"};
    for (int i = 0; i < 10; ++i)
        expected.push_back(i % 3 == 2 ? "get_hero channel 2 element 4 realm 2 star 5"
                                      : "get_hero channel 2 element 3 realm 2 star 3");
    EXPECT_EQ(trace, expected);

    // A base id without a hero record is skipped and logged; the others still count.
    trace.clear();
    // The event still reports both entries, since it passes on the reply as received; the unknown
    // id is dropped only when the triggers are built, leaving one of the two.
    auto odd = std::make_shared<SummonDataReturn>();
    odd->HeroDic = Dict<std::string>{{"n1", "h_unknown"}, {"n2", "h_red"}};
    Replied("summon", odd);
    EXPECT_EQ(trace, (Names{"summon event 2", "get_hero channel 2 element 3 realm 2 star 3"}));
    EXPECT_EQ(ErrorLines("h_unknown"), 1u);
}

TEST_F(HeroEquipmentRoutesTest, OnlyACollectionOfTrainedHeroesBroadcastsGetHeroOfChannelTrain) {
    using Ids = std::vector<std::string>;
    struct Case {
        const char* what;
        std::shared_ptr<BuildingCollectData> collect;
        Names trace;
    };
    // The first six cases carry the kind of payload that goes with their collect type and must
    // broadcast nothing. For trained heroes the triggers follow the order of the ids in the reply:
    // g2 comes first, so element 4 precedes element 3.
    const Case cases[] = {
        {"food", Collect(CollectType::CollectFood, std::make_shared<std::string>("30")), {}},
        {"iron", Collect(CollectType::CollectIron, std::make_shared<std::string>("30")), {}},
        {"food and iron", Collect(CollectType::CollectFoodAndIron, std::make_shared<std::string>("60")), {}},
        {"a hero plan",
         Collect(CollectType::CollectResearchHero, std::make_shared<std::pair<std::string, int32_t>>("p", 1)),
         {}},
        {"an item plan",
         Collect(CollectType::CollectResearchItem, std::make_shared<std::pair<std::string, int32_t>>("p", 1)),
         {}},
        {"crafted items",
         Collect(CollectType::CollectCraftItem, std::make_shared<std::pair<std::string, int32_t>>("i", 3)),
         {}},
        {"two trained heroes",
         Collect(CollectType::CollectTrainHero, std::make_shared<Ids>(Ids{"g2", "g1"})),
         {"get_hero channel 0 element 4 realm 2 star 5", "get_hero channel 0 element 3 realm 2 star 3"}},
        // A trained id the mirror lacks is skipped and logged.
        {"an unknown trained hero",
         Collect(CollectType::CollectTrainHero, std::make_shared<Ids>(Ids{"g9", "g1"})),
         {"get_hero channel 0 element 3 realm 2 star 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        trace.clear();
        Replied("collect_building", c.collect);
        EXPECT_EQ(trace, c.trace);
    }
    // The log is not cleared between the cases, so this also shows that no other case logged g9.
    EXPECT_EQ(ErrorLines("\"g9\""), 1u);
}

TEST_F(HeroEquipmentRoutesTest, AFinishedUpgradeBroadcastsTheBuildingsNewLevelAndOtherWorkNothing) {
    using Finished = std::pair<std::string, bool>;
    // The second value of the pair tells an upgrade (true) from other work (false). The same
    // building is used for both, so the flag alone decides whether a trigger goes out.
    Automatic("building_work_complete", std::make_shared<Finished>("12", false));
    EXPECT_EQ(trace, Names{}) << "a finished production";
    Automatic("building_work_complete", std::make_shared<Finished>("12", true));
    // The level is the one the player state holds, 4, taken as it is and not raised by one for the
    // upgrade.
    EXPECT_EQ(trace, Names{"building_level_up 3 level 4"});
    trace.clear();
    Automatic("building_work_complete", std::make_shared<Finished>("40", true));
    EXPECT_EQ(trace, Names{});
    EXPECT_EQ(ErrorLines("\"40\""), 1u) << "a building not in the mirror";
}

TEST_F(HeroEquipmentRoutesTest, TheDecomposeReplyHidesTheMaskInsideTheDispatchAndRaisesItsEventAfterTheFrame) {
    engine::Node* mask = ui.Layer(UiLayerEnum::Base)->Parent()->Find("CommonMask");
    ASSERT_TRUE(mask);
    // The manager gets its mask through this template, so the test attaches the image to the
    // scene's own CommonMask node and can then read the node's active state directly.
    ui.Manager().CommonMaskTemplate = mask->AddComponent<engine::Image>();
    auto heard = L::HeroBreakDownEvent.Subscribe([&](const std::shared_ptr<Yield>&) {
        trace.push_back(std::string("break down, mask ") + (mask->ActiveSelf() ? "shown" : "hidden"));
    });
    // Shown explicitly beforehand, so that finding it hidden later proves the reply hid it.
    mask->SetActive(true);
    auto command = Wire("hero_decompose");
    auto yield = std::make_shared<Yield>();
    // Heard right after the listener's dispatch of the reply, before the posted reaction.
    auto after =
        AbstractCommand::ExecuteSuccessEvent.Subscribe([&](AbstractCommand& c, Kind kind, const CommandChangeInfo&) {
            // The success event is raised for other commands and other kinds too; the filter keeps
            // just the reply of this command, giving exactly one line to compare.
            if (c.Name() == "hero_decompose" && kind == Kind::Response)
                trace.push_back(std::string("reply, mask ") + (mask->ActiveSelf() ? "shown" : "hidden"));
        });
    command->replyInfo = yield;
    Send(command);
    // The order is the point: the mask is already hidden when the dispatch returns, while the
    // screen event comes later from the posted reaction.
    EXPECT_EQ(trace, (Names{"reply, mask hidden", "break down, mask hidden"}));
}

TEST_F(HeroEquipmentRoutesTest, TheSummonAndSummonBoxFailuresGoToTheirScreensAndTheExchangeCreationIsSilent) {
    I18N::Dictionary()["error_77"] = "box refused";
    auto summonFail = L::SummonFailEvent.Subscribe([this] { trace.push_back("summon failed"); });
    auto boxFail = L::UseAmBoxFailEvent.Subscribe([this](const std::string& text) { trace.push_back("box " + text); });
    // A player who has already entered the game is the state in which the failures are tried; the
    // check on the received commands at the end shows that they cause no further request.
    AnyDataChangeListener::EnterGameBefore = true;
    auto refused = Wire("summon");
    // The non-zero result code refuses the command locally, so it never reaches the server and
    // "summon" is absent from the received names below. The summon screen is told all the same.
    refused->resultCode = 5;
    refused->Execute();
    // Status 77 is turned into text through the dictionary key error_77, which is how "box
    // refused" reaches the screen event.
    server.Reply("open_summon_loot", Json{{"status", 77}});
    Send(Wire("open_summon_loot"));
    // A tip for this failure would land in the trace through the fixture's subscription, so the
    // two-line trace below proves that nothing was shown.
    server.Reply("create_exchange_equipment_up", Json{{"status", 78}});
    Send(Wire("create_exchange_equipment_up"));
    h.StepFrames(2);
    EXPECT_EQ(trace, (Names{"summon failed", "box box refused"}));
    EXPECT_EQ(Received(), (Names{"open_summon_loot", "create_exchange_equipment_up"})) << "no re-login";
}

TEST_F(HeroEquipmentRoutesTest, UnlockedEnchantLinesOpenTheirPopUpWithTheRewardAndTheEnchantment) {
    // The view can only open if a template with its name is registered; the parameter it was
    // opened with is read from that screen afterwards.
    ui.AddScreenTemplate(std::string(HeroEquipmentRoutes::EnchantReceiveViewName));
    engine::Node* mask = ui.Layer(UiLayerEnum::Base)->Parent()->Find("CommonMask");
    ASSERT_TRUE(mask);
    ui.Manager().CommonMaskTemplate = mask->AddComponent<engine::Image>();
    auto heard = L::EquipmentEnhanceSuccessEvent.Subscribe([this] { trace.push_back("enchants unlocked"); });

    Replied("equipment_unlock_enchants", std::make_shared<Yield>());
    EXPECT_EQ(trace, Names{}) << "a reply of another type";

    mask->SetActive(true);
    auto received = std::make_shared<CommonReceiveEnchantReceiveReturn>();
    received->Yield = std::make_shared<Yield>();
    received->Enchant = EquipmentBuffData("b_def", 7);
    Replied("equipment_unlock_enchants", received);
    h.StepFrames(2);
    EXPECT_EQ(trace, Names{"enchants unlocked"});
    EXPECT_FALSE(mask->ActiveSelf());
    testsupport::TestScreen* screen = ui.Screen(std::string(HeroEquipmentRoutes::EnchantReceiveViewName));
    ASSERT_TRUE(screen);
    auto param = UiViewParam::ParamAs<CommonReceiveEnchantReceiveReturnParam>(screen->LastParam);
    ASSERT_TRUE(param);
    // The reward is compared by pointer, so the pop-up must receive the very object of the reply;
    // the enchantment is compared by value.
    EXPECT_EQ(param->Yield, received->Yield);
    EXPECT_EQ(param->Enchant, EquipmentBuffData("b_def", 7));
}

TEST_F(HeroEquipmentRoutesTest, RepliesOfAnotherTypeRaiseNothingExceptTheLevelUpWhichRaisesWithNothing) {
    // Builds a handler that accepts whatever arguments an event passes and ignores them, so one
    // helper fits events with different signatures. Only string literals should go in, because the
    // pointer is stored without copying the text.
    auto note = [this](const char* what) { return [this, what](auto&&...) { trace.push_back(what); }; };
    // The level-up is the exception among these rows: a payload of another type still raises the
    // event, with a null record, so subscribers have to cope with null.
    auto operate = L::HeroOperateEvent.Subscribe([this](const std::shared_ptr<HeroLevelUpOrAscendParam>& p) {
        trace.push_back(p ? "operate with a record" : "operate with nothing");
    });
    auto s1 = L::ActivateHeroSuccessEvent.Subscribe(note("activated"));
    auto s2 = L::ClaimHandBookMissionSuccessEvent.Subscribe(note("handbook"));
    auto s3 = L::EvolveSpHeroSuccessEvent.Subscribe(note("evolved"));
    auto s4 = L::SwitchSpHeroSuccessEvent.Subscribe([this](const std::pair<std::string, std::string>& ids) {
        trace.push_back("switch " + ids.first + ">" + ids.second);
    });
    auto s5 = L::EquipmentEvolveEvent.Subscribe(note("equipment evolved"));
    auto s6 = L::BagItemUsedSuccessEvent.Subscribe(
        [this](const std::shared_ptr<Yield>& y) { trace.push_back(y ? "used with a yield" : "used with nothing"); });
    auto s7 = L::BagItemLuckyLootSuccess.Subscribe(note("lucky loot"));
    auto s8 = L::HeroBreakDownEvent.Subscribe(note("broken down"));
    auto s9 = L::EquipmentDecomposeSuccess.Subscribe(note("decomposed"));

    auto text = std::make_shared<std::string>("x");
    // Starts without its YieldResult, which makes the evolve case in the table raise nothing. The
    // table shares this object, so the reward must not be set until the loop is done.
    auto evolve = std::make_shared<SpEvolveData>();
    evolve->HideId = "old";
    evolve->ShowId = "new";
    struct Case {
        const char* name;
        CommandChangeInfo info;
        Names trace;
    };
    // The string stands for a payload of the wrong type, and several commands are then repeated
    // with the right one. The conditional loot raises two events in a fixed order: first the bag's
    // own event, here with a null yield, then the lucky loot one.
    const Case cases[] = {
        {"hero_level_up", text, {"operate with nothing"}},
        {"activate_hero", text, {}},
        {"activate_hero", std::make_shared<Yield>(), {"activated"}},
        {"claim_handbook_mission", text, {}},
        {"evolve_sp_hero", evolve, {}},  // without its reward
        {"switch_sp_hero", text, {}},
        {"switch_sp_hero", std::make_shared<std::pair<std::string, std::string>>("a", "b"), {"switch a>b"}},
        {"equipment_evolve", text, {}},
        {"use_item", text, {}},
        {"use_item", std::make_shared<Yield>(), {"used with a yield"}},
        {"open_conditional_loot", text, {}},
        {"open_conditional_loot", std::make_shared<LuckyLootReturn>(), {"used with nothing", "lucky loot"}},
        {"hero_decompose", text, {}},
        {"equipment_destroy", std::make_shared<Yield>(), {}},  // a yield that is not a YieldResult
        {"equipment_destroy", std::make_shared<YieldResult>(), {"decomposed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        Replied(c.name, c.info);
        EXPECT_EQ(trace, c.trace);
    }
    trace.clear();
    // With the reward present the same record raises both events, and the switch reports HideId
    // before ShowId, hence "old>new".
    evolve->YieldResult = std::make_shared<YieldResult>();
    Replied("evolve_sp_hero", evolve);
    EXPECT_EQ(trace, (Names{"evolved", "switch old>new"}));
}

TEST_F(HeroEquipmentRoutesTest, TheRewardRowsShowTheirRewardsInTheReceivePopUp) {
    const std::string popup = "CommonReceivePopupView";
    ui.AddScreenTemplate(popup);
    RegisterWarCoopBossRoutes();  // and the world boss's damage reward
    auto yield = std::make_shared<Yield>("itemA", 3);
    // A YieldResult is also a Yield, which lets the table hold both in one column. Rows that
    // require a YieldResult are tried with the plain yield too and must then open nothing.
    auto result = std::make_shared<YieldResult>(*yield);
    auto evolve = std::make_shared<SpEvolveData>();
    evolve->YieldResult = result;
    struct Case {
        const char* name;
        CommandChangeInfo info;
        // Compared by pointer, so the pop-up has to show the reply's own object and not an equal
        // copy.
        std::shared_ptr<Yield> shown;  // null: nothing opens
    };
    const Case cases[] = {
        {"hero_decompose", yield, yield},
        {"claim_handbook_mission", yield, yield},
        {"evolve_sp_hero", evolve, result},
        {"equipment_destroy", result, result},
        {"exchange_equipment_up", yield, yield},
        {"open_summon_loot", result, result},
        {"open_summon_loot", yield, nullptr},  // a yield that is not a YieldResult
        {"activate_hero", yield, nullptr},     // no reward list
        {"use_item", yield, nullptr},
        {"kingdom_boss_total_damage_reward", yield, yield},
        {"kingdom_boss_total_damage_reward", std::make_shared<std::string>("x"), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Replied(c.name, c.info);
        h.StepFrames(2);
        testsupport::TestScreen* screen = ui.Screen(popup);
        const bool open = ui.Manager().CheckUiExistInStack(popup);
        ASSERT_EQ(open, c.shown != nullptr);
        if (!open) continue;
        // any_cast matches the stored type exactly and does not convert from derived to base. Even
        // a YieldResult must therefore be handed to the screen as a shared_ptr to Yield, or this
        // yields null.
        const auto* shown = std::any_cast<std::shared_ptr<Yield>>(&screen->LastParam);
        ASSERT_TRUE(shown);
        EXPECT_EQ(*shown, c.shown);
        // The pop-up is closed and the frames stepped before the next case; left open, it would
        // make a following case that expects no pop-up fail.
        ui.Manager().CloseUi(popup);
        h.StepFrames(2);
        ASSERT_FALSE(ui.Manager().CheckUiExistInStack(popup));
    }
}

}  // namespace hero_equipment_routes_test
