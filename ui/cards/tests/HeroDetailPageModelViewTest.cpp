// The hero detail page's model view: the star-growth gate and its maximum mark, another player's hero, the
// signature talent card and the change notices it listens to.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/I18N.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsTalent.h"
#include "net/UserDataUpdateManager.h"
#include "player/EquipmentData.h"
#include "player/HeroData.h"
#include "player/UserData.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/PlayerDesignData.h"
#include "ui/cards/HeroDetailPageModelView.h"
#include "ui/respond/AnyDataChangeListener.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;

// Must equal the p-level bound in the GrowStar record's unlock_cost below. The first case compares
// it with GrowStarUnlockLevel(), so changing one without the other fails there.
constexpr int32_t UnlockLevel = 10;

// The display name is a language key, not a text: "p0" gives "talent_p0", which the language text
// in SetUp turns into "Sign". An empty extraSkill makes a point that grants no skill.
Json TalentPointRow(const std::string& id, const std::string& icon, const std::string& extraSkill) {
    return Json{{"id", id},
                {"name", id},
                {"display_name", "talent_" + id},
                {"description", ""},
                {"icon", icon},
                {"extra_attr", Json::array()},
                {"extra_skill", extraSkill},
                {"extra_power", 0},
                {"variable_tag", Json::array()}};
}

// Every case drives one model through SignIn and then Show. The design tables and the signed-in
// player are static state that the model reads by itself, so the design data must be loaded before
// SignIn, and SignIn must come before Show.
class HeroDetailPageModelViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.AddHeroBasics();
        data.AddEquipmentBasics();
        // The display model's per-star rows; the grow-star record below replaces the basics' own.
        data.AddHeroDisplayBasics();
        // The ceiling is kept per star: 31 for three stars, 42 for four, 60 for five. Bonus rows
        // begin one step above a star's first value, for example 41 for four stars, and the unlock
        // cost holds the player level the gate reads.
        data.Add("GrowStar", Json::parse(R"({"id": "0", "name": "grow", "decomposition_rules": {},
            "ascent_ceiling": {"3": "31", "4": "42", "5": "60"}, "ascent_rules": {},
            "ascent_attr_3": {"0": {"31": [1, 1, 1]}}, "ascent_attr_4": {"0": {"41": [1, 1, 1], "42": [1, 1, 1]}},
            "ascent_attr_5": {"0": {"53": [1, 1, 1]}}, "unlock_cost": [["b", ["p-level", 10, -1]]],
            "block_star_rules": [], "grow_star_mark": []})"));
        // The signature line is the icon "sig": levels 0 and 2 carry it, level 1 opens with another icon.
        data.Add("TalentPoint", TalentPointRow("p0", "sig", ""));
        // The suffix r marks the right-hand point of a level. Each pair differs in icon, so a
        // lookup that takes the wrong side or the wrong level shows up in the card.
        data.Add("TalentPoint", TalentPointRow("p0r", "other", ""));
        data.Add("TalentPoint", TalentPointRow("p1", "side", "extra_skill"));
        data.Add("TalentPoint", TalentPointRow("p1r", "sig", "extra_skill"));
        data.Add("TalentPoint", TalentPointRow("p2", "sig", "extra_skill"));
        data.Add("TalentPoint", TalentPointRow("p2r", "other", ""));
        // The position in the tree is the level's index, and the same index picks the digit in a
        // hero's talent text: 0 takes the left point, 1 the right one, and 2 stands for not
        // learned. "012" therefore means p0, p1r and nothing on the last level.
        data.Add("TalentTree", Json::parse(R"({"id": "tree1", "name": "", "tree": [
            {"TalentPoints": ["p0", "p0r"], "LevelType": 1, "UnlockCost": []},
            {"TalentPoints": ["p1", "p1r"], "LevelType": 1, "UnlockCost": []},
            {"TalentPoints": ["p2", "p2r"], "LevelType": 1, "UnlockCost": []}]})"));
        // Only the description has a translation, "Extra strike". Finding that text on the card
        // proves that the talent's extra skill was followed to its own record.
        data.Add("Skill", Json{{"id", "extra_skill"},
                               {"name", "extra_skill"},
                               {"display_name", "extra_name"},
                               {"icon_path", "Icons/e"},
                               {"description", "extra_desc"},
                               {"variable_count", 0},
                               {"variable_formula", Json::array()},
                               {"max_level", 1},
                               {"skill_effects", Json::array()}});
        // The third argument tells the kinds apart: "0" is an ordinary hero, "1" an experience
        // hero and "2" a skill book. Only s4 is given the talent tree, so the talent cases have to
        // use it.
        data.Add("Hero", PlayerDesignData::HeroRow("s2", 2, "0"));
        data.Add("Hero", PlayerDesignData::HeroRow("s3", 3, "0"));
        data.Add("Hero", PlayerDesignData::HeroRow("s4", 4, "0", 3, "tree1"));
        data.Add("Hero", PlayerDesignData::HeroRow("xp4", 4, "1"));
        data.Add("Hero", PlayerDesignData::HeroRow("book4", 4, "2"));
        data.Load();
        testsupport::LoadLanguage({"talent_not_learn=Not learned\nextra_desc=Extra strike\ntalent_p0=Sign"});
    }
    // These statics outlive the fixture. Left in place, the next case would start with this one's
    // player, listeners, texts and design tables.
    void TearDown() override {
        UserDataUpdateManager::UserDataInstance = nullptr;
        AnyDataChangeListener::ResetStaticFields();
        I18N::ResetStaticFields();
        GdsAbstractFighter::ResetStaticFields();
    }
    // A player of that level owning one hero of each design, all at their first ascension; "top" is a
    // fully grown s4 (level 20, second ascension, skill level 5) whose talent text the case chooses.
    void SignIn(int32_t level, const std::string& topTalent = "222", int32_t topGrowStar = 42) {
        // Built anew on each call, so a second SignIn replaces the whole player and leaves no hero
        // from the one before.
        Json heroes = Json::object();
        // Each at the first grow-star step of its own star, which carries no bonus.
        const std::pair<const char*, int32_t> owned[] = {{"s2", 20}, {"s3", 30}, {"s4", 40}, {"xp4", 40}, {"book4", 40}};
        for (const auto& [base, growStar] : owned)
            heroes[std::string("id_") + base] = Json{{"id", std::string("id_") + base},
                                                     {"base_id", base},
                                                     {"level", 1},
                                                     {"ascension_level", 1},
                                                     {"skill_level", 1},
                                                     {"grow_star", growStar}};
        // The only hero with a talent text and the only one at its maxima, both of which the
        // talent card needs.
        heroes["top"] =
            Json{{"id", "top"},      {"base_id", "s4"},          {"level", 20},        {"ascension_level", 2},
                 {"skill_level", 5}, {"grow_star", topGrowStar}, {"talent", topTalent}};
        // The player level goes in here because the star-growth gate compares it with the unlock
        // level; the heroes' own levels play no part in that gate.
        user = UserData::GetUserDataFromJson(Json{{"id", "p1"}, {"level", level}, {"heroes", heroes}}.dump());
        for (const auto& hero : user->GetAllHeroes()) hero->RefreshPower();
        UserDataUpdateManager::UserDataInstance = user;
    }
    // An owned hero is named by id. With an empty id, baseId names a design instead. The fields
    // the cases read are checked only after UpdateInternalData has followed SetData.
    void Show(const std::string& id, const std::string& baseId = "") {
        model.SetData(id, baseId);
        model.UpdateInternalData();
    }

    PlayerDesignData data;
    std::shared_ptr<UserData> user;
    HeroDetailPageModelView model;
};

TEST_F(HeroDetailPageModelViewTest, StarGrowthOpensForOrdinaryHeroesAboveTwoStarsFromTheUnlockLevel) {
    struct Case {
        const char* hero;
        int32_t playerLevel;
        bool canLevelUp;
    };
    // Levels 9 and 10 sit on either side of the bound, so an off-by-one comparison fails. The rows
    // at 99 show that two stars, experience heroes and skill books stay closed however high the
    // player is.
    const Case cases[] = {
        {"id_s2", 99, false},         {"id_s3", UnlockLevel - 1, false},
        {"id_s3", UnlockLevel, true}, {"id_s4", UnlockLevel + 5, true},
        {"id_xp4", 99, false},        {"id_book4", 99, false},
    };
    for (const Case& c : cases) {
        SignIn(c.playerLevel);
        Show(c.hero);
        EXPECT_EQ(model.IsCanLevelUp, c.canLevelUp) << c.hero << " at level " << c.playerLevel;
    }
    EXPECT_EQ(HeroDetailPageModelView::GrowStarUnlockLevel(), UnlockLevel);
    // Still the player of the last loop round, who owns all the designs, so no new sign-in is
    // needed.
    Show("id_xp4");
    EXPECT_TRUE(model.IsExpHero);
    EXPECT_FALSE(model.IsSkillBook);
    Show("id_book4");
    EXPECT_TRUE(model.IsSkillBook);
}

// One model goes through all the steps on purpose: a mark left over from the hero shown before
// would be seen only on a reused model.
TEST_F(HeroDetailPageModelViewTest, TheMaximumGrowStarMarkNeverOutlivesItsHero) {
    SignIn(UnlockLevel, "222", 42);
    Show("top");
    EXPECT_TRUE(model.IsGetMaxGrowStar) << "42 is the ceiling of four stars";
    EXPECT_EQ(model.GrowStar, 42);
    Show("id_s4");
    EXPECT_FALSE(model.IsGetMaxGrowStar) << "30 is below the ceiling";
    // Sets the mark again, so that the two-star hero after it has something to clear. Without this
    // step the check would start from false and prove nothing.
    Show("top");
    Show("id_s2");
    EXPECT_FALSE(model.IsGetMaxGrowStar) << "a two-star hero is outside the gate";
    // The same hero at the same ceiling of 42, but with the player at level 9: the mark depends on
    // the gate as well as on the grow star.
    SignIn(UnlockLevel - 1, "222", 42);
    Show("top");
    EXPECT_FALSE(model.IsCanLevelUp);
    EXPECT_FALSE(model.IsGetMaxGrowStar) << "below the unlock level";
}

TEST_F(HeroDetailPageModelViewTest, AHeroGivenByDesignIdOrAnotherPlayersRecord) {
    SignIn(UnlockLevel);
    // A design alone is enough for the model to be ready. Id stays empty, and the display model is
    // filled from the design.
    Show("", "s3");
    EXPECT_TRUE(model.DataReady());
    EXPECT_EQ(model.BaseId, "s3");
    EXPECT_TRUE(model.Id.empty());
    ASSERT_TRUE(model.HeroMVO);
    EXPECT_EQ(model.HeroMVO->HeroId, "s3");

    // Belongs to no signed-in player, so whatever the model shows of it must come from the record
    // itself.
    auto record = std::make_shared<HeroData>();
    record->Id = "theirs";
    record->BaseId = "s4";
    record->Level = 7;
    record->AscensionLevel = 1;
    record->SkillLevel = 3;
    record->GrowStar = 41;
    // All pieces are the same weapon and differ only in the hero that wears them. Of the three
    // handed over below, only e2 names "theirs"; the others name another hero or none.
    auto piece = [](const std::string& id, const std::string& heroId) {
        auto p = std::make_shared<EquipmentData>(id, "w5");
        p->HeroId = heroId;
        return p;
    };
    model.SetData(record, {});
    model.UpdateInternalData();
    // Taken without equipment as the baseline. It must be read before the second SetData, which
    // updates the same model.
    const int32_t bare = model.HeroMVO->Attack();
    model.SetData(record, {piece("e1", "someone"), piece("e2", "theirs"), piece("e3", "")});
    model.UpdateInternalData();
    EXPECT_EQ(model.Id, "theirs");
    EXPECT_EQ(model.BaseId, "s4");
    EXPECT_EQ(model.GrowStar, 41) << "the record's own code";
    EXPECT_EQ(model.HeroMVO->CurrentLevel, 7);
    EXPECT_EQ(model.HeroMVO->SkillLevel, 3);
    EXPECT_GT(model.HeroMVO->Attack(), bare) << "the worn weapon adds to the stats";
    // A null record is refused with an exception, unlike an empty id, which falls back to the
    // design.
    EXPECT_THROW(model.SetData(std::shared_ptr<HeroData>(), {}), ArgumentException);

    model.Deactivate();
    EXPECT_FALSE(model.DataReady()) << "disabling drops the hero";
}

TEST_F(HeroDetailPageModelViewTest, TheTalentCardShowsTheSignatureLineOfAFullyGrownHero) {
    struct Case {
        const char* talent;
        const char* description;
        int32_t level;
    };
    // Level 1's chosen right point carries the signature icon, but the level's first point does not: it never
    // counts. Level 2 learned gives its extra skill; only level 0 learned gives a point without a skill.
    const Case cases[] = {
        {"010", "Extra strike", 3},
        {"012", "Not learned", 2},
        {"222", "Not learned", 0},
    };
    for (const Case& c : cases) {
        // TalentLevel counts the digits other than 2: "010" gives 3, "012" gives 2 and "222" gives
        // 0. The name and icon stay those of the signature line even when nothing is learned.
        SignIn(UnlockLevel, c.talent);
        Show("top");
        ASSERT_TRUE(model.HasTalent) << c.talent;
        EXPECT_EQ(model.TalentIconAddress, "Talent/Sprites/Icons/sig");
        EXPECT_EQ(model.TalentName, "Sign");
        EXPECT_EQ(model.TalentLevel, c.level) << c.talent;
        EXPECT_EQ(model.TalentDescription, c.description) << c.talent;
    }
    const GdsTalentTree& tree = RequiredRecord(GdsManager::IdTalentTreeDictionary, "tree1");
    const GdsTalentPoint& sig = RequiredRecord(GdsManager::IdTalentPointDictionary, "p0");
    // Level 0 takes the right point p0r and level 2 is not learned, so no learned point is on the
    // line and the signature point passed in comes back.
    EXPECT_EQ(HeroDetailPageModelView::GdsTalentPoint("112", tree, sig), &sig) << "level 1 is off the line";
    // The tree has three levels and the text one digit, so there is no digit for the later levels
    // and the result is null.
    EXPECT_EQ(HeroDetailPageModelView::GdsTalentPoint("2", tree, sig), nullptr) << "a short text sets nothing";

    // The talent text goes to "top" only. The hero shown is id_s4, of the same design and tree but
    // at level 1 of its first ascension, so the missing card comes from its growth.
    SignIn(UnlockLevel, "000");
    Show("id_s4");
    EXPECT_FALSE(model.HasTalent) << "not yet at its maxima";
    EXPECT_FALSE(model.ShowTab) << "two ascensions show no tab bar";
}

TEST_F(HeroDetailPageModelViewTest, HeroAndEquipmentChangesRedrawWhileEnabled) {
    SignIn(UnlockLevel);
    Show("id_s4");  // notices go out only while a hero is set
    model.Activate();
    int notices = 0;
    // Added after Show and Activate, so the count starts at zero for the changes sent below.
    model.DataChangeEvent.Add([&] { ++notices; });
    CommandChangeInfo info;
    AnyDataChangeListener::AnyDataChangeEvent.Invoke(UserDataChangeTypeEnum::HeroChange, info);
    AnyDataChangeListener::AnyDataChangeEvent.Invoke(UserDataChangeTypeEnum::EquipmentChange, info);
    // A change type other than the two above. It must be ignored, which is why three sends give
    // two notices.
    AnyDataChangeListener::AnyDataChangeEvent.Invoke(static_cast<UserDataChangeTypeEnum>(3), info);
    EXPECT_EQ(notices, 2);
    // HeroAttr is already the current tab at this point, so choosing it gives no notice; the real
    // switch to HeroTalent gives one.
    model.SetCurrentTabType(TabType::HeroAttr);
    EXPECT_EQ(notices, 2) << "the same tab again";
    model.SetCurrentTabType(TabType::HeroTalent);
    EXPECT_EQ(notices, 3);
    model.Deactivate();
    AnyDataChangeListener::AnyDataChangeEvent.Invoke(UserDataChangeTypeEnum::HeroChange, info);
    EXPECT_EQ(notices, 3) << "left on disable";
}

}  // namespace
