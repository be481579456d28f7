/*
 * Exercises two static lookup tables: product ids with their kind and id list, and equipment buff
 * types. Entries arrive singly through AddSkuId or in bulk as JSON through LoadDerivationTable,
 * and both routes merge into the same product table. The tables outlive a test, so the fixture
 * resets them before and after it runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "gamedata/equipment/GdsEquipmentBuff.h"
#include "gamedata/store/GdsManager.h"

namespace {

class GdsDerivedLookupsTest : public ::testing::Test {
protected:
    void SetUp() override { GdsManager::ResetStaticFields(); }
    void TearDown() override { GdsManager::ResetStaticFields(); }
    static std::pair<ChargeItemType, std::vector<std::string>> Entry(const std::string& sku) {
        return GdsManager::SkuChargeItemTypeDict.at(sku);
    }
};

}  // namespace

TEST_F(GdsDerivedLookupsTest, AddSkuIdKeepsTheFirstKindAndEachIdOnce) {
    GdsManager::AddSkuId(std::string("p1"), ChargeItemType::Pass, "a");
    // "p1" is already filed as Pass, so this call appends "b" but does not turn the kind into
    // Fund. The next call repeats "a" and changes nothing.
    GdsManager::AddSkuId(std::string("p1"), ChargeItemType::Fund, "b");
    GdsManager::AddSkuId(std::string("p1"), ChargeItemType::Pass, "a");
    GdsManager::AddSkuId(std::string(""), ChargeItemType::Toad, "t");
    EXPECT_EQ(Entry("p1"), std::make_pair(ChargeItemType::Pass, std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Entry("").first, ChargeItemType::Toad) << "an empty product id is an ordinary one";
    EXPECT_THROW(GdsManager::AddSkuId(std::nullopt, ChargeItemType::Pass, "a"), ArgumentException);
}

TEST_F(GdsDerivedLookupsTest, DerivationTableAddsChargeInfoAndBuffTypes) {
    GdsManager::AddSkuId(std::string("p1"), ChargeItemType::Fund, "f");
    // "p1" already exists as Fund with "f", so Item1 is ignored for it, "a" is appended and the
    // second "f" is dropped. "p-attack" appears twice in the raw text on purpose.
    GdsManager::LoadDerivationTable(R"({
        "charge_info": {"p1": {"Item1": 2, "Item2": ["a", "f"]}, "p2": {"Item1": 7, "Item2": ["bp"]},
                        "p3": {"Item1": 0, "Item2": []}},
        "equipment_buff_type": {"p-attack": "3", "p-attack2": "4", "p-attack": "5"}})");
    EXPECT_EQ(Entry("p1"), std::make_pair(ChargeItemType::Fund, std::vector<std::string>{"f", "a"}));
    EXPECT_EQ(Entry("p2"), std::make_pair(ChargeItemType::BattlePass, std::vector<std::string>{"bp"}));
    EXPECT_FALSE(GdsManager::SkuChargeItemTypeDict.contains("p3")) << "an empty id list adds nothing";
    EXPECT_EQ(GdsEquipmentBuff::GdsEquipmentBuffType.at("p-attack2"), "4");
    EXPECT_EQ(GdsEquipmentBuff::GdsEquipmentBuffType.at("p-attack"), "5") << "a later entry replaces";

    EXPECT_ANY_THROW(GdsManager::LoadDerivationTable("{not json"));
    EXPECT_EQ(Entry("p2").second.size(), 1u) << "a broken text leaves what was loaded";
    // One reset must clear both tables, although the buff types live in GdsEquipmentBuff.
    GdsManager::ResetStaticFields();
    EXPECT_TRUE(GdsManager::SkuChargeItemTypeDict.empty());
    EXPECT_TRUE(GdsEquipmentBuff::GdsEquipmentBuffType.empty());
}
