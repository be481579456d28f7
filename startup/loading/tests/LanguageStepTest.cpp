// The language step and the game language: the table chosen by package, the start language, the preloaded
// and the full texts with their notices, late texts of an earlier load.

#include "startup/loading/I18NLoadingItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/EncryptDecrypt.h"
#include "foundation/I18N.h"
#include "gamedata/records/social/GdsLanguage.h"
#include "gamedata/store/GdsManager.h"
#include "net/ChatInfo.h"
#include "net/NetworkManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/EngineHarness.h"

namespace {

using nlohmann::ordered_json;

// One row of a table's language list. With used at 0 the language is listed but not offered, as
// "15" is below.
ordered_json Entry(const std::string& id, std::vector<std::string> files, int used = 1) {
    return {{"id", id}, {"name", id}, {"i18n", std::move(files)}, {"used", used}};
}

// Builds three language tables, the preloaded texts and the full texts, and counts the two notices
// of the language step. Steps take part only where a test adds one; other tests call the static
// functions directly.
class LanguageStep : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        auto& app = h.Engine().GetApplication();
        app.SetPackageId("com.pawnline.sample");
        app.SetVersion("1.0.0");
        app.SetDeviceLanguage(engine::SystemLanguage::English);
        // The ordered JSON type keeps the tables in the order written, which matters because the
        // first match wins. The package "com.pawnline.sample" gets the second table although that
        // names only "com.pawnline", so the match is not an equality test. The table naming
        // "emberfall" serves packages no table matches.
        ordered_json tables = {{"other",
                                {{"package_name", {"com.else"}},
                                 {"default_language", "14"},
                                 {"language_list", {{"14", Entry("14", {"I18N/fr"})}}}}},
                               {"sample",
                                {{"package_name", {"com.pawnline"}},
                                 {"default_language", "10"},
                                 {"language_list",
                                  {{"10", Entry("10", {"I18N/c_en_c_ui", "I18N/en_b", "I18N/en_c"})},
                                   {"40", Entry("40", {"I18N/zh"})},
                                   {"15", Entry("15", {"I18N/de"}, 0)}}}}},
                               {"fallback",
                                {{"package_name", {"emberfall"}},
                                 {"default_language", "21"},
                                 {"language_list", {{"21", Entry("21", {"I18N/it"})}}}}}};
        h.Resources().Put(I18NLoadingItem::LanguagePath, EncryptDecrypt::Encrypt(tables.dump()));
        // Only languages 10 and 40 have preloaded texts. The space after the colon has to survive
        // parsing, since the version notice is expected as "Version 10: 1.0.0".
        for (const char* n : {"10", "40"}) {
            h.Resources().Put(std::string("PreloadRes/system_") + n,
                              EncryptDecrypt::Encrypt(std::string("version_colon=Version ") + n + ": \nsystem=" + n));
            h.Resources().Put(std::string("PreloadRes/International/General_") + n,
                              EncryptDecrypt::Encrypt(std::string("general=") + n));
            h.Resources().Put(std::string("PreloadRes/International/Google_") + n,
                              EncryptDecrypt::Encrypt(std::string("google=") + n));
        }
        // Both en_ui and en_b define "shared", which shows whose text wins when files overlap.
        h.Content().Put("I18N/en_ui", EncryptDecrypt::Encrypt("ui=en\nshared=en_ui"));
        h.Content().Put("I18N/en_b", EncryptDecrypt::Encrypt("b=en\nshared=en_b"));
        h.Content().Put("I18N/en_c", EncryptDecrypt::Encrypt("c=en"));
        h.Content().Put("I18N/zh", EncryptDecrypt::Encrypt("ui=zh"));
        // Both listeners capture the fixture, so they must be gone before it is destroyed; Reset
        // in TearDown clears the step's static state.
        I18NLoadingItem::LanguageChanged.Add([this] { ++changed; });
        I18NLoadingItem::GetVersionEvent.Add([this](const std::string& v) { versions.push_back(v); });
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        I18NLoadingItem::ResetStaticFields();
        LoadingItemBase::ResetStaticFields();
        AssetBundleManager::ResetStaticFields();
        // The language table and the chat's language source belong to other classes, so they are
        // nulled by hand next to the class resets.
        GdsManager::GdsLanguage = nullptr;
        I18N::ResetStaticFields();
        ChatInfo::GetLanguage = nullptr;
    }

    // Preload and Weight are set while the node is inactive, so activation already sees them. The
    // routine's first part runs inside this call: the preload test finds the version raised
    // without stepping a frame.
    I18NLoadingItem* AddStep(const std::string& name, bool preload) {
        engine::Node* node = h.Engine().CreateScene(name)->CreateRoot(name);
        node->SetActive(false);
        auto* step = node->AddComponent<I18NLoadingItem>();
        step->Preload = preload;
        step->Weight = 1;
        node->SetActive(true);
        step->StartRoutine(step->LoadingRoutine());
        return step;
    }

    testsupport::EngineHarness h;
    int changed = 0;
    std::vector<std::string> versions;
};

TEST_F(LanguageStep, TheStartLanguageComesFromTheStoredChoiceTheDeviceOrTheTablesDefault) {
    struct Case {
        const char* what;
        engine::SystemLanguage device;
        // Empty means that no choice was stored.
        std::optional<int32_t> stored;
        int32_t expected;
    };
    using L = engine::SystemLanguage;
    // Table "sample" offers 10 and 40 and defaults to 10. German is listed with used 0 and Italian
    // appears only in the fallback table, so both end at 10. The stored 99 is not in the table, so
    // the choice falls back to the device, and Chinese gives 40.
    for (const Case& c : {Case{"generic Chinese", L::Chinese, {}, 40}, Case{"offered", L::English, {}, 10},
                          Case{"listed but not offered", L::German, {}, 10}, Case{"not listed", L::Italian, {}, 10},
                          Case{"a stored choice wins", L::English, 40, 40},
                          Case{"a stored language the table no longer holds", L::Chinese, 99, 40}}) {
        SCOPED_TRACE(c.what);
        h.Engine().GetApplication().SetDeviceLanguage(c.device);
        // The cases share one engine, so a choice stored by an earlier case would otherwise decide
        // the next one.
        h.Engine().GetSettings().DeleteAll();
        if (c.stored) h.Engine().GetSettings().SetInt(I18NLoadingItem::PrefsKey, *c.stored);
        I18NLoadingItem::InitLanguage();
        EXPECT_EQ(I18NLoadingItem::SystemLanguage(), c.expected);
        EXPECT_EQ(I18NLoadingItem::GetLanguage(), std::to_string(c.expected));
        // The choice only reads the setting: even the unusable 99 stays stored.
        if (c.stored) {
            EXPECT_EQ(h.Engine().GetSettings().GetInt(I18NLoadingItem::PrefsKey), *c.stored);
        }
    }
}

TEST_F(LanguageStep, TheTableIsTheFirstForThePackageElseTheOneForTheFallbackName) {
    I18NLoadingItem::InitLanguage();
    // An assertion that ends the test here, because the next line reads through the pointer.
    ASSERT_TRUE(GdsManager::GdsLanguage);
    EXPECT_EQ(GdsManager::GdsLanguage->DefaultLanguage, "10");
    // No table matches this package, so the "emberfall" table with default 21 is taken.
    h.Engine().GetApplication().SetPackageId("org.unknown");
    I18NLoadingItem::InitLanguage();
    EXPECT_EQ(GdsManager::GdsLanguage->DefaultLanguage, "21");
    // Valid JSON, but an array where an object of tables is needed.
    h.Resources().Put(I18NLoadingItem::LanguagePath, EncryptDecrypt::Encrypt("[1]"));
    EXPECT_THROW(I18NLoadingItem::InitLanguage(), FormatException);
    // A default that is no integer fails the choice, not a later request that reads the language.
    h.Resources().Put(I18NLoadingItem::LanguagePath,
                      EncryptDecrypt::Encrypt(R"({"t": {"package_name": ["emberfall"], "default_language": "ten",
                                                        "language_list": {}}})"));
    // The package is still "org.unknown", so this table is reached through the fallback name.
    EXPECT_THROW(I18NLoadingItem::InitLanguage(), FormatException);
}

TEST_F(LanguageStep, ThePreloadRaisesTheVersionOnceAfterItsThirdTextAndTheStepCompletes) {
    // The texts in the table when the version is raised: all three, the Google one last.
    std::vector<std::string> textsAtVersion;
    // The texts are read from inside the notice. Read after AddStep they would be there in any
    // case, and a version raised too early would go unnoticed.
    I18NLoadingItem::GetVersionEvent.Add([&](const std::string&) {
        textsAtVersion = {I18N::GetString("system"), I18N::GetString("general"), I18N::GetString("google")};
    });
    I18NLoadingItem* step = AddStep("Preload", true);
    // Comparing the whole list also proves that the notice came once. The value is the
    // "version_colon" text of language 10 followed by the application's version.
    EXPECT_EQ(versions, std::vector<std::string>{"Version 10: 1.0.0"});
    EXPECT_EQ(textsAtVersion, (std::vector<std::string>{"10", "10", "10"}));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(I18N::GetString("google"), "10");
    EXPECT_EQ(I18N::GetString("system"), "10");
    ASSERT_TRUE(h.RunUntil([&] { return step->Complete; }, 10));
    // The activation installed the chat's language source.
    EXPECT_EQ(ChatInfo::Language(), "10");
}

TEST_F(LanguageStep, TheFullTextsRaiseTheNoticeOnceAfterTheLastWhateverTheirOrder) {
    // The full step works with the language chosen here. The preload test makes no such call, so
    // there the choice is made by the step itself.
    I18NLoadingItem::InitLanguage();
    for (const char* file : {"I18N/en_c", "I18N/en_ui", "I18N/en_b"}) h.Hold(file);
    I18NLoadingItem* step = AddStep("Full", false);
    // All three files are still held, so completing does not wait for the full texts to arrive.
    ASSERT_TRUE(h.RunUntil([&] { return step->Complete; }, 10));
    EXPECT_EQ(changed, 0);
    // "I18N/c_en_c_ui" is loaded as "I18N/en_ui".
    for (const char* file : {"I18N/en_c", "I18N/en_ui", "I18N/en_b"}) {
        SCOPED_TRACE(file);
        // Checked before each release, so neither the first nor the second arrival may raise the
        // notice.
        EXPECT_EQ(changed, 0);
        h.Unhold(file);
        h.StepFrames(2);
    }
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(I18N::GetString("ui"), "en");
    // en_b follows en_ui both in the language's list and in the order of arrival here, and its
    // text replaces the earlier one.
    EXPECT_EQ(I18N::GetString("shared"), "en_b");
    // The version notice belongs to the preload; a full load raises none.
    EXPECT_TRUE(versions.empty());
}

TEST_F(LanguageStep, ATextFileTheCatalogueCannotLoadFailsTheFullStepNamingTheFile) {
    I18NLoadingItem::InitLanguage();
    h.Fail("I18N/en_b");
    std::vector<std::string> errors;
    LoadingItemBase::LoadingItemErrorAction.Add(
        [&](const std::string& name, const std::string& e) { errors.push_back(name + ": " + e); });
    I18NLoadingItem* step = AddStep("Full", false);
    ASSERT_TRUE(h.RunUntil([&] { return step->ErrorHappen; }, 10));
    h.StepFrames(5);
    EXPECT_FALSE(step->Complete);
    // "Full" is the node's name, given to AddStep. One notice is expected, for the one file that
    // failed.
    EXPECT_EQ(errors, std::vector<std::string>{"Full: The language file \"I18N/en_b\" cannot be loaded."});
    // The other two files may load, but a load that lacks one of its texts must not announce a
    // changed language.
    EXPECT_EQ(changed, 0);
    // A later load by the settings is not the step's: its failures are only logged.
    h.Fail("I18N/zh");
    I18NLoadingItem::SetSystemLanguage(40);
    h.StepFrames(3);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(LanguageStep, ChangingTheLanguageReloadsOnlyAnotherOfferedLanguageAndIgnoresLateTexts) {
    I18NLoadingItem::InitLanguage();
    for (const char* file : {"I18N/en_c", "I18N/en_ui", "I18N/en_b", "I18N/zh"}) h.Hold(file);
    // Starts a load without any step, so its files can still be on their way when the language
    // changes.
    I18NLoadingItem::LoadLanguage(I18NLoadingItem::SystemLanguage(), false, true);
    // The marker is in no file, so it lasts exactly until a reload empties the dictionary.
    I18N::Dictionary()["marker"] = "kept";

    I18NLoadingItem::SetSystemLanguage(10);  // the language in use
    I18NLoadingItem::SetSystemLanguage(7);   // not in the table
    EXPECT_EQ(I18N::GetString("marker"), "kept");
    // A refused request must not leave a stored choice behind either.
    EXPECT_FALSE(h.Engine().GetSettings().HasKey(I18NLoadingItem::PrefsKey));

    I18NLoadingItem::SetSystemLanguage(40);
    EXPECT_EQ(h.Engine().GetSettings().GetInt(I18NLoadingItem::PrefsKey), 40);
    // A key without a text comes back with "~" in front. The dictionary was thus emptied by the
    // request itself, before any file of the new language arrived.
    EXPECT_EQ(I18N::GetString("marker"), "~marker");
    // The preloaded texts of language 40 are back at once, while its full text is still held.
    EXPECT_EQ(I18N::GetString("general"), "40");
    EXPECT_EQ(changed, 0);
    // The English files of the earlier load arrive first: they neither count nor add their texts.
    for (const char* file : {"I18N/en_c", "I18N/en_ui", "I18N/en_b"}) h.Unhold(file);
    h.StepFrames(3);
    // Language 40 waits for a single file, so counting even one late English file would have
    // raised the notice here.
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(I18N::GetString("b"), "~b");
    h.Unhold("I18N/zh");
    h.StepFrames(2);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(I18N::GetString("ui"), "zh");
}

TEST_F(LanguageStep, TheHooksGiveTheTransportTheLanguageAndThePlayerStateTheNotice) {
    I18NLoadingItem::InstallHooks();
    I18NLoadingItem::InitLanguage();
    // The transport gets the language as a number, while GetLanguage returns it as a string.
    EXPECT_EQ(NetworkManager::Hooks::GameLanguage(), 10);
    int heard = 0;
    // The hook returns a function that removes the listener. The second notice comes after that
    // call, so heard stays at 1.
    auto unsubscribe = UserDataUpdateManager::Hooks::SubscribeLanguageChanged([&] { ++heard; });
    I18NLoadingItem::LanguageChanged.Invoke();
    unsubscribe();
    I18NLoadingItem::LanguageChanged.Invoke();
    EXPECT_EQ(heard, 1);
    // The fixture's Reset does not name these two hooks, so the test clears what it installed and
    // later tests start without them.
    NetworkManager::Hooks::GameLanguage = nullptr;
    UserDataUpdateManager::Hooks::SubscribeLanguageChanged = nullptr;
}

}  // namespace
