/*
 * Assembles a hero card node tree, a scrolling grid and the art entries that cards look up, all in
 * code. The card builder makes each part as a child node and stores it straight into the matching
 * field of the card view or its labels helper, so those fields are the only wiring. The small
 * helpers above it keep node creation and component creation in one call. The art function stands
 * apart from the builders: it shares no variables with them and works only on the harness it is
 * given, pairing path settings with content stored under keys that begin with those paths.
 */
#include "testsupport/HeroCardTemplate.h"

#include <vector>

#include "features/heroes/cards/HeroCardView.h"
#include "features/heroes/cards/HeroCardViewHelper.h"
#include "foundation/ui/DragItem.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/LoopListView.h"
#include "platform/engine/ui/ScrollRect.h"
#include "testsupport/EngineHarness.h"
#include "ui/cards/HeroResourceConfig.h"

namespace testsupport {
namespace {

// Creates a fresh child on every call and hands back the component rather than its node. The name
// "Text" can therefore recur below, since each use has a different parent.
template <class C>
C* Part(engine::Node* parent, const std::string& name) {
    return parent->CreateChild(name)->AddComponent<C>();
}

// Names run from prefix0 to prefix(count - 1), and the vector keeps that order, so an index
// matches the number in the name. Prefix "Step" with count 4 gives Step0 to Step3; a count of zero
// gives an empty vector.
std::vector<engine::NodeRef> Nodes(engine::Node* parent, const std::string& prefix, int count) {
    std::vector<engine::NodeRef> nodes;
    for (int i = 0; i < count; ++i) nodes.emplace_back(parent->CreateChild(prefix + std::to_string(i)));
    return nodes;
}

// A small button in a corner of the card, clear of the card's own tap point.
engine::Button* CornerButton(engine::Node* card, const std::string& name, engine::Vector2 position) {
    engine::Node* node = card->CreateChild(name);
    node->Rect().sizeDelta = {60, 60};
    node->Rect().anchoredPosition = position;
    node->AddComponent<engine::Image>();
    return node->AddComponent<engine::Button>();
}

// Each name ends three sprite keys in AddHeroCardArt, so adding one here registers three more
// sprites.
const char* const kElements[] = {"Yellow", "Purple", "Red", "Blue", "Green", "None"};

}  // namespace

// The root carries the view, button, animator, canvas group and drag item together, while the
// visual parts hang below it. The root is still inactive on return, so the caller has to activate
// whatever it wants shown.
HeroCardView* BuildHeroCard(engine::Node* parent, const std::string& name) {
    engine::Node* root = parent->CreateChild(name);
    // Built inactive, so that the parts are in place before the card is first enabled.
    root->SetActive(false);
    root->Rect().sizeDelta = {300, 400};
    root->AddComponent<engine::Image>();
    auto* card = root->AddComponent<HeroCardView>();
    card->Button = root->AddComponent<engine::Button>();
    card->Animator = root->AddComponent<engine::Animator>();
    // The controller gets these two parameters by name and nothing else; the spelling has to match
    // what the card's code triggers.
    for (const char* trigger : {"Preparing", "Show"})
        card->Animator->controller.parameters.push_back({.name = trigger});
    card->CanvasGroup = root->AddComponent<engine::CanvasGroup>();
    card->DragItem = root->AddComponent<DragItem>();
    card->PortraitBgImage = Part<engine::Image>(root, "PortraitBg");
    card->BorderImage0 = Part<engine::Image>(root, "Border");
    card->PortraitImage = Part<engine::Image>(root, "Portrait");
    card->BottomBg = Part<engine::Image>(root, "Bottom");
    card->HeroNameText = Part<engine::Text>(root, "Name");
    card->LvlText = Part<engine::Text>(root, "Level");
    card->PowerNumText = Part<engine::Text>(root, "Power");
    engine::Node* steps = root->CreateChild("Steps");
    card->StepsContent = steps;
    // Both sets share one parent, so the differing prefixes are what keep their names distinct.
    card->Steps = Nodes(steps, "Step", kHeroCardSteps);
    card->MaxSteps = Nodes(steps, "MaxStep", kHeroCardSteps);
    card->IsXpHeroNode = root->CreateChild("XpMark");
    // Mirrored offsets: at 60 units wide, the buttons span 80 to 140 units either side of the
    // middle, inside the card's half width of 150.
    card->SmallDetailButton = CornerButton(root, "Detail", {-110, 160});
    card->RemoveButton = CornerButton(root, "Remove", {110, 160});
    card->SelectEffect = root->CreateChild("Selected");
    // Hidden in the template: the placing screen shows them.
    card->SelectEffect->SetActive(false);
    card->SmallDetailButton->GetNode()->SetActive(false);
    engine::Node* mask = root->CreateChild("Mask");
    // Same size as the root, so the mask covers the whole card; change the two sizes together.
    mask->Rect().sizeDelta = {300, 400};
    mask->AddComponent<engine::Image>();
    card->MaskObject = mask;
    card->MaskText = Part<engine::Text>(mask, "Text");
    card->SpMaskObject = root->CreateChild("SpMask");
    engine::Node* tip = root->CreateChild("TeamTip");
    card->TeamTip = tip;
    card->TeamTipText = Part<engine::Text>(tip, "Text");
    card->ArenaDefenceTeamFlag = root->CreateChild("ArenaFlag");
    engine::Node* redPoint = root->CreateChild("RedPoint");
    card->HeroRedPoint = redPoint;
    card->HeroRedPointText = Part<engine::Text>(redPoint, "Text");
    engine::Node* grow = root->CreateChild("Grow");
    card->ShowGrowStarTimes = grow;
    card->GrowStarTimes = Part<engine::Text>(grow, "Text");
    engine::Node* stars = root->CreateChild("Stars");
    card->StarListsContent = stars;
    card->StarLists = Nodes(stars, "Star", kHeroCardStars);
    card->SpecialRuleBoostText = Part<engine::Text>(root, "Boost");
    card->InTeamMark = root->CreateChild("InTeam");
    // The helper sits on its own child node, and its parts are created under that node rather than
    // under the card root.
    auto* labels = Part<HeroCardViewHelper>(root, "Labels");
    engine::Node* labelNode = labels->GetNode();
    labels->NewImg = Part<engine::Image>(labelNode, "New");
    engine::Node* realm = labelNode->CreateChild("Realm");
    labels->RealmRoot = realm;
    labels->RealmImg = Part<engine::Image>(realm, "Image");
    engine::Node* top = labelNode->CreateChild("Top");
    labels->QualityTopRoot = top;
    labels->QualityTopImg = Part<engine::Image>(top, "Image");
    engine::Node* bottom = labelNode->CreateChild("Bottom");
    labels->QualityBottomRoot = bottom;
    labels->QualityBottomImg = Part<engine::Image>(bottom, "Image");
    labels->MaskQuality = Nodes(labelNode, "Quality", kHeroCardQualityFrames);
    // This link is the card's route to the label parts filled in above.
    card->CardViewHelper = labels;
    return card;
}

engine::LoopGridView* BuildLoopGrid(engine::Node* parent, const std::string& name, engine::Vector2 size) {
    engine::Node* view = parent->CreateChild(name);
    view->Rect().sizeDelta = size;
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    engine::Node* content = view->CreateChild("Content");
    // As wide as the view but with no height yet: a size of {600, 800} gives content of {600, 0}.
    content->Rect().sizeDelta = {size.x, 0};
    scroll->content = content;
    // The view serves as its own viewport, so no separate node is created for it.
    scroll->viewport = view;
    return view->AddComponent<engine::LoopGridView>();
}

// The prefixes set here and the keys stored below have to agree. "HeroBg/" joined with "Yellow"
// gives the stored key "HeroBg/Yellow", so changing a prefix means changing its keys too.
void AddHeroCardArt(EngineHarness& h) {
    auto* config = h.Engine().CreateScene("Art")->CreateRoot("CardArt")->AddComponent<HeroResourceConfig>();
    config->HeroCardAvatarBgPathV2 = "HeroBg/";
    config->HeroCardFramePathV2 = "HeroFrame/";
    config->HeroCardBottomBgPath = "HeroBottom/";
    config->heroCardNewImgPath = "Label/New";
    config->heroCardRealmImgPath = "Label/Realm";
    config->heroCardQualityImgPath = "Label/Quality";
    for (const char* element : kElements)
        for (const char* prefix : {"HeroBg/", "HeroFrame/", "HeroBottom/"})
            h.Content().Put(std::string(prefix) + element, "sprite");
    h.Content().Put("Avatars/hero", "sprite");
    h.Content().Put("Avatars/red", "sprite");
    h.Content().Put("Label/NewEn", "sprite");
    // The std::string in front makes + join text, as two character pointers can't be added.
    for (const char* realm : {"Wei", "Shu", "Wu", "Qun"})
        h.Content().Put(std::string("Label/Realm") + realm + "En", "sprite");
    for (const char* label : {"Normal", "Good", "Famous", "SSR", "SSRSP", "SP", "DogExpr", "DogSkill"}) {
        // Top labels end in "En" and bottom ones don't: "SP" gives "Label/QualityTopSPEn" and
        // "Label/QualityBottomSP".
        h.Content().Put(std::string("Label/QualityTop") + label + "En", "sprite");
        h.Content().Put(std::string("Label/QualityBottom") + label, "sprite");
    }
}

}  // namespace testsupport
