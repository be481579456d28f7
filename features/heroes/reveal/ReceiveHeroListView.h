#pragma once
// The received-heroes screen: first a reveal of each new hero and troop, one after the other, then a row of
// cards of everything received. "ReceiveHeroListView" takes a summon result; "ReceiveTrainHeroListView", the
// city's form for collected trained heroes, takes the new heroes' instance ids. It sends no command.

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/heroes/reveal/ReceiveHeroListModelView.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"

class LabelButton;
class ReceiveHeroCard;
class ReceiveTroopCard;
namespace engine {
class ScrollRect;
}

class ReceiveHeroListView : public AbstractUiViewBase<ReceiveHeroListModelView> {
public:
    static constexpr const char* Name = "ReceiveHeroListView";
    static constexpr const char* RevealScreen = "CollectHeroTroopShowView";
    static constexpr const char* SummonShowEffectView = "SummonShowEffectView";
    static constexpr const char* RevealSound = "Summon2";

    engine::Ref<engine::Text> Title;
    engine::Ref<LabelButton> ClaimBtn;
    engine::NodeRef CardContent;
    engine::Ref<engine::ScrollRect> ScrollView;
    engine::NodeRef Content;
    engine::Ref<engine::Button> SkipDropCardButton;

    // True while the screen is enabled; the summon page ignores touches while it is set.
    static inline bool CanNotScroll = false;
    // Run when the card row is shown, and with false on claim; the summon screens set them.
    static inline std::function<void()> CloseSummonEffectAction;
    static inline std::function<void(bool)> ControlSummonScroll;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(ViewName()); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(ViewName(), UiLayerEnum::Popup); }
    // A list of hero instance ids (trained heroes) or a SummonPara; anything else is ignored.
    void SetData(const std::any& param) override;

    // Shows the next reveal, or the cards once every reveal has been shown.
    void DetailPageViewClose();
    void RefreshHeroAndTroop();
    void ClaimBtnClick();

    const std::vector<engine::Ref<ReceiveHeroCard>>& HeroCards() const { return _receiveHeroCards; }
    const std::vector<engine::Ref<ReceiveTroopCard>>& TroopCards() const { return _receiveTroopCards; }
    int32_t ShowedCount() const { return _showedCount; }
    WhereUse Use() const { return _whereUse; }

    static void ResetStaticFields();
    static void Register();

protected:
    void Refresh() override;
    void OnCreate() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    int32_t ItemCount() const;
    void Reveal(const std::string& instanceId, bool hero);

    engine::Vector2 _left{0.0f, 0.5f};
    engine::Vector2 _middle{0.5f, 0.5f};
    std::vector<engine::Ref<ReceiveHeroCard>> _receiveHeroCards;
    std::vector<engine::Ref<ReceiveTroopCard>> _receiveTroopCards;
    int32_t _showedCount = 0;
    WhereUse _whereUse = WhereUse::Summon;
    bool _isStopAll = false;
    EventToken claimToken_ = 0;
    EventToken closeToken_ = 0;
    EventToken skipToken_ = 0;
};

class ReceiveTrainHeroListView : public ReceiveHeroListView {
public:
    static constexpr const char* Name = "ReceiveTrainHeroListView";
    std::string ViewName() const override { return Name; }
    static void Register();
};
