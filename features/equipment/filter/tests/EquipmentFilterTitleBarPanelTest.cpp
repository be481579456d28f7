// The group title row of the equipment grids: what each header id shows, and the suit bonus lines, two to a row.

#include "features/equipment/filter/EquipmentFilterTitleBarPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;

// "w5" is a weapon of the suit "s1" (the basics); "p3" belongs to the suit "twin", whose bonuses are a whole
// 250 at four pieces and a percentage 250 at two (listed in that order); "x3" is a 3-star armor of no suit.
class EquipmentFilterTitleBarPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.AddEquipmentBasics();
        for (const auto& [id, percentage] : {std::pair{"whole", 0}, std::pair{"pct", 1}})
            data.Add("EquipmentBuff", Json{{"id", id},
                                           {"name", ""},
                                           {"description", std::string("buff_") + id},
                                           {"related_skill_effects", ""},
                                           {"is_percentage", percentage},
                                           {"variable_formula", "250"},
                                           {"equipment_buff_type", "ha-eq_health_bonus"},
                                           {"power", Json::array()}});
        data.Add("EquipmentSuit", Json::parse(R"({"id": "twin", "name": "", "display_name": "suit_twin",
            "suit_star": 3, "suit_part": ["p3"], "parts_effect": {"4": ["whole"], "2": ["pct"]}})"));
        data.Add("Equipment", PlayerDesignData::EquipmentRow("p3", 2, 3));
        data.Add("Equipment", PlayerDesignData::EquipmentRow("x3", 3, 3));
        data.Load();
        testsupport::LoadLanguage(
            {"equipment_part_1=Weapon\nui_n_stars={0} stars\nsuit_twin=Twin\nui_in_bulk=Loose\n"
             "equipment_piece_n={0} pieces\nui_equip_suit_buff_desc={0}{1}: {3} {2}\nbuff_whole=Whole\n"
             "buff_pct=Pct\n"});
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "equipments": {
            "e1": {"id": "e1", "base_id": "w5", "level": 1}, "e2": {"id": "e2", "base_id": "p3", "level": 1},
            "e3": {"id": "e3", "base_id": "x3", "level": 1}}})");
        user->InitEquipments();
        UserDataUpdateManager::UserDataInstance = user;

        engine::Node* root = h.Engine().CreateScene("Main")->CreateRoot("Title");
        panel = root->AddComponent<EquipmentFilterTitleBarPanel>();
        panel->TitleText = root->CreateChild("Title")->AddComponent<engine::Text>();
        panel->DescriptionText = root->CreateChild("Description")->AddComponent<engine::Text>();
    }
    void TearDown() override {
        UserDataUpdateManager::UserDataInstance = nullptr;
        testsupport::LoadLanguage({});
    }

    // The shown title and description; "-" for a hidden one.
    std::pair<std::string, std::string> Shown(const std::string& headerId) {
        panel->InitWithEquipmentId(headerId);
        auto text = [](const engine::Ref<engine::Text>& label) {
            return label->GetNode()->ActiveSelf() ? label->text : std::string("-");
        };
        return {text(panel->TitleText), text(panel->DescriptionText)};
    }

    testsupport::EngineHarness h;
    PlayerDesignData data;
    std::shared_ptr<UserData> user;
    EquipmentFilterTitleBarPanel* panel = nullptr;
};

TEST_F(EquipmentFilterTitleBarPanelTest, EachHeaderKindShowsItsTitleAndOnlyASuitItsBonuses) {
    struct Case {
        const char* header;
        std::string title;
        std::string description;
    };
    const Case cases[] = {
        {"part-e1", "Weapon", "-"},
        {"star-e3", "3 stars", "-"},
        {"suit-e2", "Twin", "2 pieces: Pct +2.50%\t4 pieces: Whole +250"},
        {"suit-e3", "Loose", "-"},
        // A piece the player no longer holds, an unknown kind, no dash and no id leave the row empty.
        {"suit-gone", "-", "-"},
        {"other-e1", "-", "-"},
        {"e1", "-", "-"},
        {"", "-", "-"},
    };
    for (const Case& c : cases) {
        // Shown after a full row, so that each case also shows what it hides.
        Shown("suit-e2");
        EXPECT_EQ(Shown(c.header), std::make_pair(c.title, c.description)) << c.header;
    }
}

TEST_F(EquipmentFilterTitleBarPanelTest, BonusLinesGoByPiecesWornAndPairUpPerRow) {
    auto lines = EquipmentFilterTitleBarPanel::GetSuitAttrData("twin");
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 2u);
    EXPECT_EQ((*lines)[0].UnLockWearNumber, 2);
    EXPECT_EQ((*lines)[0].EquipmentBuffId, "pct");
    EXPECT_EQ((*lines)[1].UnLockWearNumber, 4);
    EXPECT_FALSE(EquipmentFilterTitleBarPanel::GetSuitAttrData("nothing"));

    // Three lines: a tab after the first, a line break after the second, nothing after the last.
    data.Add("EquipmentSuit", Json::parse(R"({"id": "trio", "name": "", "display_name": "suit_twin",
        "suit_star": 3, "suit_part": ["t3"], "parts_effect": {"2": ["whole", "pct"], "3": ["whole"]}})"));
    data.Add("Equipment", PlayerDesignData::EquipmentRow("t3", 4, 3));
    data.Load();
    user->Equipments->insert_or_assign("e4", std::make_shared<EquipmentData>("e4", "t3"));
    EXPECT_EQ(Shown("suit-e4").second, "2 pieces: Whole +250\t2 pieces: Pct +2.50%\n3 pieces: Whole +250");
}

}  // namespace
