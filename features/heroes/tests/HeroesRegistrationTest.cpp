#include "features/heroes/HeroesRegistration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "features/heroes/cards/TroopCardView.h"
#include "features/heroes/detail/TroopDetailPageView.h"
#include "features/heroes/handbook/PictorialBookSkipItemView.h"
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
        PictorialBookSkipItemView::ResetStaticFields();
    }
};

// Every reset the roster registers is on the soft reload's pinned list, so the reload runs it.
TEST_F(HeroesRegistrationTest, EveryResetIsOnTheSoftReloadList) {
    const std::vector<std::string> names = StaticResetRegistry::Names();
    ASSERT_FALSE(names.empty());
    const auto& list = ReloadManager::ResetList();
    for (const std::string& name : names)
        EXPECT_NE(std::find(list.begin(), list.end(), name), list.end()) << name << " is not on the reload list";
    for (const char* name : {"TroopDetailPageView", "TroopCardView", "PictorialBookSkipItemView", "HeroCardView"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

// The soft reload drops what the roster's statics hold.
TEST_F(HeroesRegistrationTest, TheSoftReloadClearsTheRosterStatics) {
    int heard = 0;
    TroopDetailPageView::TroopLockChange.Add([&] { ++heard; });
    TroopDetailPageView::TroopDetailPageCloseAction.Add([&] { ++heard; });
    TroopDetailPageView::ControlSummonScrollAction.Add([&](bool) { ++heard; });
    TroopCardView::ClickEvent.Add([&](TroopCardView*) { ++heard; });
    PictorialBookSkipItemView::CloseHeroDetailEvent.Add([&] { ++heard; });
    ReloadManager::ResetStaticFields();
    TroopDetailPageView::TroopLockChange.Invoke();
    TroopDetailPageView::TroopDetailPageCloseAction.Invoke();
    TroopDetailPageView::ControlSummonScrollAction.Invoke(false);
    TroopCardView::ClickEvent.Invoke(nullptr);
    PictorialBookSkipItemView::CloseHeroDetailEvent.Invoke();
    EXPECT_EQ(heard, 0);
}

// The roster's commands are on the catalogue and its cards and pages on the component registry, so scenes and
// templates can name them.
TEST_F(HeroesRegistrationTest, TheRosterCommandsCardsAndPagesAreRegistered) {
    EXPECT_TRUE(CommandCatalogue::Find("refresh_is_pre"));
    for (const char* type : {"TroopCardView", "TroopDetailPageView", "HeroCardView", "HeroCardViewHelper"})
        EXPECT_TRUE(engine::ComponentRegistry::Instance().Find(type)) << type;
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
