#pragma once
// The star growth page "HeroNewBreakThroughView": a hero's star tree with the steps done and the next one
// marked, its stars and stats now and after the next step, the step's cost, the button that sends the
// grow-star command and the effects that play when a step succeeds, and arrows to the neighbouring heroes of
// the list the hero detail page was browsing.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/hero_growth/growth/HeroNewBreakThroughModelView.h"
#include "net/AbstractCommand.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/Canvas.h"
#include "ui/framework/AbstractUiViewBase.h"

class CommonLoadSkeletonComponent;
class CostItemBox;
struct HeroLevelUpOrAscendParam;

class HeroNewBreakThroughView : public AbstractUiViewBase<HeroNewBreakThroughModelView> {
public:
    static constexpr const char* Name = "HeroNewBreakThroughView";
    static constexpr const char* HeroNameBgBgImagePath = "Hero/HeroDetailPage/Sprites/HeroDetailNameBg";
    // Effect timings, in real seconds.
    static constexpr double TreeShowTime = 0.15;
    static constexpr double TreeFadeTime = 0.25;
    static constexpr double TreeSwapWait = 0.3;
    static constexpr double AttrFadeTime = 0.3;
    static constexpr double AttrGroupWait = 0.2;
    static constexpr double HeroEffectDelay = 0.75;
    static constexpr double RedrawDelay = 1.0;

    // One step mark of a star tree.
    struct StarShow {
        engine::NodeRef Image;        // the step is done
        engine::NodeRef IdleEffect;   // the next step
        engine::NodeRef FlashEffect;  // a step just done
        static void Describe(engine::RecordDescription<StarShow>& d) {
            d.Field("Image", &StarShow::Image)
                .Field("IdleEffect", &StarShow::IdleEffect)
                .Field("FlashEffect", &StarShow::FlashEffect);
        }
    };
    using StarShows = std::vector<StarShow>;
    // The tree walked from one star: the group that carries its opacity and its marks, one per ladder step.
    struct StarTree {
        engine::Ref<engine::CanvasGroup> Star;
        StarShows StarShow;
        static void Describe(engine::RecordDescription<StarTree>& d) {
            d.Field("Star", &StarTree::Star).Field("StarShow", &StarTree::StarShow);
        }
    };
    // One star slot of a star row.
    struct StarList {
        engine::NodeRef StarNode;
        engine::NodeRef StarImage;
        static void Describe(engine::RecordDescription<StarList>& d) {
            d.Field("StarNode", &StarList::StarNode).Field("StarImage", &StarList::StarImage);
        }
    };

    std::vector<engine::Ref<engine::Text>> CurrentAttrText, AddAttrtext, AfterAttrText;
    engine::NodeRef GetMaxGrowStar;
    engine::Ref<engine::Text> HeroName;
    engine::Ref<engine::Image> HeroNameBg, HeroNatureImage, Realm;
    engine::NodeRef ShowRealm;
    std::vector<engine::NodeRef> StarQuality;
    engine::NodeRef ItemShowNode;
    engine::NodeRef CostItemContent;
    engine::NodeRef WaitForContent;
    std::vector<StarTree> StarTrees;
    engine::Ref<engine::Text> GrowStarTimes, CurrentStarGrowStarTimes, AfterStarGrowStarTimes;
    std::vector<StarList> HeroStarLists, CurrentStarList, AfterStarList;
    engine::NodeRef AfterStar;
    engine::NodeRef HeroGrowStarAnimator;
    std::vector<engine::Ref<engine::CanvasGroup>> AttrCanvasGroup;
    engine::Ref<engine::Button> BreakThroughButton, LeftButton, RightButton, ReturnButton;
    engine::Ref<::CommonLoadSkeletonComponent> CommonLoadSkeletonComponent;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }
    // A hero instance id, or a BreakThroughParam when the detail page browses a list; anything else is ignored.
    void SetData(const std::any& param) override;

    void BreakThroughButtonClick();
    void LeftButtonClick() { Move(-1); }
    void RightButtonClick() { Move(1); }
    // Closes the page and reopens the hero detail page, with its list when it was opened with one.
    void ReturnCloseMethod();
    // A growth step succeeded: the effects play on the current tree and the page redraws a second later.
    void FinishBreakThrough(const std::shared_ptr<HeroLevelUpOrAscendParam>& param);

    int32_t Index() const { return _index; }
    const std::vector<std::string>& Browsable() const { return _canGrowStarId; }
    int32_t StarTreeIndex() const { return _starTreeIndex; }
    const std::vector<engine::Ref<CostItemBox>>& CostRows() const { return _costItems; }

    static void Register();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    // The tree the hero works towards.
    int32_t TreeIndex() const;
    StarTree* Tree(int32_t index);
    StarShow* Mark(int32_t tree, int32_t mark);
    void ShowTreeOnly(int32_t index, float alpha);
    void LightMarks(int32_t tree, int32_t count);
    void RefreshArrows();
    void RefreshCostRows();
    void Move(int32_t step);
    void LoadPortrait(const std::string& heroId);
    // The grow-star command this page sent was refused: the button and arrows come back.
    void GrowStarFailed(AbstractCommand& command);

    engine::Routine StarTreeFade();
    engine::Routine AttrFade();
    engine::Routine FlashEffect(engine::NodeRef flash);
    engine::Routine IdleEffect(engine::NodeRef idle, engine::NodeRef image);
    engine::Routine ShowHeroEffect();
    engine::Routine DataChange();

    std::vector<std::string> _idList;
    std::vector<std::string> _canGrowStarId;
    int32_t _index = 0;
    bool _canLeftMove = false;
    bool _canRightMove = false;
    bool _isReturnList = false;
    bool _isBreakThroughClick = false;
    int32_t _starTreeIndex = -1;
    std::vector<engine::Ref<CostItemBox>> _costItems;
    // The fades running on the trees and attribute groups; a new drawing ends them.
    std::vector<engine::TweenPtr> _fades;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _buttons;
    Event<const std::shared_ptr<HeroLevelUpOrAscendParam>&>::Subscription _heroOperate;
    AbstractCommand::CommandExecuteFailEvent::Subscription _commandFail;
    std::weak_ptr<AbstractCommand> _sent;
};
