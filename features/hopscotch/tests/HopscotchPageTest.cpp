// The dice board page in the event hub, driven by taps against the loopback server: the opening request under
// the mask, the ring laid out by tile kind and level, the piece's walk tile by tile with its timing, the dice,
// the flights to the star bar, the level-up effect and the result pop-ups, ten dice, the dice buttons without
// dice, the countdowns, the star bar and its prizes, and what hiding the page releases.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "features/hopscotch/HopscotchTileInfoPopupView.h"
#include "features/hopscotch/HopscotchViewLuckyDice.h"
#include "features/hopscotch/ThrowDiceReceivePopup.h"
#include "features/hopscotch/tests/HopscotchPageFixture.h"
#include "foundation/Utility.h"
#include "gamedata/records/events/BoardRewards.h"
#include "platform/engine/Settings.h"
#include "player/records/SummonRecords.h"
#include "testsupport/LogCapture.h"
#include "ui/widgets/AsynchronousLoadSpriteComponent.h"
#include "ui/widgets/FixedNativeBugToggle.h"

namespace hopscotch_page_test {
namespace {

using Fault = testsupport::GameServer::Fault;
using FaultKind = testsupport::GameServer::FaultKind;

// Follow samples the page once per frame of this length, so the times it records are exact only to
// a frame or so, and Near measures its tolerance in the same unit.
constexpr double kFrame = testsupport::EngineHarness::kFrame;

// One change of the piece's tile as Follow saw it. The tile changes as the hop begins, so the
// piece lands half a second after this time.
struct Move {
    int32_t tile;
    double at;  // seconds after the throw's reply
};

// What one throw showed, frame by frame, from its reply on.
struct Walk {
    // In the order seen. The tile the piece stood on when Follow began is not listed, so a throw
    // of 3 gives three entries.
    std::vector<Move> moves;
    // A negative time here or in the next field means the thing was not seen while Follow watched,
    // and tests check for that with a comparison against 0.
    double starsAt = -1;    // when the star text first showed the final points
    double rewardsAt = -1;  // when the reward pop-up opened
    bool levelUp = false;   // whether the stopped tile's level-up effect showed
    // Holds the last address seen and is not cleared when the face hides again, so it can be
    // checked after the walk.
    std::string face;       // the dice face while it showed
    bool rolled = false;    // whether the rolling animation showed after the reply
};

// Adds to the page fixture the moment of the throw's reply, on two clocks: engine seconds, against
// which Follow times what it sees, and whole server seconds, from which RollLeft works out the
// rest of the roll.
class HopscotchPageTest : public HopscotchPageFixture {
protected:
    // The base fixture is set up first, and this subscription is made before a test opens the
    // page. A listener count taken at the start of a test body therefore already includes it.
    void SetUp() override {
        HopscotchPageFixture::SetUp();
        replied_ = ViewRespondListener::ThrowDiceHopscotchSuccessEvent.Subscribe(
            [this](const std::shared_ptr<ThrowDiceData>&) {
                // Both clocks are read inside the event, because by the time a waiting test gets
                // control again more frames may have passed.
                replyTime = h.Engine().Time();
                replySecond = Foundation::Utility::GetServerTimeStamp();
            });
    }
    // The callback uses the harness and this object's fields, so it is dropped before the base
    // fixture takes its own parts down.
    void TearDown() override {
        replied_.Reset();
        HopscotchPageFixture::TearDown();
    }
    // Step 3 from tile 8: tiles 9, 0 and 1 (the two star tiles), tile 1 rising to level 1, 12 star points.
    static Json StepThree() {
        return Json{{"step", 3},
                    {"card_levels", {{"1", 1}}},
                    {"star_point", 12},
                    {"multi_rewards", {{"0", 2}}},
                    {"yield_result", Json::parse(R"([["u", ["p-food", 5]]])")}};
    }
    // Taps a throw on a whole second of the server clock.
    void Throw(const std::string& button) {
        // The clock moves on one second to land on a whole one, and the press second is read
        // before the tap. RollLeft subtracts whole seconds, so a press in mid-second would make
        // its result wrong by the fraction.
        SetNow(UserDataUpdateManager::Time + 1);
        pressSecond = Foundation::Utility::GetServerTimeStamp();
        TapPage(button);
    }
    // How long the roll still shows after the reply: up to 1.3 s from the press, counted in whole seconds.
    double RollLeft() const { return std::max(1.3 - static_cast<double>(replySecond - pressSecond), 0.0); }
    // Waits for the throw's reply, then follows the page for `seconds`.
    Walk Follow(size_t requests, const std::string& stars, int32_t stopTile, double seconds = 5) {
        // The request count is the server's total, opening request included, so callers pass the
        // count from before the throw plus one. The third argument is the tile whose level-up
        // effect is watched, not a duration: the calls in these tests leave the duration at its 5
        // seconds.
        Walk walk;
        EXPECT_TRUE(network->UntilAnswered(server, requests));
        EXPECT_GE(replyTime, 0) << "no throw reply";
        HopscotchView* page = Page();
        // Read after the reply, so the walk is measured from where the piece stands then. A piece
        // that had already jumped would add no move.
        int32_t tile = page->PieceTile();
        const std::string levelUp =
            "Ring/Slot" + std::to_string(stopTile) + "/Tile" + std::to_string(stopTile) + "/LevelUp";
        // Checked before the frames run: a second throw sent while the first was pending would
        // already show up here as an extra request.
        EXPECT_EQ(server.Requests().size(), requests);
        // The loop looks first and steps afterwards, so the frame of the reply itself is sampled,
        // while the state after the last step is left to the caller's own checks.
        for (double t = 0; t < seconds; t += kFrame) {
            if (page->PieceTile() != tile) {
                tile = page->PieceTile();
                walk.moves.push_back({tile, h.Engine().Time() - replyTime});
            }
            // The text is compared from the first frame on, so if the final points equal those
            // already shown, as in the throws that end on 5 stars, this time is close to 0 and
            // says nothing about the flights.
            if (walk.starsAt < 0 && TextAt("Top/Stars") == stars) walk.starsAt = h.Engine().Time() - replyTime;
            if (walk.rewardsAt < 0 && OpenScreen("CommonReceivePopupView"))
                walk.rewardsAt = h.Engine().Time() - replyTime;
            walk.levelUp = walk.levelUp || Shown(levelUp);
            // The page has no dice object before its first refresh or after it is hidden, so the
            // pointer is checked on every frame.
            if (HopscotchDiceView* dice = page->Dice()) {
                if (dice->FaceImage->GetNode()->ActiveInHierarchy()) walk.face = dice->FaceImage->sprite.address;
                walk.rolled = walk.rolled || Shown("DiceBox/HopscotchDice/Roll");
            }
            h.Step();
        }
        return walk;
    }
    static std::vector<int32_t> Tiles(const Walk& walk) {
        std::vector<int32_t> tiles;
        for (const Move& move : walk.moves) tiles.push_back(move.tile);
        return tiles;
    }

    // Stays negative until a throw is answered, which lets Follow tell a missing reply from one at
    // engine time 0.
    double replyTime = -1;
    int64_t replySecond = 0;
    int64_t pressSecond = 0;

private:
    // Owns the listener: Reset in TearDown ends it.
    Event<const std::shared_ptr<ThrowDiceData>&>::Subscription replied_;
};

// True when the two times differ by no more than the given number of frames, the limit itself
// included.
bool Near(double value, double expected, double frames = 3) { return std::abs(value - expected) <= frames * kFrame; }

TEST_F(HopscotchPageTest, OpeningAsksForTheRecordUnderTheMaskThenLaysTheRingOutByKindAndLevel) {
    // Levels are stored from 0 and shown from 1, so this stored 1 must read as Lv.2 and an
    // untouched tile as Lv.1.
    record["card_levels"]["5"] = 1;
    record["card_levels"]["6"] = 7;  // past the two listed levels
    // Holding the reply freezes the page between its request and the record, so the mask and the
    // still empty ring can be checked without racing the server.
    server.AddFault(Fault(FaultKind::Hold, 1, "create_hopscotch"));
    Hold(Json{{"items", {{"dice", {{"id", "dice"}, {"num", 4}}}}}});
    ASSERT_NE(OpenHub(std::make_shared<EventViewIps>(EventType::Hopscotch, "p10")), nullptr);
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, std::chrono::seconds(10)));
    EXPECT_EQ(Sent(), (std::vector<std::string>{R"(create_hopscotch {"id":"p10"})"}));
    EXPECT_TRUE(MaskShown()) << "the page waits for the record under the mask";
    HopscotchView* page = Page();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->Tiles().empty()) << "nothing is drawn before the record";
    EXPECT_FALSE(Shown("Expired"));
    EXPECT_FALSE(Shown("DiceBox"));
    EXPECT_FALSE(Shown("Waiting"));

    server.ReleaseHeld();
    ASSERT_TRUE(network->UntilAnswered(server, 1));
    // A few frames let the page act on the reply before its nodes are read; the other short runs
    // of frames after taps, closings and replies serve the same purpose.
    h.StepFrames(3);
    EXPECT_FALSE(MaskShown());
    EXPECT_EQ(page->ModelView().HopscotchId(), "p10");
    ASSERT_EQ(page->Tiles().size(), static_cast<size_t>(kSlots));
    // Expected kind by tile index: two star tiles, two special ones, then six normal ones. The
    // walks further down rely on 0 and 1 being the star tiles.
    const std::vector<std::string> kinds = {"StarTile",   "StarTile",   "SpecialTile", "SpecialTile", "NormalTile",
                                            "NormalTile", "NormalTile", "NormalTile",  "NormalTile",  "NormalTile"};
    for (int i = 0; i < kSlots; ++i) {
        const std::string tile = "Ring/Slot" + std::to_string(i) + "/Tile" + std::to_string(i);
        EXPECT_TRUE(Shown(tile + "/Kind" + kinds[static_cast<size_t>(i)])) << tile;
    }
    EXPECT_EQ(TextAt("Ring/Slot0/Tile0/Number"), "2");
    EXPECT_EQ(TextAt("Ring/Slot1/Tile1/Number"), "3");
    EXPECT_EQ(page->Tiles()[0]->Icon->sprite.address, "Icons/Star");
    EXPECT_EQ(page->StarIconPath(), "Icons/Star");
    EXPECT_EQ(TextAt("Ring/Slot4/Tile4/Level"), "Lv.1");
    EXPECT_EQ(TextAt("Ring/Slot5/Tile5/Level"), "Lv.2");
    // The stored 7 is cut to the last listed index, 1. The text then reads Lv.2, and of the level
    // marks L1 is lit while L0 and L2 stay off.
    EXPECT_EQ(TextAt("Ring/Slot6/Tile6/Level"), "Lv.2") << "a level past the listed ones shows the last one";
    EXPECT_FALSE(Shown("Ring/Slot6/Tile6/L0"));
    EXPECT_TRUE(Shown("Ring/Slot6/Tile6/L1"));
    EXPECT_FALSE(Shown("Ring/Slot6/Tile6/L2"));
    EXPECT_FALSE(Shown("Templates/NormalTile"));

    EXPECT_EQ(page->PieceTile(), 8);
    EXPECT_EQ(PieceAt().x, SlotAt(8).x);
    EXPECT_EQ(PieceAt().y, SlotAt(8).y);
    EXPECT_EQ(page->GetNode()->Find("Piece")->GetComponent<AsynchronousLoadSpriteComponent>()->ShownPath(),
              std::optional<std::string>(HopscotchView::UnknownAvatar));
    EXPECT_EQ(TextAt("NormalNum"), "4");
    EXPECT_EQ(TextAt("LuckyNum"), "0");
    EXPECT_EQ(TextAt("Top/Stars"), "5");
    ASSERT_NE(page->Dice(), nullptr) << "the dice arrives with the first refresh";
    EXPECT_FALSE(page->Dice()->FaceImage->GetNode()->ActiveSelf());
    EXPECT_FALSE(Shown("Refresh")) << "no purchase made yet in the period";

    // The description button opens the tile's level table with the record's level.
    TapPage("Ring/Slot5/Tile5/Desc");
    h.StepFrames(3);
    testsupport::TestScreen* levels = OpenScreen("HopscotchTileInfoPopupView");
    ASSERT_NE(levels, nullptr);
    // The pointer form of any_cast gives null when the screen was opened with another type, so a
    // wrong parameter fails the next check instead of throwing.
    const auto* asked = std::any_cast<HopscotchTileLevel>(&levels->LastParam);
    ASSERT_NE(asked, nullptr);
    // The pop-up receives the stored level, 1, and not the 2 that the tile displays.
    EXPECT_EQ(*asked, (HopscotchTileLevel{"p10", 5, 1}));
}

TEST_F(HopscotchPageTest, ThePieceStandsOnTheStartBeforeTileZeroAndWrapsAnIndexPastTheSlots) {
    ASSERT_NE(OpenBoard(0, 0), nullptr);
    struct Case {
        int32_t index;
        const char* place;
        int32_t tile;
        bool logged;
    };
    // An index past the ring is taken modulo its ten slots, so 12 stands on 2 and 10 on 0, and
    // both are logged. An index of -1 is a legal place, the start field, and must not be logged or
    // wrapped to 9.
    for (const Case& c : {Case{-1, "Start", -1, false}, Case{3, "Ring/Slot3", 3, false},
                          Case{12, "Ring/Slot2", 2, true}, Case{10, "Ring/Slot0", 0, true}}) {
        // A new capture for each case, so a message logged by one index cannot satisfy or spoil
        // the check of the next.
        testsupport::LogCapture log;
        // The record is changed in place and no request is made; the event alone has to make the
        // page read the index again and move the piece.
        user->HopscotchDictionary->get("p10")->CurrentIndex = c.index;
        ViewRespondListener::HopscotchViewEvent.Invoke();  // as after a purchase
        h.StepFrames(2);
        EXPECT_EQ(Page()->PieceTile(), c.tile) << c.index;
        const engine::Vector3 place = Page()->GetNode()->Find(c.place)->Rect().Position();
        EXPECT_EQ(PieceAt().x, place.x) << c.index;
        EXPECT_EQ(PieceAt().y, place.y) << c.index;
        EXPECT_EQ(log.Contains("past the 10 slots"), c.logged) << c.index;
    }
}

TEST_F(HopscotchPageTest, ANormalThrowRollsThenWalksTileByTileFlyingStarsAndShowsTheReward) {
    ASSERT_NE(OpenBoard(3, 0), nullptr);
    throwReply = StepThree();
    // Opening the board has already sent a request, so the checks on what the throw sends count
    // from here.
    const size_t before = server.Requests().size();
    Throw("NormalDice");
    EXPECT_TRUE(Page()->Walking());
    EXPECT_TRUE(Shown("Waiting"));
    EXPECT_TRUE(Shown("DiceBox"));
    EXPECT_TRUE(Shown("DiceBox/HopscotchDice/Roll")) << "the dice rolls until the reply";
    EXPECT_FALSE(MaskShown()) << "only a skipped roll waits under the mask";
    TapPage("NormalDice");  // while the dice rolls
    const Walk walk = Follow(before + 1, "12", 1);
    EXPECT_EQ(Sent(before), (std::vector<std::string>{R"(throw_dice {"id":"p10","is_lucky_dice":false,"point":0})"}))
        << "a second press during the throw sends nothing";

    EXPECT_EQ(walk.face, "Hopscotch/Sprites/DiceNumber_03");
    // The piece starts on tile 8, so three steps pass the end of the ring: 9, then 0, then 1.
    EXPECT_EQ(Tiles(walk), (std::vector<int32_t>{9, 0, 1}));
    ASSERT_EQ(walk.moves.size(), 3u);
    // The roll shows 1.3 s from the press, the face 1 s; then one move per 0.5 s tween and 0.1 s pause.
    EXPECT_TRUE(Near(walk.moves[0].at, RollLeft() + 1.0)) << walk.moves[0].at;
    // The times are taken as each hop begins, so the gap between two moves is a whole hop, 0.5 s
    // of tween plus 0.1 s of pause.
    EXPECT_TRUE(Near(walk.moves[1].at - walk.moves[0].at, 0.6)) << walk.moves[1].at;
    EXPECT_TRUE(Near(walk.moves[2].at - walk.moves[1].at, 0.6)) << walk.moves[2].at;
    EXPECT_EQ(PieceAt().x, SlotAt(1).x);
    EXPECT_EQ(PieceAt().y, SlotAt(1).y);
    // Two star tiles passed: two stars flown, and the bar shows the final points a second after the first.
    EXPECT_EQ(Flights(), 2);
    // The second move goes to tile 0, the first star tile. Its hop lands 0.5 s after it begins,
    // and the points change 1 s after the landing.
    EXPECT_TRUE(Near(walk.starsAt, walk.moves[1].at + 0.5 + 1.0)) << walk.starsAt;
    EXPECT_TRUE(walk.levelUp) << "the stopped tile rose a level";
    // Follow saw the effect earlier, so finding it hidden now shows that it also ends by itself.
    EXPECT_FALSE(Shown("Ring/Slot1/Tile1/LevelUp"));
    // The last hop takes 0.6 s and the pop-up comes 0.5 s later. With the full roll that makes 1.3
    // + 1.0 + 1.2 + 1.1 = 4.6 s after the reply, just inside the 5 s that Follow watches; longer
    // timings in the page would need a longer watch.
    EXPECT_TRUE(Near(walk.rewardsAt, walk.moves[2].at + 0.6 + 0.5, 6)) << walk.rewardsAt;
    EXPECT_EQ(OpenScreen("HopscotchTrioPopup"), nullptr);
    EXPECT_FALSE(Page()->Walking());
    EXPECT_FALSE(Shown("Waiting"));
    // Three dice were held and one throw was made; the ignored second tap must not cost a die.
    EXPECT_EQ(TextAt("NormalNum"), "2");
    EXPECT_EQ(TextAt("Ring/Slot1/Tile1/Level"), "Lv.2");

    // The button works again once the walk is over.
    throwReply = Json{{"step", 1}, {"card_levels", Json::object()}, {"star_point", 12}};
    TapPage("NormalDice");
    EXPECT_TRUE(h.RunUntilExternal([&] { return server.Requests().size() == before + 2; }, std::chrono::seconds(10)));
}

TEST_F(HopscotchPageTest, AWalkEndsWhereTheRecordStopsAndAPickACardResultOpensTheTrio) {
    // A record of three tiles: a step of 4 from tile 0 lands on tile 1 of that ring.
    record["card_levels"] = Json{{"0", 0}, {"1", 0}, {"2", 0}};
    // Three levels make the record's ring three tiles long, so the index becomes (0 + 4) % 3 = 1.
    // The walk has to stop there after one hop and not go on for the four steps of the reply.
    record["current_index"] = 0;
    ASSERT_NE(OpenBoard(1, 0), nullptr);
    throwReply = Json{{"step", 4},
                      {"card_levels", Json::object()},
                      {"star_point", 5},
                      {"yield_result", Json::parse(R"([["u", ["p-food", 5]]])")},
                      {"expired_yield_result", Json::parse(R"([[["u", ["p-food", 1]]], [["u", ["p-food", 2]]]])")}};
    const size_t before = server.Requests().size();
    Throw("NormalDice");
    const Walk walk = Follow(before + 1, "5", 1);
    EXPECT_EQ(Tiles(walk), (std::vector<int32_t>{1})) << "the walk ends on the record's tile";
    EXPECT_FALSE(walk.levelUp);
    // The reply also carries an ordinary yield, which alone would open the reward pop-up. The two
    // expired yields turn it into a choice, and the trio opens in its place.
    EXPECT_LT(walk.rewardsAt, 0) << "a pick-a-card result shows no reward pop-up";
    testsupport::TestScreen* trio = OpenScreen("HopscotchTrioPopup");
    ASSERT_NE(trio, nullptr);
    const auto* data = std::any_cast<std::shared_ptr<ThrowDiceData>>(&trio->LastParam);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ((*data)->Step, 4);
    EXPECT_EQ((*data)->ExpiredYieldResult.size(), 2u);
    EXPECT_EQ(Flights(), 1) << "the star tile reached";
}

TEST_F(HopscotchPageTest, WithTheSkipToggleOnTheDiceShowsTheNumberForASecondWithoutRolling) {
    ASSERT_NE(OpenBoard(3, 0), nullptr);
    TapPage("Skip");
    // The fallback of -1 makes a key that was not written fail the check, where a fallback of 1
    // would hide it.
    ASSERT_EQ(engine::Engine::CurrentSettings()->GetInt(HopscotchView::SkipAnimationKey, -1), 1);
    throwReply = StepThree();
    const size_t before = server.Requests().size();
    // The reply is held, so the waiting look is read before it can arrive; frames of no time pass meanwhile.
    server.AddFault(Fault(FaultKind::Hold, 1, "throw_dice"));
    Throw("NormalDice");
    // The limit is in real time because steps of zero length do not move the engine clock, and a
    // limit in engine seconds would not be reached.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.HeldCount() == 0 && std::chrono::steady_clock::now() < deadline) h.Step(0.0);
    ASSERT_EQ(server.HeldCount(), 1u);
    EXPECT_TRUE(MaskShown()) << "a skipped roll waits under the mask";
    EXPECT_FALSE(Shown("DiceBox"));
    server.ReleaseHeld();
    const Walk walk = Follow(before + 1, "12", 1);
    EXPECT_FALSE(walk.rolled);
    EXPECT_EQ(walk.face, "Hopscotch/Sprites/DiceNumber_03");
    ASSERT_EQ(Tiles(walk), (std::vector<int32_t>{9, 0, 1}));
    // No roll time is added, unlike in the normal throw: the face shows for its one second and the
    // walk starts.
    EXPECT_TRUE(Near(walk.moves[0].at, 1.0)) << walk.moves[0].at;
    EXPECT_FALSE(MaskShown());

    // The toggle shows the stored setting when the page shows again.
    Hub()->CloseMethod();
    h.StepFrames(3);
    ASSERT_NE(OpenHub(std::make_shared<EventViewIps>(EventType::Hopscotch, "p10")), nullptr);
    h.StepFrames(3);
    EXPECT_TRUE(Page()->SkipToggle->isOn());
    // The toggle came back on from the stored setting, so this tap must turn it off and write 0. A
    // toggle shown wrongly as off would write 1 again.
    TapPage("Skip");
    EXPECT_EQ(engine::Engine::CurrentSettings()->GetInt(HopscotchView::SkipAnimationKey, -1), 0);
}

TEST_F(HopscotchPageTest, ALuckyThrowNeverWaitsForTheRollAndShowsTheChosenPoint) {
    ASSERT_NE(OpenBoard(0, 1), nullptr);
    TapPage("Lucky");
    h.StepFrames(3);
    testsupport::TestScreen* choice = OpenScreen("HopscotchLuckyDiceView");
    ASSERT_NE(choice, nullptr);
    // The parameter is fetched before the choice screen closes, and the test then calls its
    // callback itself, standing in for a confirmed choice of 4.
    auto param = UiViewParam::ParamAs<HopscotchViewLuckyDiceParam>(choice->LastParam);
    ASSERT_NE(param, nullptr);
    choice->CloseMethod();
    h.StepFrames(3);
    throwReply = Json{{"step", 4}, {"card_levels", Json::object()}, {"star_point", 5}};
    const size_t before = server.Requests().size();
    // This path does not go through Throw, so pressSecond is not set and RollLeft has no meaning
    // here. The first move is expected a plain second after the reply.
    param->ConfirmButtonCallback(4);
    EXPECT_TRUE(Shown("Waiting"));
    EXPECT_FALSE(Page()->Walking()) << "the lucky throw leaves the walking flag alone";
    const Walk walk = Follow(before + 1, "5", 2);
    EXPECT_EQ(Sent(before), (std::vector<std::string>{R"(throw_dice {"id":"p10","is_lucky_dice":true,"point":4})"}));
    EXPECT_EQ(walk.face, "Hopscotch/Sprites/DiceNumber_04");
    // Tile 8 plus the chosen 4 is 12, which is tile 2 on the ring of ten.
    EXPECT_EQ(Tiles(walk), (std::vector<int32_t>{9, 0, 1, 2}));
    ASSERT_FALSE(walk.moves.empty());
    EXPECT_TRUE(Near(walk.moves[0].at, 1.0)) << walk.moves[0].at;
    EXPECT_EQ(TextAt("LuckyNum"), "0");

    // No lucky dice left: a tip instead of the choice.
    TapPage("Lucky");
    h.StepFrames(3);
    EXPECT_EQ(calls.back(), "tip ~no_lucky_dice_tip");
    EXPECT_EQ(OpenScreen("HopscotchLuckyDiceView"), nullptr);
}

TEST_F(HopscotchPageTest, WithoutEnoughDiceTheButtonsOpenThePurchaseAndTenDiceThrowUnderTheMask) {
    ASSERT_NE(OpenBoard(9, 0), nullptr);
    const std::pair<std::string, BuyActiveItemEnum> purchase{"p10", BuyActiveItemEnum::Hopscotch};
    const size_t before = server.Requests().size();
    TapPage("TenDice");
    h.StepFrames(3);
    testsupport::TestScreen* buy = OpenScreen("HopscotchGetNormalDiceView");
    ASSERT_NE(buy, nullptr) << "nine dice are not enough for ten";
    const auto* asked = std::any_cast<std::pair<std::string, BuyActiveItemEnum>>(&buy->LastParam);
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(*asked, purchase);
    buy->CloseMethod();
    h.StepFrames(3);
    EXPECT_EQ(server.Requests().size(), before);

    // Ten dice: thrown under the mask, the result pop-up opens and the piece stands on its tile at once.
    (*user->ItemDictionary->get("dice"))->itemNum = 10;
    // The dice count was changed directly in the player's items, so the page needs this event to
    // see that ten can now be thrown.
    ViewRespondListener::HopscotchViewEvent.Invoke();
    h.StepFrames(2);
    server.AddFault(Fault(FaultKind::Hold, 1, "throw_multi_dice"));
    throwReply = Json{{"step", 27},
                      {"card_levels", Json::object()},
                      {"star_point", 11},
                      {"gain_star_point", 6},
                      {"yield_result", Json::parse(R"([["u", ["p-food", 5]]])")}};
    TapPage("TenDice");
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, std::chrono::seconds(10)));
    EXPECT_TRUE(MaskShown());
    EXPECT_EQ(Sent(before), (std::vector<std::string>{R"(throw_multi_dice {"id":"p10","count":10})"}));
    server.ReleaseHeld();
    ASSERT_TRUE(network->UntilAnswered(server, before + 1));
    h.StepFrames(3);
    EXPECT_FALSE(MaskShown());
    testsupport::TestScreen* result = OpenScreen("ThrowDiceReceivePopup");
    ASSERT_NE(result, nullptr);
    auto shown = UiViewParam::ParamAs<ThrowDiceReceivePopupIPs>(result->LastParam);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->ThrowDiceDatas->Step, 27);
    EXPECT_EQ(shown->ThrowDiceDatas->GainStarPoint, 6);
    EXPECT_EQ(shown->IconPath, "Icons/Star");
    // 8 + 27 = 35, and 35 % 10 = 5. The page is read a few frames after the reply, too early for a
    // walk of 27 hops, so the piece must have been placed directly.
    EXPECT_EQ(Page()->PieceTile(), 5) << "27 tiles from tile 8 on a ring of 10";
    EXPECT_EQ(PieceAt().x, SlotAt(5).x);
    EXPECT_EQ(TextAt("NormalNum"), "0");
    EXPECT_EQ(TextAt("Top/Stars"), "11");

    // No normal dice left: the normal button opens the purchase and keeps working once it is closed.
    result->CloseMethod();
    h.StepFrames(3);
    // Pressing twice shows that a press which ends in the purchase does not leave the page marked
    // as walking, which would block the next one.
    for (int press = 0; press < 2; ++press) {
        TapPage("NormalDice");
        h.StepFrames(3);
        buy = OpenScreen("HopscotchGetNormalDiceView");
        ASSERT_NE(buy, nullptr) << press;
        EXPECT_FALSE(Page()->Walking());
        buy->CloseMethod();
        h.StepFrames(3);
    }
    TapPage("GetMore");
    h.StepFrames(3);
    EXPECT_NE(OpenScreen("HopscotchGetNormalDiceView"), nullptr);
    // Opening the purchase, by whichever button, talks to no server; the ten-dice throw remains
    // the one request.
    EXPECT_EQ(server.Requests().size(), before + 1);
}

TEST_F(HopscotchPageTest, ThePurchaseCountdownAsksForTheRecordAgainAndTheEventCountdownShowsTheExpiredOverlay) {
    record["item_buy_times"] = 6;
    // The purchase countdown ends after 3 s and the event after 5 s, so passing 4 s and then 2 s
    // runs them out one at a time.
    record["next_refresh_time"] = kNow + 3;
    data.Add("Hopscotch", BoardRow("short", kNow + 5));
    ASSERT_NE(OpenBoard(0, 0, "short"), nullptr);
    EXPECT_TRUE(Shown("Refresh")) << "every purchase of the period is made";
    EXPECT_FALSE(Shown("Expired"));
    const size_t before = server.Requests().size();
    // Changed after the board has opened, so the first record shows the purchases used up and the
    // one fetched by the countdown shows them available again.
    record["item_buy_times"] = 0;
    record["next_refresh_time"] = kNow + 3600;
    Pass(4);
    ASSERT_TRUE(network->UntilAnswered(server, before + 1));
    EXPECT_EQ(Sent(before), (std::vector<std::string>{R"(create_hopscotch {"id":"short"})"}));
    EXPECT_FALSE(Shown("Refresh"));
    EXPECT_FALSE(Shown("Expired"));
    Pass(2);
    EXPECT_TRUE(Shown("Expired")) << "the fight window of the event has ended";
    EXPECT_EQ(server.Requests().size(), before + 1) << "a refresh time ahead asks nothing more";
}

TEST_F(HopscotchPageTest, ARefreshTimeAlreadyPastAsksForNothing) {
    // A time already past must not count as a countdown that has just run out: a record carrying
    // one would otherwise be answered by another request for the record.
    record["next_refresh_time"] = 0;
    ASSERT_NE(OpenBoard(0, 0), nullptr);
    const size_t before = server.Requests().size();
    ViewRespondListener::HopscotchViewEvent.Invoke();
    Pass(3);
    EXPECT_EQ(server.Requests().size(), before);
}

TEST(HopscotchStarBarTest, EachPrizeOwnsAnEqualShareFilledBetweenItsThresholdAndThePreviousOne) {
    auto prizes = [](std::vector<int32_t> counts) {
        std::vector<std::shared_ptr<StarRewardClass>> list;
        for (int32_t count : counts) {
            list.push_back(std::make_shared<StarRewardClass>());
            list.back()->StarCount = count;
        }
        return list;
    };
    struct Case {
        std::vector<int32_t> counts;
        int32_t points;
        float bar;
    };
    // Each of n prizes owns 1/n of the bar. With 45 points over 10, 30 and 60, two shares are full
    // and the third is (45 - 30) / (60 - 30) = 0.5 filled, giving 2.5 / 3. Two equal thresholds,
    // 10 and 10, have no distance between them to divide by, and 12 points fill both.
    for (const Case& c :
         {Case{{10, 30, 60}, 0, 0.0f}, Case{{10, 30, 60}, 5, 5.0f / 10 / 3}, Case{{10, 30, 60}, 10, 1.0f / 3},
          Case{{10, 30, 60}, 20, 0.5f}, Case{{10, 30, 60}, 45, (15.0f / 30 + 2) / 3}, Case{{10, 30, 60}, 60, 1.0f},
          Case{{10, 30, 60}, 90, 1.0f}, Case{{10, 20, 40}, 15, 0.5f}, Case{{}, 50, 0.0f},
          // A first threshold of 0 or below is reached, not divided by.
          Case{{0}, 0, 1.0f}, Case{{0}, -3, 1.0f}, Case{{-5, 10}, -7, 0.5f}, Case{{10, 10}, 12, 1.0f}}) {
        // The cap is applied here, so the cases with points above the last threshold check the
        // filled bar and not the raw value of the function.
        const float bar = std::min(1.0f, Hopscotch::StarProgress(prizes(c.counts), c.points));
        EXPECT_FLOAT_EQ(bar, c.bar) << c.points << " over " << c.counts.size() << " prizes";
    }
}

TEST_F(HopscotchPageTest, TheStarBarShowsThePointsAndEachPrizeItsStateAndCollectingIsSentUnderTheMask) {
    record["star_point"] = 10;
    record["multi_rewards"] = Json{{"2", 1}};  // collected although below its 60 points
    server.Reply("collect_hopscotch", Json{{"remain_star_point", 10},
                                           {"current_star_yield_level", 0},
                                           {"multi_rewards", {{"0", 1}, {"2", 1}}},
                                           {"yield_result", Json::parse(R"([["u", ["p-food", 1]]])")}});
    ASSERT_NE(OpenBoard(0, 0), nullptr);
    EXPECT_EQ(TextAt("Top/Stars"), "10");
    // Ten points are exactly the first of three thresholds, so one full share is filled.
    EXPECT_FLOAT_EQ(Page()->TopPanel->StarBar->Value(), 1.0f / 3);
    const auto& prizes = Page()->TopPanel->Prizes();
    ASSERT_EQ(prizes.size(), 3u);
    struct State {
        bool button, panel, mark;
    };
    // Looks the nodes up again on each call, so the same helper reads the prizes before and after
    // the collecting reply.
    auto state = [&](size_t i) {
        engine::Node* node = prizes[i]->GetNode();
        return State{node->Find("Collect")->ActiveSelf(), node->Find("Panel")->ActiveSelf(),
                     node->Find("Mark")->ActiveSelf()};
    };
    const std::vector<std::string> needs = {"10", "30", "60"};
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(prizes[i]->NeedText->text, needs[i]);
    EXPECT_TRUE(state(0).button && state(0).panel && !state(0).mark) << "at its threshold";
    EXPECT_TRUE(!state(1).button && !state(1).panel && !state(1).mark) << "below its threshold";
    // A collected prize shows its mark even though 10 points are below its 60: the collected state
    // is decided before the threshold.
    EXPECT_TRUE(!state(2).button && !state(2).panel && state(2).mark);

    server.AddFault(Fault(FaultKind::Hold, 1, "collect_hopscotch"));
    const size_t before = server.Requests().size();
    h.Tap(prizes[0]->GetNode()->Path() + "/Collect");
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, std::chrono::seconds(10)));
    EXPECT_TRUE(MaskShown());
    EXPECT_EQ(Sent(before), (std::vector<std::string>{R"(collect_hopscotch {"id":"p10","index":0})"}));
    server.ReleaseHeld();
    ASSERT_TRUE(network->UntilAnswered(server, before + 1));
    h.StepFrames(3);
    EXPECT_FALSE(MaskShown());
    EXPECT_NE(OpenScreen("CommonReceivePopupView"), nullptr);
    EXPECT_TRUE(!state(0).button && state(0).mark);
    EXPECT_TRUE(state(2).mark);
}

TEST_F(HopscotchPageTest, HidingThePageUnbindsItAndReleasesTheDiceWhichTheNextShowingLoadsAgain) {
    // Taken before the board opens, so the page's own listener is the one added on opening and the
    // one gone after hiding.
    const size_t listeners = ViewRespondListener::ThrowDiceHopscotchSuccessEvent.Count();
    ASSERT_NE(OpenBoard(3, 0), nullptr);
    // A node reference reads as null once its node is gone, so it can be asked after the release,
    // where a raw pointer would dangle.
    const engine::NodeRef dice(Page()->Dice()->GetNode());
    EXPECT_EQ(ViewRespondListener::ThrowDiceHopscotchSuccessEvent.Count(), listeners + 1);
    // This raw pointer is used after the hub closes and compared after it opens again, which works
    // because the hub keeps its page object; the dice is what gets released.
    HopscotchView* page = Page();
    Hub()->CloseMethod();
    h.StepFrames(3);
    EXPECT_EQ(page->Dice(), nullptr);
    EXPECT_EQ(dice.Get(), nullptr) << "released";
    EXPECT_EQ(ViewRespondListener::ThrowDiceHopscotchSuccessEvent.Count(), listeners);

    const size_t before = server.Requests().size();
    ASSERT_NE(OpenHub(std::make_shared<EventViewIps>(EventType::Hopscotch, "p10")), nullptr);
    ASSERT_TRUE(network->UntilAnswered(server, before + 1));
    h.StepFrames(3);
    EXPECT_EQ(Sent(before), (std::vector<std::string>{R"(create_hopscotch {"id":"p10"})"}))
        << "every showing asks for the record";
    ASSERT_EQ(Page(), page) << "the hub keeps the page";
    ASSERT_NE(page->Dice(), nullptr);
    EXPECT_EQ(page->Tiles().size(), static_cast<size_t>(kSlots)) << "the tiles are made once";
}

}  // namespace
}  // namespace hopscotch_page_test
