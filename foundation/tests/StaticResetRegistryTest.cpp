#include "foundation/StaticResetRegistry.h"

#include <gtest/gtest.h>

#include "foundation/CipherSettings.h"
#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "foundation/game/FoundationResets.h"
#include "foundation/messenger/NewMessengerManager.h"
#include "foundation/ui/HyperText.h"
#include "foundation/ui/ImageText.h"
#include "testsupport/LanguageLoader.h"

namespace {

class StaticResetRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { StaticResetRegistry::Clear(); }
    void TearDown() override {
        StaticResetRegistry::Clear();
        I18N::ResetStaticFields();
        Foundation::Utility::ResetStaticFields();
    }
};

}  // namespace

TEST_F(StaticResetRegistryTest, ResetsEveryRegisteredClassInOrderOnce) {
    std::vector<std::string> order;
    StaticResetRegistry::Add("First", [&] { order.push_back("First"); });
    StaticResetRegistry::Add("Second", [&] { order.push_back("Second"); });
    StaticResetRegistry::Add("First", [&] { order.push_back("First again"); });  // replaced in place
    StaticResetRegistry::ResetAll();
    EXPECT_EQ(order, (std::vector<std::string>{"First again", "Second"}));
    EXPECT_EQ(StaticResetRegistry::Names(), (std::vector<std::string>{"First", "Second"}));
}

TEST_F(StaticResetRegistryTest, FoundationResetsClearTheTextTableAndTheClockOffset) {
    RegisterFoundationResets();
    RegisterFoundationResets();
    EXPECT_EQ(StaticResetRegistry::Names(),
              (std::vector<std::string>{"Foundation::Utility", "I18N", "MainThreadDelegateAction",
                                        "CanSuspendMainThreadDelegateAction", "Messenger", "NewMessenger",
                                        "EventsPoster", "SafeAreaUiAdjuster", "LatticeSimulation", "Clickable",
                                        "SpecialScrollRect", "ShowChangingUiBase", "MinWidthHeightRateUiContainer",
                                        "RangeRectGetter", "HyperText", "ImageText"}));
    testsupport::LoadLanguage({"k=v"});
    I18N::KeyNotFoundEvent.Add([](const std::string&) {});
    Foundation::Utility::SetLocalServerDeltaTime(42);
    CipherSettings::Set(CipherSettings{"AbCdEfGh"});
    HyperText::OnHrefClick = [](HyperText*, const std::string&) {};
    ImageText::DespawnMethod = [](engine::Node*) {};
    NewMessengerManager::TrackEventListenerInfos.insert_or_assign("t1", ListenerInfo{"t1", nullptr, nullptr});
    StaticResetRegistry::ResetAll();
    EXPECT_TRUE(NewMessengerManager::TrackEventListenerInfos.empty()) << "with the foundation utility";
    EXPECT_FALSE(HyperText::OnHrefClick);
    EXPECT_FALSE(ImageText::DespawnMethod);
    EXPECT_EQ(CipherSettings::Current().KeyText, CipherSettings::DefaultKeyText);
    EXPECT_FALSE(I18N::HasKey("k"));
    EXPECT_EQ(I18N::KeyNotFoundEvent.Count(), 0u);
    EXPECT_EQ(Foundation::Utility::LocalServerDeltaTime(), 0);
}
