// The reveal opened by name as its openers open it: the auto-close after the normal and the month wait, the
// shortest time before a close is honoured, the skip, a troop's and a hero's parts, the lucky-loot glow, and a
// parameter that is not a reveal.

#include "features/heroes/reveal/CollectHeroTroopShowView.h"

#include <gtest/gtest.h>

#include "features/heroes/reveal/tests/RevealFixture.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/UiLayer.h"

namespace {

using revealtest::Texts;

// Opens reveals through the UI manager and reads their parts by node path. The text and sprite
// readers dereference what they find, so the path must exist and carry the right component.
struct CollectHeroTroopShowViewTest : ::testing::Test, revealtest::RevealFixture {
    void Open(const std::string& baseId, ShowStatusType status) {
        ui->Manager().ShowUi(CollectHeroTroopShowView::Name, CollectHeroTroopShowParam{baseId, status});
        ASSERT_TRUE(h.RunUntil([&] { return RevealOpen(); }, 10));
    }
    // Steps until the reveal has been open for `seconds` of game time.
    void StepUntilOpenFor(double seconds) {
        // The start time is the engine clock at this call, so frames stepped earlier are not
        // counted. The reveal must be open here. The loop also ends when the reveal closes, and
        // the small tolerance keeps rounding in the summed frame times from costing an extra
        // frame.
        const double opened = Reveal()->GetNode()->GetEngine()->Time();
        while (RevealOpen() && h.Engine().Time() - opened < seconds - 1e-9) h.Step();
    }
    std::string Text(const std::string& path) { return RevealPart(path)->GetComponent<engine::Text>()->text; }
    std::string Sprite(const std::string& path) {
        return RevealPart(path)->GetComponent<engine::Image>()->sprite.address;
    }
    // Counts the stars whose own active flag is set; a hidden parent would not lower the count.
    int ShownStars() {
        int count = 0;
        for (int i = 0; i < 5; ++i) count += RevealShown("Stars/S" + std::to_string(i)) ? 1 : 0;
        return count;
    }
};

TEST_F(CollectHeroTroopShowViewTest, AnOrdinaryHeroClosesByItselfAfterTheNormalWaitAndAMonthHeroAfterTheLongerOne) {
    struct Case {
        ShowStatusType status;
        double wait;
        bool monthTip;
        Texts flashes;
    };
    // h3 has element 3, whose flash is the red one. The month status keeps that flash and adds the
    // month flash of the same element after it.
    const Case cases[] = {
        {ShowStatusType::HeroBySummonNoMonth, 1.5, false, {"FlashRed"}},
        {ShowStatusType::MonthHeroBySummon, 3.0, true, {"FlashRed", "MonthFlashRed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.status));
        // Both cases run in one fixture, so the counters and voices of the first must not leak
        // into the second.
        closes = skips = 0;
        voices.clear();
        Open("h3", c.status);
        h.StepFrames(3);
        EXPECT_TRUE(RevealShown("Skip"));
        EXPECT_EQ(RevealShown("MonthTip"), c.monthTip);
        EXPECT_EQ(Children("ElementFx"), c.flashes);
        // The two checks bracket the wait: for 1.5 s the reveal is still open once 1.4 s have been
        // counted, and closed 0.2 s later.
        StepUntilOpenFor(c.wait - 0.1);
        EXPECT_TRUE(RevealOpen());
        EXPECT_EQ(closes, 0);
        h.StepSeconds(0.2);
        EXPECT_FALSE(RevealOpen());
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(skips, 0);
        // The voice played on opening stops with the close.
        EXPECT_EQ(voices, (Texts{"h3", "stop"}));
    }
}

TEST_F(CollectHeroTroopShowViewTest, AClosingTapIsIgnoredWithinTheShortestShowingAndHonouredAfterIt) {
    Open("h3", ShowStatusType::HeroByBuildingCollect);
    StepUntilOpenFor(0.2);
    h.Tap(std::string("UiCanvas/Popup/") + CollectHeroTroopShowView::Name + "/Close");
    h.StepFrames(1);
    EXPECT_TRUE(RevealOpen());
    EXPECT_EQ(closes, 0);
    // This counts a further 0.5 s, so the second tap falls a little after 0.7 s. That is still
    // short of the normal 1.5 s wait, so the close seen below comes from the tap and not from the
    // auto-close.
    StepUntilOpenFor(0.5);
    h.Tap(std::string("UiCanvas/Popup/") + CollectHeroTroopShowView::Name + "/Close");
    h.StepFrames(1);
    EXPECT_FALSE(RevealOpen());
    EXPECT_EQ(closes, 1);
    // The close stopped the auto-close: nothing more is raised once its wait has passed.
    h.StepSeconds(2);
    EXPECT_EQ(closes, 1);
}

TEST_F(CollectHeroTroopShowViewTest, SkipClosesAtOnceAndRaisesOnlyTheSkipEvent) {
    Open("h4", ShowStatusType::HeroBySummonNoMonth);
    h.StepFrames(2);
    h.Tap(std::string("UiCanvas/Popup/") + CollectHeroTroopShowView::Name + "/Skip");
    h.StepFrames(1);
    EXPECT_FALSE(RevealOpen());
    EXPECT_EQ(skips, 1);
    EXPECT_EQ(closes, 0);
    // Two seconds outlast the normal 1.5 s wait, so an auto-close still pending after the skip
    // would be counted here.
    h.StepSeconds(2);
    EXPECT_EQ(closes, 0);
}

TEST_F(CollectHeroTroopShowViewTest, ATroopShowsItsAvatarEverywhereAndNoHeroParts) {
    Open("t1", ShowStatusType::TroopByBuildingCollect);
    h.StepFrames(4);
    EXPECT_FALSE(RevealShown("Skip"));
    EXPECT_FALSE(RevealShown("Quality"));
    EXPECT_EQ(Text("Name"), "Pikes");
    EXPECT_EQ(ShownStars(), 2);
    EXPECT_TRUE(RevealShown("TroopA"));
    // Both images are checked because one sprite load has to reach every entry of the troop's
    // image list.
    EXPECT_EQ(Sprite("TroopA"), "Avatars/troop");
    EXPECT_EQ(Sprite("TroopB"), "Avatars/troop");
    EXPECT_EQ(RevealPart("Figure")->ChildCount(), 0);
    EXPECT_TRUE(voices.empty());
}

TEST_F(CollectHeroTroopShowViewTest, AHeroShowsItsQualityFrameRealmAndFigureAndHidesTheTroopImages) {
    // A troop is shown first so that its images are switched on in the screen; the hero that
    // follows has to switch them off.
    Open("t1", ShowStatusType::TroopBySummon);
    h.StepFrames(3);
    // The reused screen shows the next unit afresh.
    Reveal()->SkipAni();
    h.StepFrames(1);
    Open("h4", ShowStatusType::HeroByBuildingCollect);
    h.StepFrames(6);
    EXPECT_FALSE(RevealShown("Skip"));
    EXPECT_TRUE(RevealShown("Quality"));
    EXPECT_EQ(Text("Name"), "Sage");
    EXPECT_EQ(ShownStars(), 4);
    // Exactly one quality node may be lit. For the four stars of h4 it is Q3, one below the star
    // count.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(RevealShown("Quality/Q" + std::to_string(i)), i == 3) << i;
    EXPECT_EQ(Text("Quality/RealmName"), "Han");
    EXPECT_EQ(Sprite("Quality/Realm"), "Realm/RealmHan");
    EXPECT_FALSE(RevealShown("TroopA"));
    EXPECT_FALSE(RevealShown("TroopB"));
    EXPECT_EQ(Children("Figure"), (Texts{"HeroFigure"}));
    // The whole list is compared, so an effect left over from the troop's showing would fail here
    // too.
    EXPECT_EQ(Children("ElementFx"), (Texts{"FlashGreen"}));
}

TEST_F(CollectHeroTroopShowViewTest, TheLuckyLootGlowAppearsAtEveryRevealAlsoOnceItsTemplateIsLoaded) {
    // The first hero makes the glow's template load and the second finds it loaded. Expecting
    // exactly one glow each time also shows that the first one does not remain for the second
    // reveal.
    for (const char* hero : {"h3", "h3b"}) {
        SCOPED_TRACE(hero);
        Open(hero, ShowStatusType::HeroByLuckyLoot);
        h.StepFrames(4);
        EXPECT_FALSE(RevealShown("Skip"));
        EXPECT_EQ(Children("LuckyFx"), (Texts{"Glow"}));
        Reveal()->SkipAni();
        h.StepFrames(1);
    }
}

TEST_F(CollectHeroTroopShowViewTest, AParameterThatIsNoRevealOnlyHidesTheSkipButtonAndStartsNoAutoClose) {
    // A plain string is not a CollectHeroTroopShowParam, although it holds a valid hero design id.
    ui->Manager().ShowUi(CollectHeroTroopShowView::Name, std::string("h3"));
    ASSERT_TRUE(h.RunUntil([&] { return RevealOpen(); }, 10));
    // Five seconds exceed both the 1.5 s and the 3 s wait.
    h.StepSeconds(5);
    EXPECT_TRUE(RevealOpen());
    EXPECT_FALSE(RevealShown("Skip"));
    EXPECT_TRUE(Children("ElementFx").empty());
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(voices.empty());
}

}  // namespace
