// The screen registry against the production registration list and the sample content: every row's template
// is in the sample (or on the list of unreached screens, marked as without one), the view type it names is registered
// as a screen, and every screen the sample carries opens by name.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle/flow/BattleFeatureHooks.h"
#include "foundation/StaticResetRegistry.h"
#include "net/CommandCatalogue.h"
#include "net/LoginManager.h"
#include "net/NetworkManager.h"
#include "net/PlatformAsync.h"
#include "net/ServerPushMessageListener.h"
#include "net/TutorialGuideHook.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "player/UserDataLoading.h"
#include "registration/ModuleRegistrations.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LoginAnswers.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/RegistrationReset.h"
#include "testsupport/TestData.h"
#include "testsupport/UiFixture.h"
#include "ui/forcepopup/ForcePopupKinds.h"
#include "ui/framework/IView.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiManager.h"
#include "ui/framework/UnreachedScreens.h"
#include "ui/respond/RespondFeatureHooks.h"
#include "ui/respond/RespondRoutes.h"

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// The screens the sample content carries no template of: those of the unreached list marked so.
bool NotInSample(std::string_view name) {
    const UnreachedScreen* screen = FindUnreachedScreen(name);
    return screen && !screen->inSample;
}

// The sample template of a screen, relative to the source tree: among the catalogue's files or the built-in
// resources; empty when neither holds it.
fs::path SampleTemplate(std::string_view path) {
    for (const char* store : {"catalogue", "builtin"}) {
        fs::path file = fs::path("content") / "sample" / store / (std::string(path) + ".json");
        if (fs::exists(testsupport::SourceDir() / file)) return file;
    }
    return {};
}

void ClearRegistries() {
    StaticResetRegistry::Clear();
    CommandCatalogue::Clear();
    ForcePopupKinds::Clear();
    RespondRoutes::Clear();
}

class ScreenRowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearRegistries();
        for (const Startup::Registration& r : ModuleRegistrations()) r.run();
    }
    void TearDown() override {
        testsupport::UndoModuleRegistrations();
        ClearRegistries();
    }
};

}  // namespace

TEST_F(ScreenRowsTest, EveryRowsTemplateIsInTheSampleOrNamedWithItsReasonAndNamesARegisteredScreen) {
    std::set<std::string_view> names;
    std::string missing, stale, unregistered;
    for (const ScreenEntry& e : ScreenRegistry::Entries()) {
        EXPECT_TRUE(names.insert(e.name).second) << e.name << " twice";
        const fs::path file = SampleTemplate(e.path);
        if (file.empty()) {
            if (!NotInSample(e.name)) missing += std::string(e.name) + " ";
            continue;
        }
        if (NotInSample(e.name)) stale += std::string(e.name) + " ";
        // The template's root carries the screen: a registered type that answers as a view.
        const Json root = Json::parse(testsupport::ReadTestFile(file)).at("root");
        bool screen = false;
        for (const Json& component : root.value("components", Json::array())) {
            const engine::ComponentType* type =
                engine::ComponentRegistry::Instance().Find(component.value("type", std::string()));
            screen = screen || (type && type->AnswersTo("IView"));
        }
        if (!screen) unregistered += std::string(e.name) + " ";
    }
    EXPECT_EQ(missing, "") << "rows without a sample template or a reason";
    EXPECT_EQ(stale, "") << "named as not in the sample, but there";
    EXPECT_EQ(unregistered, "") << "sample templates whose root carries no registered screen";
}

// The one list of screens the exploration cannot reach: each a row of the registry, listed once, with its
// reason, and a screen only a run test shows names that test.
TEST_F(ScreenRowsTest, EveryUnreachedScreenIsARowWithItsReason) {
    std::set<std::string_view> rows, listed;
    for (const ScreenEntry& e : ScreenRegistry::Entries()) rows.insert(e.name);
    for (const UnreachedScreen& screen : kUnreachedScreens) {
        SCOPED_TRACE(std::string(screen.name));
        EXPECT_TRUE(rows.contains(screen.name)) << "no row";
        EXPECT_TRUE(listed.insert(screen.name).second) << "listed twice";
        EXPECT_FALSE(screen.reason.empty());
        const bool runTest = screen.kind == UnreachedKind::RunTestOnly;
        EXPECT_EQ(!screen.shownBy.empty(), runTest) << "a run test named exactly for the screens only one shows";
        if (runTest) EXPECT_NE(screen.shownBy.find("Test."), std::string_view::npos) << "not a Suite.Test name";
        EXPECT_EQ(FindUnreachedScreen(screen.name), &screen);
    }
    EXPECT_EQ(FindUnreachedScreen("Hud"), nullptr);
}

namespace {

// Screens that close themselves when opened without their parameter or the data they show; each is loaded
// and shown, then closes.
const std::map<std::string_view, std::string_view> kClosesWithoutItsData = {
    {"ChallengeBattleMainView", "closes soon while no challenge battle season runs"},
    {"GveSimpleRecordPopupView", "closes without the co-op map id it lists the records of"},
    {"EventView", "the event hub closes when no event tab is listed"},
    {"DailyQuestStageListView", "closes without the daily province it lists the stages of"},
    {"EquipmentDetailPopupView", "closes without the piece it details"},
    {"HeroEquipmentFloatView", "closes without the piece it floats beside"},
    {"TakeOffEquipmentCheckPopupView", "closes without the pieces it takes off"},
    {"HeroDetailPage", "closes without the hero it shows"},
};

// The open screen of that name: in the UI manager's stacks, with its node active.
bool IsOpen(UiManager& manager, std::string_view name) {
    IView* view = manager.GetInStackUi(name);
    return view && view->ViewObject() && view->ViewObject()->ActiveInHierarchy();
}

}  // namespace

TEST_F(ScreenRowsTest, EveryScreenTheSampleCarriesOpensByName) {
    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    for (const char* store : {"catalogue", "builtin"}) {
        const fs::path folder = testsupport::SourceDir() / "content" / "sample" / store;
        for (const auto& file : fs::recursive_directory_iterator(folder)) {
            if (file.path().extension() != ".json") continue;
            const std::string address = fs::relative(file.path(), folder).replace_extension().generic_string();
            const std::string text = testsupport::ReadFile(file.path());
            // The built-in resources load like the catalogue's files.
            h.Content().Put(address, text);
            if (std::string_view(store) == "builtin") h.Resources().Put(address, text);
        }
    }
    testsupport::PlayerDesignData data;
    testsupport::AddLoginDesignData(data);
    data.Load();
    const int64_t now = 1'800'000'000;
    UserDataUpdateManager::Time = now;
    UserDataUpdateManager::UserDataInstance =
        UserData::GetUserDataFromJson(testsupport::LoginPlayerJson("p1", now).dump());

    std::string notOpened;
    for (const ScreenEntry& e : ScreenRegistry::Entries()) {
        if (SampleTemplate(e.path).empty()) continue;
        const std::string name(e.name);
        ui.Manager().ShowUi(name);
        if (kClosesWithoutItsData.contains(e.name)) {
            // Its template's root, instantiated under its layer, and closed again.
            const std::string root =
                Json::parse(testsupport::ReadTestFile(SampleTemplate(e.path))).at("root").value("name", "");
            const bool loaded = h.RunUntil([&] { return ui.Layer(e.layer)->Find(root) != nullptr; }, 30);
            h.StepFrames(30);
            if (!loaded || IsOpen(ui.Manager(), name)) notOpened += name + " ";
            continue;
        }
        if (!h.RunUntil([&] { return IsOpen(ui.Manager(), name); }, 30)) notOpened += name + " ";
        ui.Manager().CloseUi(name);
        h.StepFrames(2);
    }
    EXPECT_EQ(notOpened, "") << "sample screens that do not open";
    UserDataUpdateManager::UserDataInstance.reset();
}
