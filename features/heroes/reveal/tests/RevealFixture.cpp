#include "features/heroes/reveal/tests/RevealFixture.h"

#include "features/heroes/HeroesRegistration.h"
#include "features/heroes/reveal/CollectHeroTroopShowView.h"
#include "foundation/I18N.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "net/AbstractCommand.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "startup/loading/LoadingItemBase.h"
#include "testsupport/FloatTips.h"
#include "testsupport/LanguageLoader.h"
#include "ui/cards/HeroResourceConfig.h"
#include "ui/cards/UiCardTypes.h"
#include "ui/dialogues/tests/DialogueTemplates.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace revealtest {

namespace {

using dialoguetest::Ref;
using nlohmann::json;

// An image that takes no raycasts, so it cannot catch a tap meant for a button.
json Picture(const std::string& name) {
    return dialoguetest::Node(name, json::array({{{"type", "engine::Image"}, {"fields", {{"raycastTarget", false}}}}}));
}

// Makes a parent with numbered children and appends a reference to each child to the caller's
// array. Entry i is the child numbered i; for example, the group Stars with prefix S yields
// Stars/S0 to Stars/S4.
json Group(const std::string& name, const std::string& prefix, int count, json& refs) {
    json group = dialoguetest::Node(name);
    for (int i = 0; i < count; ++i) {
        group["children"].push_back(dialoguetest::Node(prefix + std::to_string(i)));
        refs.push_back(Ref(name + "/" + prefix + std::to_string(i)));
    }
    return group;
}

std::string RevealTemplate() {
    json stars = json::array(), qualities = json::array();
    // Building this list also fills the stars array through Group, so it has to come before the
    // fields that use the array.
    json children = json::array(
        {dialoguetest::Text("Name"), Picture("Nature"), dialoguetest::Node("ElementFx"), dialoguetest::Node("LuckyFx"),
         Group("Stars", "S", 5, stars), dialoguetest::Button("Skip", {400, -800}),
         dialoguetest::Button("Close", {-400, -800}), Picture("TroopA"), Picture("TroopB"),
         dialoguetest::Node("MonthTip"), dialoguetest::Node("Vague", json::array({{{"type", "engine::Image"}}})),
         dialoguetest::Node("Figure")});
    json quality = dialoguetest::Node("Quality");
    quality["children"] = json::array({Picture("Realm"), dialoguetest::Text("RealmName")});
    for (int i = 0; i < 5; ++i) {
        quality["children"].push_back(dialoguetest::Node("Q" + std::to_string(i)));
        qualities.push_back(Ref("Quality/Q" + std::to_string(i)));
    }
    children.push_back(quality);
    json loader = dialoguetest::Node(
        "Loader", json::array({{{"type", "CommonLoadSkeletonComponent"},
                                {"fields",
                                 {{"VagueSkeletonImage", Ref("Vague#engine::Image")},
                                  {"SkeletonContent", Ref("Figure")}}}}}));
    children.push_back(loader);
    // The keys must match the field names the view describes, and a reference is a node path with
    // the component type after the hash sign. TroopShowComponent is written as a nested object
    // because it is a plain record inside the view, not a component on a node.
    json fields = {{"NameText", Ref("Name#engine::Text")},
                   {"NatureImage", Ref("Nature#engine::Image")},
                   {"ElementEnumEffectContent", Ref("ElementFx")},
                   {"LuckyLootEffectContent", Ref("LuckyFx")},
                   {"StarGroup", stars},
                   {"SkipAniButton", Ref("Skip#engine::Button")},
                   {"TroopShowComponent",
                    {{"TroopImage", json::array({Ref("TroopA#engine::Image"), Ref("TroopB#engine::Image")})}}},
                   {"CommonLoadSkeletonComponent", Ref("Loader#CommonLoadSkeletonComponent")},
                   {"QualityAndRealm", Ref("Quality")},
                   {"RealmImg", Ref("Quality/Realm#engine::Image")},
                   {"StarQuality", qualities},
                   {"RealmNameText", Ref("Quality/RealmName#engine::Text")},
                   {"MonthHeroShowTip", Ref("MonthTip")},
                   {"CloseButtons", json::array({Ref("Close#engine::Button")})}};
    return dialoguetest::TemplateText(CollectHeroTroopShowView::Name, CollectHeroTroopShowView::Name, fields,
                                      children);
}

// An effect is just a named root node, which is enough for Children to tell which effect was
// created.
std::string EffectTemplate(const std::string& name) {
    return json{{"format", "template/1"}, {"root", {{"name", name}}}}.dump();
}

}  // namespace

RevealFixture::RevealFixture() {
    AssetBundleManager::ResetStaticFields();
    AbstractCommand::ResetStaticFields();
    RegisterUiWidgetTypes();
    RegisterUiCardTypes();
    CommandCatalogue::Clear();
    // Registration has to precede the ScreenRegistry lookup further down, whose result is
    // dereferenced without a check.
    RegisterHeroes();
    ui = std::make_unique<testsupport::UiFixture>(h);
    InstallViewHelperHooks();
    h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
    h.Engine().ActiveScene()->CreateRoot("ViewHelper")->AddComponent<ViewHelper>();
    auto* config = h.Engine().ActiveScene()->CreateRoot("CardArt")->AddComponent<HeroResourceConfig>();
    // This prefix is joined with the realm's sprite name, so Han is loaded from Realm/RealmHan,
    // one of the two sprites stored next.
    config->HeroRealmPath = "Realm/";
    for (const char* realm : {"Shu", "Han"}) h.Content().Put(std::string("Realm/Realm") + realm, "sprite");
    h.Content().Put(std::string(ScreenRegistry::Find(CollectHeroTroopShowView::Name)->path), RevealTemplate());
    // Normal and month flashes get different root names for the same element, such as FlashRed and
    // MonthFlashRed, so a test can see which of them appeared.
    for (const char* element : {"Red", "Blue", "Green"}) {
        h.Content().Put(std::string(CollectHeroTroopShowView::ElementFlashPath) + element,
                        EffectTemplate(std::string("Flash") + element));
        h.Content().Put(std::string(CollectHeroTroopShowView::MonthFlashPath) + element,
                        EffectTemplate(std::string("MonthFlash") + element));
    }
    h.Content().Put(CollectHeroTroopShowView::LuckyLootEffectPath, EffectTemplate("Glow"));
    h.Content().Put("ui/hero", EffectTemplate("HeroFigure"));
    h.Content().Put("Role/Sprites/PreloadMaxHero/ui/hero", "sprite");
    for (const char* element : {"Red", "Blue", "Green"})
        h.Content().Put(std::string("Common/Sprites/CommonElementIcon") + element, "sprite");
    testsupport::PutFloatTipTemplates(h);
    for (const char* icon : ViewHelper::CommonSpritePaths) h.Content().Put(icon, "sprite");
    h.Content().Put("Avatars/troop", "sprite");

    data.AddHeroBasics();
    data.AddHeroDisplayBasics();
    // Adds one hero design with the given stars, element and realm; the realm is written over the
    // prepared row.
    auto hero = [&](const char* id, int star, int element, const char* realm) {
        Json row = testsupport::PlayerDesignData::HeroRow(id, star, "0", element);
        row["realm"] = realm;
        data.Add("Hero", row);
    };
    // The designs cover both sides of the three-star limit: h3, h3b and h4 are revealed when
    // trained, h2 and h2b are not. h3 and h3b have equal stars but count as different designs.
    hero("h3", 3, 3, "2");
    hero("h3b", 3, 4, "2");
    hero("h4", 4, 5, "5");
    hero("h2", 2, 3, "0");
    hero("h2b", 2, 4, "1");
    Json troop = testsupport::PlayerDesignData::TroopRow("t1", 2, 3);
    troop["avatar"] = "Avatars/troop";
    troop["display_name"] = "name_t1";
    data.Add("Troop", troop);
    // The rows are loaded only after the last one has been added.
    data.Load();
    testsupport::LoadLanguage({"name_h3=Archer\nname_h3b=Lancer\nname_h4=Sage\nname_h2=Scout\nname_h2b=Guard\n"
                               "name_t1=Pikes\nui_realm_shu=Shu\nui_realm_han=Han\nhero_level_n=Lv {0}"});

    // Played ids and stops go into one list, so their order can be checked: a hero shown and
    // closed gives h3, then stop.
    StartupHooks::SoundManagerPlayHeroCv = [this](const std::string& id) { voices.push_back(id); };
    StartupHooks::SoundManagerStopHeroCv = [this] { voices.push_back("stop"); };
    CollectHeroTroopShowView::ViewCloseAction.Add([this] { ++closes; });
    CollectHeroTroopShowView::SkipAnimationEvent.Add([this] { ++skips; });
    // Raised last, when content, design data, texts and hooks are in place, so anything that waits
    // for loading to finish finds them ready.
    LoadingItemBase::AllCompleteEvent.Invoke();
    h.StepFrames(2);
}

// The hooks and the reveal's event listeners capture this fixture, so they are cleared first. The
// UI is then destroyed explicitly, ahead of the remaining static resets and while the engine
// harness it was built on still exists.
RevealFixture::~RevealFixture() {
    StartupHooks::SoundManagerPlayHeroCv = nullptr;
    StartupHooks::SoundManagerStopHeroCv = nullptr;
    CollectHeroTroopShowView::ResetStaticFields();
    AbstractCommand::ResetStaticFields();
    UserDataUpdateManager::UserDataInstance = nullptr;
    CommandCatalogue::Clear();
    ui.reset();
    I18N::ResetStaticFields();
    GdsAbstractFighter::ResetStaticFields();
    AssetBundleManager::ResetStaticFields();
}

// Makes a player from pairs of instance id and design id and installs it as the current user; call
// it before opening a list screen. The pair a, h3 becomes the hero record a with base_id h3. Ids
// must differ, since a repeated one replaces the earlier record. Each hero gets ascension level 2
// and skill level 3, so level-one values on a card cannot have come from the record.
void RevealFixture::SignIn(const std::vector<std::pair<std::string, std::string>>& heroes,
                           const std::vector<std::pair<std::string, std::string>>& troops, int32_t level,
                           int32_t growStar) {
    Json heroMap = Json::object(), troopMap = Json::object();
    for (const auto& [id, base] : heroes)
        heroMap[id] = Json{{"id", id},          {"base_id", base},   {"level", level},
                           {"ascension_level", 2}, {"skill_level", 3}, {"grow_star", growStar}};
    for (const auto& [id, base] : troops) troopMap[id] = Json{{"id", id}, {"base_id", base}, {"level", 1}};
    Json player = {{"id", "p1"}, {"level", 10}, {"update_time", 1}, {"heroes", heroMap}, {"troops", troopMap}};
    user = UserData::GetUserDataFromJson(player.dump());
    UserDataUpdateManager::UserDataInstance = user;
    UserDataUpdateManager::Time = 1000;
}

// Returns null unless the reveal is open, even if its node still exists.
CollectHeroTroopShowView* RevealFixture::Reveal() {
    if (!RevealOpen()) return nullptr;
    engine::Node* node = UiLayer::GetUiNode(CollectHeroTroopShowView::Name);
    return node ? node->GetComponent<CollectHeroTroopShowView>() : nullptr;
}

// The screen must be in the UI stack and its node active in the hierarchy. The node alone proves
// nothing, since it can outlast a close and be used again for the next reveal.
bool RevealFixture::RevealOpen() {
    if (!ui->Manager().CheckUiExistInStack(CollectHeroTroopShowView::Name)) return false;
    engine::Node* node = UiLayer::GetUiNode(CollectHeroTroopShowView::Name);
    return node && node->ActiveInHierarchy();
}

// Looks the part up whether or not the reveal is open, and gives null for an unknown path.
engine::Node* RevealFixture::RevealPart(const std::string& path) {
    engine::Node* node = UiLayer::GetUiNode(CollectHeroTroopShowView::Name);
    return node ? node->Find(path) : nullptr;
}

// Reads the part's own flag, so a child of a hidden parent can still count as shown. A path that
// does not exist reads as not shown; spell paths with care where a test expects false.
bool RevealFixture::RevealShown(const std::string& path) {
    engine::Node* node = RevealPart(path);
    return node && node->ActiveSelf();
}

// Lists the direct children in order, or nothing if the holder is missing.
Texts RevealFixture::Children(const std::string& holder) {
    Texts names;
    if (engine::Node* node = RevealPart(holder))
        for (engine::Node* child : node->Children()) {
            std::string name = child->Name();
            // Created copies carry a suffix, which is cut off so that tests can compare template
            // names: Glow (Copy) becomes Glow.
            if (const size_t copy = name.find(" (Copy)"); copy != std::string::npos) name.erase(copy);
            names.push_back(name);
        }
    return names;
}

}  // namespace revealtest
