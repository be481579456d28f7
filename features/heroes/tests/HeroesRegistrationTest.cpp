#include "features/heroes/HeroesRegistration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "features/heroes/TroopDetailPageView.h"
#include "features/heroes/cards/TroopCardView.h"
#include "foundation/StaticResetRegistry.h"
#include "net/CommandCatalogue.h"
#include "platform/engine/ComponentRegistry.h"
#include "startup/reload/ReloadManager.h"

namespace {

class HeroesRegistrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        StaticResetRegistry::Clear();
        CommandCatalogue::Clear();
        RegisterHeroes();
    }
    void TearDown() override {
        StaticResetRegistry::Clear();
        CommandCatalogue::Clear();
        TroopDetailPageView::ResetStaticFields();
        TroopCardView::ResetStaticFields();
    }
};

// Every reset the roster registers is on the soft reload's pinned list, so the reload runs it.
TEST_F(HeroesRegistrationTest, EveryResetIsOnTheSoftReloadList) {
    const std::vector<std::string> names = StaticResetRegistry::Names();
    ASSERT_FALSE(names.empty());
    const auto& list = ReloadManager::ResetList();
    for (const std::string& name : names)
        EXPECT_NE(std::find(list.begin(), list.end(), name), list.end()) << name << " is not on the reload list";
    for (const char* name : {"TroopDetailPageView", "TroopCardView"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

// The soft reload drops what the roster's statics hold.
TEST_F(HeroesRegistrationTest, TheSoftReloadClearsTheRosterStatics) {
    int lockChanges = 0, clicks = 0;
    TroopDetailPageView::TroopLockChange.Add([&] { ++lockChanges; });
    TroopCardView::ClickEvent.Add([&](TroopCardView*) { ++clicks; });
    ReloadManager::ResetStaticFields();
    TroopDetailPageView::TroopLockChange.Invoke();
    TroopCardView::ClickEvent.Invoke(nullptr);
    EXPECT_EQ(lockChanges, 0);
    EXPECT_EQ(clicks, 0);
}

// The roster's commands are on the catalogue and its cards on the component registry, so scenes and templates
// can name them.
TEST_F(HeroesRegistrationTest, TheRosterCommandsAndCardsAreRegistered) {
    EXPECT_TRUE(CommandCatalogue::Find("refresh_is_pre"));
    EXPECT_TRUE(engine::ComponentRegistry::Instance().Find("TroopCardView"));
}

// Roster sorting and filtering: the filter bar and the sort panel are component types, and the orderings',
// the panel's and the equipment list's resets are registered.
TEST_F(HeroesRegistrationTest, TheSortingAndFilteringTypesAndResetsAreRegistered) {
    for (const char* type : {"HeroListPageFilter", "HeroOrTroopSortPanel"})
        EXPECT_NE(engine::ComponentRegistry::Instance().Find(type), nullptr) << type;
    const std::vector<std::string> names = StaticResetRegistry::Names();
    for (const char* name : {"HeroCompareUtils", "HeroOrTroopSortPanel", "EquipmentFilterManager"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

}  // namespace
