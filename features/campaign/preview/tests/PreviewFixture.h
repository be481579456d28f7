#pragma once
// The stage preview's design rows on top of the campaign fixture's, connected to the loopback game server,
// with the texts they name. Season "1" confines Normal and Hard to its first province p1 (Normal tints the
// preview red); p1 has a title. In p1: s1 has the modes me and mn, the battle view "pv" (ordinary m1, Boss
// boss1, rare m2, Boss boss2, m1 again; boss ids "-1", "m2", "bigboss" and ""), the drops i1 i2 i3 of which
// two are shown, a lord skill and two stage skills on map 5; s2 keeps the fixture's four modes; s3 has the one
// mode me on map 3. The mode me has three star conditions (texts star_0 to star_2), a first-finish reward of
// 50 i1 and three boss buffs. The romance "r1" tells season "1" as its chapter. The season event "ev1" covers
// season 1 from 900 to 5000 with an ordinary and a special loot for s1 (the special one from package "pack1").

#include <memory>
#include <string>

#include "features/campaign/map/PlotModelView.h"
#include "features/campaign/preview/StageDetailPageModelView.h"
#include "features/campaign/preview/StageModesSelectView.h"
#include "features/campaign/result/StageWinPageModelView.h"
#include "features/campaign/tests/CampaignFixture.h"
#include "features/history/HistoryStageItemModelView.h"
#include "foundation/I18N.h"
#include "testsupport/BattleFixture.h"
#include "testsupport/LanguageLoader.h"

namespace preview_test {

using namespace campaign_test;

class PreviewFixture : public CampaignServerFixture {
protected:
    void SetUp() override {
        CampaignServerFixture::SetUp();
        ResetPreview();
        AddPreviewRows();
        data.Load();
        testsupport::LoadLanguage(
            {"title_s1=The Ford\nname_s1=Crossing\ntitle_p1=Riverlands\nname_p1=North\n"
             "lord=Rally\neasy=Easy\nnormal=Normal\nstar_0=Win\nstar_1=Lose none\nstar_2=No revive\n"
             "ui_stage_modes_lock_title=Locked\nui_stage_modes_lock_desc=Clear the mode before\n"});
    }
    void TearDown() override {
        I18N::ResetStaticFields();
        ResetPreview();
        CampaignServerFixture::TearDown();
    }
    static void ResetPreview() {
        HistoryStageItemModelView::ResetStaticFields();
        StageModesSelectView::ResetStaticFields();
        StageWinPageModelView::ResetStaticFields();
    }

    void AddPreviewRows() {
        Json season = testsupport::SeasonRow("1", {"p1", "p2", "p3"});
        season["multi_difficulty"] =
            Json::array({{{"difficulty", 1}, {"furthest_province", "p1"}, {"preview_tint", "FF0000"}},
                         {{"difficulty", 2}, {"furthest_province", "p1"}}})
                .dump();
        data.Add("Season", season);
        Json p1 = Province("p1", {"s1", "s2", "s3"}, Json());
        p1["title"] = "title_p1";
        data.Add("Province", p1);
        Json s1 = testsupport::StageRow("s1", "pv");
        s1["modes_data"] = Json::array({"me", "mn"});
        s1["title"] = "title_s1";
        s1["display_name"] = "name_s1";
        s1["yield_shown"] = Json::array({"i1", "i2", "i3"});
        s1["yield_shown_num"] = 2;
        s1["preview_img"] = "BattleMap/Sprites/BattleMapTop5";
        s1["lord_skill"] = Json::array({{{"stage_skill", "lord"}, {"turns", 4}}});
        s1["battle_skill"] =
            Json::array({{{"stage_skill", "quake"}, {"turns", 3}}, {{"stage_skill", "quake"}, {"turns", 5}}});
        data.Add("Stage", s1);
        Json s3 = testsupport::StageRow("s3", "fights");
        s3["modes_data"] = Json::array({"me"});
        s3["preview_img"] = "BattleMap/Sprites/BattleMapTop3";
        data.Add("Stage", s3);

        Json easy = ModeRow("me", "easy", 3);
        easy["first_finish_yield"] = Json::array({Json::array({0, 0, Json::array({"u", Json::array({"i-i1", 50})})})});
        easy["boss_buff"] = Json::array({"b1", "b2", "b3"});
        for (size_t i = 0; i < 3; ++i) easy["stars_config"][i]["star_desc"] = "star_" + std::to_string(i);
        data.Add("StageModesData", easy);

        Json view =
            testsupport::BattleLayoutRow("pv", {"m1", "boss1", "m2", "boss2", "m1"}, {"-1", "m2", "bigboss", ""});
        data.Add("BattleView", view);
        data.Add("HeroAttributes",
                 Json{{"id", "attr_monster"},
                      {"name", "attr_monster"},
                      {"attr_formulas", Json::array({Json::array({"80 + level * 5", "40", "800"})})}});
        data.AddHeroBasics();
        data.Add("Hero", testsupport::PlayerDesignData::HeroRow("sage", 3, "0"));
        for (auto [id, type] : {std::pair{"m1", 1}, {"m2", 2}, {"boss1", 3}, {"boss2", 3}, {"bigboss", 4}})
            data.Add("Monster", testsupport::MonsterRow(id, ElementEnum::Blue, type));
        for (const char* id : {"i1", "i2", "i3"}) {
            Json item = testsupport::ItemRow(id);
            item["icon_path"] = std::string("Icons/") + id;
            data.Add("Item", item);
        }
        for (const char* id : {"b1", "b2", "b3"}) {
            Json buff = testsupport::BuffRow(id, {});
            buff["icon"] = std::string("Buffs/") + id;
            buff["display_name"] = std::string("buff_") + id;
            buff["description"] = std::string("buff_desc_") + id;
            data.Add("BattleBuff", buff);
        }
        for (const char* skill : {"lord", "quake"}) data.Add("Skill", testsupport::SkillRow(skill, {}));
        data.Add("Romance", testsupport::RomanceRow("r1", "1", 1));

        Json event = testsupport::SeasonEventRow("ev1", {500, 900, 5000, 6000}, {"1"});
        event["event_loot_shown"] =
            Json{{"s1", Json::array({Json::array({0, 0, Json::array({"u", Json::array({"i-i2", 3})})})})}};
        event["event_special_loot_shown"] =
            Json{{"s1", Json::array({Json::array({0, 0, Json::array({"u", Json::array({"i-i3", 1})})})})}};
        event["special_pack"] = "pack1";
        data.Add("SeasonEvent", event);
    }

    // The map's selection of season 1, province 1.
    static void SelectPlot(int32_t stage) {
        PlotModelView::SelectedSeason = 1;
        PlotModelView::SelectedProvince = 1;
        PlotModelView::SelectedStage = stage;
    }
};

}  // namespace preview_test
