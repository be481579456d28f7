#pragma once
// The mall's gem deal page: one card per shown set, in shown order; the card of a deal with its art, goods,
// price, stock, guarantee and countdown; and the HUD entry of the first held deal. Showing the page clears the
// hold and red point of the sets it lists.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "features/shop/ShopCardList.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "player/records/OfferRecords.h"

namespace engine {
class Template;
}
class EffectClip;
class I18NText;
class ShowTimeText;
class UiYield;

class GemDealItem : public engine::Component {
public:
    static constexpr const char* TypeName = "GemDealItem";
    // The deal whose card shows set SoldOutReplacementSet once it is sold out.
    static constexpr const char* SoldOutDeal = "1000";
    static constexpr const char* SoldOutReplacementSet = "600";

    engine::NodeRef ImageContent;
    engine::Ref<::UiYield> UiYield;
    engine::Ref<::ShowTimeText> ShowTimeText;
    engine::Ref<engine::Text> PriceText;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> StockText;
    engine::Ref<engine::Button> BuyButton;
    engine::Ref<engine::Button> DetailButton;
    engine::Ref<engine::Text> GuarateeText;
    engine::Ref<::EffectClip> EffectClip;

    // Fills the card for the set; scrollArea (may be null) clips the card's effect.
    void SetData(const GemDealSet& set, engine::Node* scrollArea);
    // Opens the purchase pop-up on the card's set and deal.
    void DetailButtonClick();
    void TimeOver();
    void SetGray(bool gray);
    // Redraws the stock, price and buttons from the player's purchases left.
    void BuySuccess();

    const GemDealSet& Set() const { return _set; }

    static void RegisterType();

protected:
    void OnCreate() override;

private:
    void ArtLoaded(const engine::Template& art);
    void SetButtons(bool on);

    GemDealSet _set;
    engine::NodeRef _scrollArea;
    int64_t _seconds = 0;   // the deal's time left when the card was filled
    uint64_t _request = 0;  // the latest art load; an earlier one arriving late is dropped
};

class GemDealHudEntry : public engine::Component {
public:
    static constexpr const char* TypeName = "GemDealHudEntry";

    engine::Ref<engine::Button> Button;
    engine::Ref<::ShowTimeText> ShowTimeText;
    engine::Ref<::I18NText> I18NText;

    void SetData(const std::string& gemDealId, int64_t seconds);
    // Hides the container the entry sits in and destroys the entry.
    void TimeOver();
    // The mall on its gem deal page, then TimeOver.
    void ButtonClick();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    EventToken _clickToken = 0;
};

class GemDealPage : public engine::Component {
public:
    static constexpr const char* TypeName = "GemDealPage";

    engine::NodeRef Content;
    engine::NodeRef ScrollView;

    // Returns the cards to the pool and builds them anew for the shown sets, then sends the flag commands.
    void RefreshView();
    const std::vector<std::pair<size_t, engine::NodeRef>>& Cards() const { return _cards.Cards(); }

    // The shown sets at the player's clock; none without a player.
    static std::vector<GemDealSet> CheckGemDealSet();
    // "set_gem_deal_hold" with the shown held sets, then "set_gem_deal_set_hint" with the shown unseen ones, each
    // only when it names a set.
    static void GemDealPushCommand();
    // Rebuilds the HUD entry of the first shown held set inside the container.
    static void GemDealHudEntryShow(engine::Node* container);
    // The shown sets whose red point is on.
    static int32_t GemDealRedPointNumber();

    static void RegisterType();

protected:
    void OnEnable() override { RefreshView(); }

private:
    void CardLoaded(uint64_t generation, size_t position, size_t total, const GemDealSet& set,
                    const engine::Template& card);

    ShopCardList _cards;
};
