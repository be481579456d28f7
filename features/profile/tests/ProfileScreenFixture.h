/*
 * Builds on the connected player of the base fixture and adds what the profile screens read:
 * component types, design rows, languages, texts and sample templates. SetUp registers the types
 * first, then adds the rows and loads them, and puts the templates in place last, before one frame
 * runs. A test opens a screen with Open, reaches into it with Below and reads it with TextAt and
 * Shown, which accept null so that a missing node fails a check instead of crashing. Much of what
 * SetUp fills is static, so TearDown clears it before the base is taken down.
 */
#pragma once
// The profile's screens on their sample templates, on the engine harness against the loopback game server: the
// player of ProfileServerFixture with the global settings' experience list (levels 0 to 9, maximum level 10) and
// statistics, the kingdom "k1", the hero "hero_a", the troop "troop_a", the sample equipment, the language table
// English "10" (in use, order 3), Chinese "40" (order 1), German "15" (order 2) and Italian "16" (not in use),
// English stored as the game language, the fights "s1" and "s2" of the seasons "1" and "2".

#include <memory>
#include <string>
#include <vector>

#include "features/profile/LanguageButton.h"
#include "features/profile/ProfileTypes.h"
#include "features/profile/tests/ProfileServerFixture.h"
#include "foundation/I18N.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "gamedata/records/social/GdsLanguage.h"
#include "gamedata/store/GdsManager.h"
#include "net/NetCommands.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "startup/loading/I18NLoadingItem.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/StageRows.h"
#include "testsupport/TestData.h"
#include "testsupport/UiFixture.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/RankingProfileRoutes.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace profile_test {

// Screens get their player from the base, so a test that needs other values calls UsePlayer before
// it opens the screen.
class ProfileScreenFixture : public ProfileServerFixture {
protected:
    // The id of the default language. It has to agree with the first row in UseLanguages and with
    // the number 10 stored there as the chosen language.
    static constexpr const char* English = "10";

    void SetUp() override {
        // Has to run first: it prepares the engine harness, the design data and the player that
        // the steps below add to.
        ProfileServerFixture::SetUp();
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        RegisterProfileTypes();
        RegisterRankingProfileRoutes();
        // The settings command, which reading a setting the player state lacks executes.
        RegisterNetCommands();
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
        data.Add("Kingdom", testsupport::PlayerDesignData::KingdomRow("k1", 0, 0));
        data.AddHeroBasics();
        data.Add("Hero", testsupport::PlayerDesignData::HeroRow("hero_a", 3, "1"));
        data.Add("Troop", testsupport::PlayerDesignData::TroopRow("troop_a", 1, 1));
        data.AddEquipmentBasics();
        // Season "1" of the stage "s1", season "2" of the stage "s2", both fights.
        data.Add("Season", testsupport::SeasonRow("1", {"p1"}));
        // The rows form a chain by id: season "2" lists province "p2", which lists stage "s2",
        // which names the layout "enemies". Both stages share that one layout, so a changed id
        // must be changed in the row that refers to it too.
        data.Add("Season", testsupport::SeasonRow("2", {"p2"}));
        data.Add("Province", testsupport::ProvinceRow("p1", {"s1"}));
        data.Add("Province", testsupport::ProvinceRow("p2", {"s2"}));
        data.Add("Stage", testsupport::StageRow("s1", "enemies"));
        data.Add("Stage", testsupport::StageRow("s2", "enemies"));
        data.Add("BattleView", testsupport::BattleLayoutRow("enemies", {"m1"}));
        // The base has already loaded once with the avatar parts. This second load follows the
        // rows added above so that they are part of the tables as well.
        data.Load();
        ::Player& player = data.PlayerSection();
        // The index is the level, so the default player at level 5 finds 500 here.
        player.ExpPerLevel = {0, 100, 200, 300, 400, 500, 600, 700, 800, 900};
        player.PlayerMaxLevel = 10;
        // Maps each statistic to the key of its label. "unknown_key" is there on purpose as the
        // odd one out: its label "t_unknown" has no line in the texts below.
        player.Achievement = std::make_shared<Achievement>(Json::parse(
            R"({"trial_tower_floor": "t_tower", "unknown_key": "t_unknown", "season_one_progress": "t_season",
                "season_one_hard_progress": "t_hard", "stronghold_level": "t_stronghold",
                "challenge_battle_level": "t_challenge", "highest_combo": "t_combo",
                "strongest_hero": "t_hero", "alliance_name": "t_alliance"})"));
        UseLanguages();
        // Kept in a member rather than a local, so a test can append lines and load the language
        // again.
        texts = "t_tower=Tower\nt_season=Campaign\nt_hard=Hard\nt_stronghold=Stronghold\nt_challenge=Challenge\n"
                "t_combo=Combo\nt_hero=Hero\nt_alliance=Alliance\nui_not_joined_alliance=No alliance\n"
                "cfg_stage_progress={0}-{1}\nk1=Kingdom One\nui_now=now\nui_ago= ago\n"
                "unit_day=d\nunit_hour=h\nunit_min=m\nunit_sec=s\n";
        testsupport::LoadLanguage({texts});
        // Find's result is used without a check, so each name listed here must be registered.
        for (const char* screen : {"PlayerInfoView", "AchievementPopupView", "SettingLanguageView",
                                   "RecentActivityView"})
            PutSample(ScreenRegistry::Find(screen)->path);
        PutSample(LanguageButton::TemplatesPath);
        PutSample("RecentActivity/Templates/RecentActivityItem");
        PutSample("Hud/Prefabs/HudYieldCell");
        h.Step();
    }
    // Routes, listeners, the language table and the loaded texts are static and would otherwise
    // carry over into the next test. The base goes last because it takes down what this fixture
    // was built on.
    void TearDown() override {
        RespondRoutes::Clear();
        ViewRespondListener::ResetStaticFields();
        AnyDataChangeListener::ResetStaticFields();
        LanguageButton::ResetStaticFields();
        I18NLoadingItem::ResetStaticFields();
        GdsManager::GdsLanguage = nullptr;
        I18N::ResetStaticFields();
        ProfileServerFixture::TearDown();
    }

    void PutSample(std::string_view address) {
        // The address serves as both content key and file name: "Hud/Prefabs/HudYieldCell" is read
        // from "content/sample/catalogue/Hud/Prefabs/HudYieldCell.json".
        const std::string at(address);
        h.Content().Put(at, testsupport::ReadTestFile("content/sample/catalogue/" + at + ".json"));
    }
    // Builds the table by hand instead of reading it from design data, and publishes it through
    // the static pointer that TearDown sets back to null.
    void UseLanguages() {
        auto table = std::make_shared<GdsLanguage>();
        table->DefaultLanguage = English;
        struct Row {
            const char* id;
            const char* nick;
            int32_t used;
            int32_t order;
        };
        // The rows are deliberately not in display order: sorted by order, the languages in use
        // are "40", "15", "10". Italian has the lowest order, so a list that forgot to leave out
        // unused languages would show it first.
        for (const Row& r : {Row{"10", "English", 1, 3}, Row{"40", "中文", 1, 1}, Row{"15", "Deutsch", 1, 2},
                             Row{"16", "Italiano", 0, 0}}) {
            auto item = std::make_shared<LanguageItem>();
            item->Id = r.id;
            item->NickName = r.nick;
            item->IconPath = std::string("Flags/") + r.id;
            item->_used = r.used;
            item->Order = r.order;
            item->I18NPath = {std::string("I18N/ui_") + r.id, std::string("I18N/more_") + r.id};
            table->Languages.insert_or_assign(r.id, item);
        }
        GdsManager::GdsLanguage = table;
        // The choice is stored as a number while the table's ids are text, so 10 here stands for
        // the id "10".
        h.Engine().GetSettings().SetInt(I18NLoadingItem::PrefsKey, 10);
    }

    // The screen of that name once it is open, or null.
    template <class T>
    T* Screen(const std::string& name, UiLayerEnum layer = UiLayerEnum::Popup) {
        // Being in the stack isn't enough: the node must also exist on the given layer, be active
        // and carry a T. A wrong layer therefore looks the same as a screen that isn't open.
        if (!ui.Manager().CheckUiExistInStack(name)) return nullptr;
        engine::Node* node = ui.Layer(layer)->Find(name);
        return node && node->ActiveInHierarchy() ? node->GetComponent<T>() : nullptr;
    }
    template <class T>
    T* Open(const std::string& name, std::any param = {}, UiLayerEnum layer = UiLayerEnum::Popup) {
        // Opening may take several frames, so this waits for the screen to appear. If it doesn't,
        // the check fails but the test goes on and null is returned, so callers should assert on
        // the result.
        ui.Manager().ShowUi(name, std::move(param));
        EXPECT_TRUE(h.RunUntil([&] { return Screen<T>(name, layer) != nullptr; }, 30)) << name;
        h.StepFrames(3);
        // Looked up again after the extra frames, because the screen may have closed in the
        // meantime.
        return Screen<T>(name, layer);
    }
    // Also inactive nodes below the screen, which the engine's own search skips.
    engine::Node* Below(engine::Component* screen, const std::string& path) {
        // A null screen gives null, so the result of Screen can be passed straight in.
        return screen ? screen->GetNode()->Find(path) : nullptr;
    }
    // The marker keeps a missing node or text component apart from a text that is there but empty.
    static std::string TextAt(engine::Node* node) {
        engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    // False as well when the node itself is active but one of its parents is not.
    static bool Shown(const engine::Node* node) { return node && node->ActiveInHierarchy(); }

    // Built on the harness of the base class, which is constructed before this member and
    // destroyed after it.
    testsupport::UiFixture ui{h};
    std::string texts;
};

}  // namespace profile_test
