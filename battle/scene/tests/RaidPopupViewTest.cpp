// The raid set-up tapped and held as a person would: the costs of the chosen count of the stage's mode, the
// count buttons by what energy and tickets cover, the raid sent to the server, and what short energy or short
// tickets open instead.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/scene/tests/BattlePopupsFixture.h"
#include "testsupport/LogCapture.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/params/MallViewIps.h"
#include "ui/params/WharfViewIps.h"

namespace raid_popup_view_test {

namespace {

using Json = nlohmann::ordered_json;
using RaidPopupViewTest = popuptest::BattlePopupsFixture;

constexpr const char* kScreen = RaidPopupView::Name;
constexpr int32_t kNormal = 1;  // 6 world energy and 2 tickets per raid
// A cost is drawn in green when what the player holds covers it and in red when it does not.
const engine::Color kRed{1, 0, 0, 1};
const engine::Color kGreen{0, 1, 0, 1};

// Every figure on the panel is compared at once, in the order count, tickets held, tickets needed,
// energy needed, energy tip, so a change in one that should have stayed the same also fails the
// check.
struct Shown {
    std::string times, ticketsHeld, ticketsNeeded, energyNeeded;
    bool tip;
    friend bool operator==(const Shown&, const Shown&) = default;
};
Shown ShownBy(const RaidPopupView& view) {
    return {view.RaidTimesText->text, view.RaidItemNumberText->text, view.RaidUsedItemNumberText->text,
            view.RaidUsedEnergyNumberText->text, view.NotEnoughEnergyTip->ActiveSelf()};
}

TEST_F(RaidPopupViewTest, TheAddButtonStopsWhereEnergyOrTicketsEndAndTheTipOnlyForEnergy) {
    // 20 energy and 5 tickets: 2 raids are covered; a third has the energy (18) but not the tickets (6).
    Hold(20, 100, Json{{"1073", 5}});
    // What the player holds is set before the screen opens, because the tip is already decided at
    // the opening.
    RaidPopupView* view = Open<RaidPopupView>(kScreen, kNormal);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(ShownBy(*view), (Shown{"1", "5", "2", "6", false}));
    Tap(kScreen, "Add");
    EXPECT_EQ(ShownBy(*view), (Shown{"2", "5", "4", "12", false}));
    // A third raid would need 6 tickets and only 5 are held, so the count stays at 2 on the next
    // tap.
    EXPECT_FALSE(view->CanAdd());
    Tap(kScreen, "Add");
    EXPECT_EQ(ShownBy(*view), (Shown{"2", "5", "4", "12", false})) << "tickets stop the add button, no energy tip";
    EXPECT_EQ(view->RaidUsedEnergyNumberText->color, kGreen);
    EXPECT_EQ(view->RaidUsedItemNumberText->color, kGreen);

    // 10 energy and 9 tickets: one raid, and the energy tip for a second.
    Hold(10, 100, Json{{"1073", 9}});
    view->CloseMethod();
    h.StepFrames(2);
    // The count starts again at 1 in a new opening; the 2 chosen before is not kept.
    view = Open<RaidPopupView>(kScreen, kNormal);
    ASSERT_NE(view, nullptr);
    // One raid is covered, yet the tip already shows, because it looks at the next step: a second
    // raid needs 12 energy and 10 are held.
    EXPECT_EQ(ShownBy(*view), (Shown{"1", "9", "2", "6", true}));
    // The energy drops below one raid: the change event recolours at once.
    user->WorldEnergy = 4;
    // Writing the field tells nobody, so the event is raised by hand. One raid costs 6 and 4 are
    // left, so the energy turns red, while 9 tickets still cover 2.
    UserData::WorldEnergyChangeEvent.Invoke();
    EXPECT_EQ(view->RaidUsedEnergyNumberText->color, kRed);
    EXPECT_EQ(view->RaidUsedItemNumberText->color, kGreen);
}

TEST_F(RaidPopupViewTest, HoldingAddStepsOncePerRepeatAndOnceOnReleaseAndReduceStopsAtOne) {
    // 100 energy covers 16 raids and 40 tickets cover 20, so neither limit cuts the hold short.
    Hold(100, 100, Json{{"1073", 40}});
    RaidPopupView* view = Open<RaidPopupView>(kScreen, kNormal);
    ASSERT_NE(view, nullptr);
    h.Press(Path(kScreen, "Add"));
    h.Step();
    EXPECT_EQ(view->RaidTimes(), 1) << "no step on the press itself";
    // Each 0.12 seconds of holding lets exactly one repeat through: 1 to 2 here, then 2 to 3.
    h.StepSeconds(0.12);
    EXPECT_EQ(view->RaidTimes(), 2);
    h.StepSeconds(0.12);
    EXPECT_EQ(view->RaidTimes(), 3);
    h.Release(Path(kScreen, "Add"));
    h.Step();
    EXPECT_EQ(view->RaidTimes(), 4) << "one more on release";
    EXPECT_EQ(view->RaidTimesText->text, "4");
    // The sound goes with the step and not with the press: two repeats and the release make three.
    EXPECT_EQ(sounds, std::vector<std::string>(3, "CostButtonClick"));

    std::vector<int32_t> counts;
    for (int i = 0; i < 4; ++i) {
        Tap(kScreen, "Reduce");  // a tap is a release: one step
        counts.push_back(view->RaidTimes());
    }
    // The count goes down from 4 and stays at 1 on the fourth tap, as a raid of zero times cannot
    // be chosen.
    EXPECT_EQ(counts, (std::vector<int32_t>{3, 2, 1, 1}));
    EXPECT_FALSE(view->CanReduce());
    EXPECT_TRUE(view->RedueceButton->GetNode()->ActiveSelf()) << "shown once, never hidden again";
}

TEST_F(RaidPopupViewTest, EnoughTicketsAndEnergyRaidTheStageInItsModeAndClose) {
    Hold(40, 100, Json{{"1073", 5}});
    ASSERT_NE(Open<RaidPopupView>(kScreen, kNormal), nullptr);
    Tap(kScreen, "Add");
    // The tap is followed by two frames only, so the next checks see the screen closed and the
    // mask up before the server's answer is waited for.
    h.Tap(Path(kScreen, "Raid"));
    h.StepFrames(2);
    EXPECT_FALSE(IsOpen(kScreen));
    EXPECT_TRUE(MaskShown());
    EXPECT_EQ(sliderFlags, std::vector<bool>{false});
    UntilAnswered(1);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].name, "raid");
    EXPECT_EQ(Sent()[0].parameters["stage_id"], "s1");
    // The mode travels as a name and not as the number the screen was opened with: 1 is sent as
    // "normal".
    EXPECT_EQ(Sent()[0].parameters["stage_mode"], "normal");
    EXPECT_EQ(Sent()[0].parameters["times"], 2);
}

TEST_F(RaidPopupViewTest, AHistoryBookStageRaidsTheBooksSelectionCountedFromOne) {
    editorMode = EditTeamPageModeEnum::HistoryTeam;
    // The map points somewhere else on purpose, so finding s1 below proves that the book's
    // selection was used.
    mapSelection = SeasonProvinceStageInfo{9, 9, 9};
    // The book counts provinces and stages from zero, unlike the map's selection, so they are
    // raised by one before the stage is looked up.
    historySelection = SeasonProvinceStageInfo{1, 0, 0};
    Hold(40, 100, Json{{"1073", 5}});
    RaidPopupView* view = Open<RaidPopupView>(kScreen, 0);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->Stage(), nullptr);
    EXPECT_EQ(view->Stage()->Id, "s1");
    EXPECT_EQ(ShownBy(*view), (Shown{"1", "5", "1", "3", false})) << "the easy mode's costs";
    Tap(kScreen, "Raid");
    UntilAnswered(1);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].parameters["stage_mode"], "easy");
}

TEST_F(RaidPopupViewTest, ShortEnergyOffersTheEnergyItemOrTheStoreAndShortTicketsThePassDialogues) {
    // One row is one press of the raid button: what is held, what opens in answer, and whether the
    // raid screen is still there behind it.
    struct Case {
        const char* what;
        int32_t energy;
        Json items;
        int64_t passEnd;  // 0: no pass
        const char* opened;
        bool raidStaysOpen;
        // The dialogue's texts and its first button's follow-up screen, for a dialogue.
        std::vector<std::string> texts;
        // Empty means that the dialogue has no second button, as with the running pass, where
        // there is nothing to go and buy.
        std::optional<std::string> button1;
        bool closeButton;
        const char* followUp;
    };
    // One raid costs 6 energy and 2 tickets, so 5 energy or 1 ticket is just short. Each row is
    // short of one of the two only, which makes clear which shortage opened the screen.
    const Case cases[] = {
        {"energy short, holding 1072",
         5,
         Json{{"1073", 5}, {"1072", 1}},
         0,
         "UseEnergyGoodsView",
         true,
         {},
         std::nullopt,
         false,
         nullptr},
        {"energy short, no 1072",
         5,
         Json{{"1073", 5}},
         0,
         "CommonDialogue",
         true,
         {"ui_loot_energy_not_enough", "ui_out_of_world_energy_info", "ui_use_refill"},
         "ui_cancel",
         true,
         "MallView"},
        {"tickets short, no pass",
         40,
         Json{{"1073", 1}},
         0,
         "CommonDialogue",
         true,
         {"error_popup_title", "out_of_loot_ticket_info_1", "ui_go"},
         "ui_cancel",
         true,
         "WharfView"},
        {"tickets short, a running pass",
         40,
         Json{{"1073", 1}},
         5000,
         "CommonDialogue",
         false,
         {"error_popup_title", "out_of_loot_ticket_info_0", "common_dialogue_button"},
         std::nullopt,
         false,
         nullptr},
        {"tickets short, an ended pass",
         40,
         Json{{"1073", 1}},
         999,
         "CommonDialogue",
         true,
         {"error_popup_title", "out_of_loot_ticket_info_1", "ui_go"},
         "ui_cancel",
         true,
         "WharfView"},
    };
    for (const Case& c : cases) {
        Hold(c.energy, 100, c.items);
        if (c.passEnd) {
            auto pass = std::make_shared<PassData>();
            // 5000 is still running and 999 is just over, and an ended pass leads to the same
            // dialogue as having none.
            pass->EndTime = c.passEnd;  // the clock is at 1000
            user->Passes.emplace()["vip"] = pass;
        }
        ASSERT_NE(Open<RaidPopupView>(kScreen, kNormal), nullptr) << c.what;
        Tap(kScreen, "Raid");
        // The wait also ends when its limit is reached, so whether the screen opened is checked
        // separately afterwards.
        h.RunUntil([&] { return IsOpen(c.opened); }, 30);
        EXPECT_TRUE(IsOpen(c.opened)) << c.what;
        EXPECT_EQ(IsOpen(kScreen), c.raidStaysOpen) << c.what;
        // A row without texts expects the offer of the energy item in place of a dialogue.
        if (c.texts.empty()) {
            EXPECT_FALSE(IsOpen("CommonDialogue")) << c.what;
            engine::Node* offer = ui.Layer(UiLayerEnum::Popup)->Find(c.opened);
            ASSERT_NE(offer, nullptr) << c.what;
            EXPECT_EQ(offer->GetComponent<UseEnergyGoods>()->ItemId(), "1072") << c.what;
        } else {
            // std::any returns only the exact type that was stored, the pointer to the base
            // record, so the dialogue's own type has to be reached by a second cast.
            auto dialogue = std::dynamic_pointer_cast<CommonDialogueViewParam>(
                std::any_cast<std::shared_ptr<UiViewParam>>(ui.Screen("CommonDialogue")->LastParam));
            ASSERT_NE(dialogue, nullptr) << c.what;
            std::vector<std::string> texts;
            for (const std::string& key : c.texts) texts.push_back(I18N::GetString(key));
            EXPECT_EQ((std::vector<std::string>{dialogue->Title, dialogue->Contents, dialogue->Button0Contents}), texts)
                << c.what;
            EXPECT_EQ(dialogue->Button1Contents, c.button1 ? std::optional(I18N::GetString(*c.button1)) : std::nullopt)
                << c.what;
            EXPECT_EQ(dialogue->ShowCloseBtn, c.closeButton) << c.what;
            if (c.followUp) {
                ASSERT_TRUE(dialogue->Button0CallBack) << c.what;
                // The callback is called directly, without a tap on the dialogue, so the dialogue
                // itself is not closed by it.
                dialogue->Button0CallBack();
                h.RunUntil([&] { return IsOpen(c.followUp); }, 30);
                EXPECT_TRUE(IsOpen(c.followUp)) << c.what;
                EXPECT_FALSE(IsOpen(kScreen)) << c.what << ": the follow-up closes the raid";
                auto param = std::any_cast<std::shared_ptr<UiViewParam>>(ui.Screen(c.followUp)->LastParam);
                // The energy dialogue leads to the store's package page and the ticket dialogues
                // to the pass page; any other record fails the row.
                if (auto mall = std::dynamic_pointer_cast<MallViewIps>(param))
                    EXPECT_EQ(mall->MallPage, MallPage::CyclePackage) << c.what;
                else if (auto wharf = std::dynamic_pointer_cast<WharfViewIps>(param))
                    EXPECT_EQ(wharf->WharfItemType, WharfItemType::Pass) << c.what;
                else
                    ADD_FAILURE() << c.what << ": no store or welfare record";
                // The follow-up screen is removed, because the next row waits for a screen by name
                // and would otherwise find this one.
                ui.Manager().ClearUi(UiLayerEnum::Normal);
            }
        }
        ui.Manager().ClearUi(UiLayerEnum::Popup);
        h.StepFrames(2);
    }
    // Checked once after the loop, this covers all rows, including the follow-up buttons.
    EXPECT_TRUE(Sent().empty()) << "nothing is raided";
}

// A stage position without a stage record: logged, and neither the count buttons nor the raid button act.
TEST_F(RaidPopupViewTest, APositionWithoutAStageRecordKeepsTheRaidButtonFromActing) {
    // The capture starts before the opening, since the error is logged while the screen takes its
    // parameter.
    testsupport::LogCapture log;
    mapSelection = SeasonProvinceStageInfo{1, 1, 2};
    Hold(40, 100, Json{{"1073", 5}});
    RaidPopupView* view = Open<RaidPopupView>(kScreen, kNormal);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Stage(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no stage at season 1, province 1, stage 2"));
    Tap(kScreen, "Add");
    // With 40 energy and 5 tickets a second raid would be affordable, so the missing stage is what
    // holds the count at 1.
    EXPECT_EQ(view->RaidTimes(), 1);
    Tap(kScreen, "Raid");
    h.StepFrames(5);
    EXPECT_TRUE(IsOpen(kScreen));
    EXPECT_FALSE(IsOpen("CommonDialogue"));
    EXPECT_FALSE(MaskShown());
    EXPECT_TRUE(Sent().empty());

    // A parameter that is not an integer keeps the state.
    view->SetData(std::string("1"));
    EXPECT_EQ(view->Stage(), nullptr);
}

// The stage has costs for its two modes only: a third mode logs and acts on nothing, rather than sweeping free.
TEST_F(RaidPopupViewTest, AModeWithoutCostsOfTheStageKeepsTheButtonsFromActing) {
    testsupport::LogCapture log;
    Hold(40, 100, Json{{"1073", 5}});
    RaidPopupView* view = Open<RaidPopupView>(kScreen, 2);
    ASSERT_NE(view, nullptr);
    // Unlike the case above, the stage is found here and only its costs for the mode are missing,
    // so the buttons have to check for both.
    ASSERT_NE(view->Stage(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "s1 has no costs at the mode 2"));
    Tap(kScreen, "Add");
    EXPECT_EQ(view->RaidTimes(), 1);
    Tap(kScreen, "Raid");
    h.StepFrames(5);
    EXPECT_TRUE(IsOpen(kScreen));
    EXPECT_FALSE(IsOpen("CommonDialogue"));
    EXPECT_TRUE(Sent().empty());
}

}  // namespace

}  // namespace raid_popup_view_test
