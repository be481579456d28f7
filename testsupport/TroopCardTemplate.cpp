/*
 * Builds troop cards node by node and stores each new part in the view field that uses it, so a
 * card needs no template file. Part creates a named child with one component, and Picture and
 * Label use it for parts that ignore taps. BuildTroopCard assembles these into one inactive card,
 * and BuildTroopCardGrid uses such a card as the cell template of a scrolling grid.
 * AddTroopCardArt works apart from both: it puts the settings and sprites in place under matching
 * paths.
 */
#include "testsupport/TroopCardTemplate.h"

#include "features/heroes/cards/TroopCardView.h"
#include "foundation/game/GetSpriteUtil.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/ui/LoopListView.h"
#include "platform/engine/ui/ScrollRect.h"
#include "testsupport/EngineHarness.h"
#include "ui/cards/AttributeItemView.h"
#include "ui/cards/HeroResourceConfig.h"

namespace testsupport {

namespace {

// The 20 x 20 size is only a starting value, which a caller can change through the component's
// node. The node belongs to the parent, so the returned pointer lives no longer than the parent's
// tree.
template <class C>
C* Part(engine::Node* parent, const std::string& name) {
    engine::Node* node = parent->CreateChild(name);
    node->Rect().sizeDelta = {20, 20};
    return node->AddComponent<C>();
}

// Pictures and labels take no raycasts: they are created after "Click" and lie over it, so one
// that did would catch the taps meant for the card.
engine::Image* Picture(engine::Node* parent, const std::string& name) {
    auto* image = Part<engine::Image>(parent, name);
    image->raycastTarget = false;
    return image;
}

engine::Text* Label(engine::Node* parent, const std::string& name) {
    auto* text = Part<engine::Text>(parent, name);
    text->raycastTarget = false;
    return text;
}

}  // namespace

// One list for the whole run, so the reference stays valid. Valid indices are 0 to 4; index 1, for
// example, gives {1, 1, 0, 1}.
const std::vector<engine::Color>& TroopCardSplitterColors() {
    static const std::vector<engine::Color> colors = {
        {0, 0, 0, 1}, {1, 1, 0, 1}, {1, 0, 1, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}};
    return colors;
}

// The root is switched off before the view is added, so the view does not go live while its fields
// are still empty. The card is returned still inactive, and whoever shows it has to activate it.
TroopCardView* BuildTroopCard(engine::Node* parent, const std::string& name) {
    engine::Node* root = parent->CreateChild(name);
    root->Rect().sizeDelta = {300, 500};
    root->SetActive(false);
    auto* card = root->AddComponent<TroopCardView>();
    card->Animator = root->AddComponent<engine::Animator>();
    engine::Node* click = root->CreateChild("Click");
    // Anchors at opposite corners with no extra size make the tap area follow the card, also after
    // a grid gives the card another size.
    click->Rect().anchorMin = {0, 0};
    click->Rect().anchorMax = {1, 1};
    click->Rect().sizeDelta = {0, 0};
    click->AddComponent<engine::Image>();
    card->ClickButton = click->AddComponent<engine::Button>();
    card->PortraitBgImage = Picture(root, "PortraitBg");
    card->BorderImage = Picture(root, "Border");
    card->PortraitImage = Picture(root, "Portrait");
    card->SmallPortraitBgImage = Picture(root, "SmallBg");
    card->BottomBg = Picture(root, "Bottom");
    card->TroopNameText = Label(root, "Name");
    card->PowerNumText = Label(root, "Power");
    card->LevelNumber = Label(root, "Level");
    card->TeamText = Label(root, "Team");
    for (int i = 0; i < kTroopCardStars; ++i) card->Stars.emplace_back(root->CreateChild("Star" + std::to_string(i)));
    for (int i = 0; i < kTroopCardRows; ++i) {
        // The parts hang under their own row, so their names can repeat: "Row0/Icon" and
        // "Row1/Icon" are different nodes, and "Row0/Name" does not clash with the card's "Name".
        auto* row = Part<AttributeItemView>(root, "Row" + std::to_string(i));
        row->AttributeImage = Picture(row->GetNode(), "Icon");
        row->AttributeText = Label(row->GetNode(), "Bonus");
        row->attrNameText = Label(row->GetNode(), "Name");
        card->AttributeItemViews.emplace_back(row);
    }
    card->SelectEffect = root->CreateChild("Select");
    card->InTeamIndexObj = root->CreateChild("InTeam");
    card->ArenaDefenceTeamFlag = root->CreateChild("ArenaFlag");
    card->MaskObj = root->CreateChild("Mask");
    card->MaskText = Label(card->MaskObj.Get(), "Text");
    card->TroopRedPoint = root->CreateChild("RedPoint");
    card->TroopRedPointImg = Picture(card->TroopRedPoint.Get(), "Label");
    card->HighTroopPowerTip = root->CreateChild("HighPowerTip");
    engine::Node* detail = root->CreateChild("Detail");
    // With both anchors on one corner, the size is absolute. Around a centred pivot, the offset of
    // -20 puts the 40 x 40 button flush with the corner: on a 300 x 500 card it covers 260 to 300
    // across and 460 to 500 up. It comes after "Click", so it gets the taps in that area.
    detail->Rect().anchorMin = detail->Rect().anchorMax = {1, 1};
    detail->Rect().sizeDelta = {40, 40};
    detail->Rect().anchoredPosition = {-20, -20};
    detail->AddComponent<engine::Image>();
    card->DetailButton = detail->AddComponent<engine::Button>();
    card->SplitterColorConfig = TroopCardSplitterColors();
    card->SplitterImage = Picture(root, "Splitter");
    return card;
}

engine::LoopGridView* BuildTroopCardGrid(engine::Node* view, engine::Vector2 contentSize, const std::string& cellName,
                                         engine::Vector2 cellSize) {
    view->AddComponent<engine::Image>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    engine::Node* content = view->CreateChild("Content");
    content->Rect().sizeDelta = contentSize;
    scroll->content = content;
    scroll->horizontal = false;
    auto* grid = view->AddComponent<engine::LoopGridView>();
    // The template hangs beside "Content", not in it, so it is not one of the scrolled children.
    TroopCardView* cell = BuildTroopCard(view, cellName);
    // Replaces the card's own 300 x 500. The stretched tap area follows the new size, while the
    // fixed-size parts keep theirs.
    cell->GetNode()->Rect().sizeDelta = cellSize;
    grid->itemTemplates = {cell->GetNode()};
    return grid;
}

// Needs an active scene, because the settings go on a new root there.
void AddTroopCardArt(EngineHarness& harness) {
    auto* config = harness.Engine().ActiveScene()->CreateRoot("CardArt")->AddComponent<HeroResourceConfig>();
    // These prefixes end in a slash and are joined directly with the element name. The loop below
    // repeats them, so a change here has to be made there too: "TroopFrameV2/" and "Red" give
    // "TroopFrameV2/Red".
    config->TroopCardAvatarBgPath = "TroopAvatarBg/";
    config->TroopCardFramePathV2 = "TroopFrameV2/";
    config->TroopCardBottomBgPath = "TroopBottom/";
    config->TroopCardSmallBgPath = "TroopSmallBg/";
    for (const char* element : {"Red", "Blue"})
        for (const char* prefix : {"TroopAvatarBg/", "TroopFrameV2/", "TroopBottom/", "TroopSmallBg/"})
            harness.Content().Put(std::string(prefix) + element, "sprite");
    for (const char* sprite : {"Avatars/troop", "Hero/NewSpritesV2/Sprites/ItemHeroCommon/HeroItemNewEn"})
        harness.Content().Put(sprite, "sprite");
    // The folder comes from GetSpriteUtil itself, so these paths follow when its root changes.
    for (const char* ability : {"Attack", "Defence", "Health"})
        harness.Content().Put(std::string(GetSpriteUtil::TroopAttributeSpriteRoot) + ability, "sprite");
}

}  // namespace testsupport
