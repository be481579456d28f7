#pragma once
// A hero card of the quick-selection pop-up: the hero's stars (the grow-star ceiling and the stars grown for an
// ordinary hero of 3 stars or more), ascension marks, level, portrait and element art, the grow step, and a
// mark while the hero is still selected. A press announces the hero and toggles the card's own mark.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/cards/CommonStar.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/ViewBase.h"

class HeroMVOBase;

// One star slot: the frame and the filled star.
using QuickStars = Common::Stars;

class QuickSelectHeroCardModelView : public ModelViewBase {
public:
    std::shared_ptr<HeroMVOBase> HeroMVO;
    int32_t GrowTimes = 0;  // the grow step within the star

    const std::string& HeroId() const { return _heroId; }
    // Announces a change when the id differs.
    void SetHeroId(const std::string& heroId) { SetValue(_heroId, heroId); }
    bool DataReady() const override { return !_heroId.empty(); }
    // Draws the card again.
    void RefreshHeroCard() { InvokeDataChangeEvent(); }
    // A hero no longer held has no display model.
    void UpdateInternalData() override;

private:
    std::string _heroId;
};

class QuickSelectHeroCardView : public ViewBase<QuickSelectHeroCardModelView> {
public:
    static constexpr const char* ComponentName = "QuickSelectHeroCardView";

    // Raised with the hero's instance id when a card is pressed.
    static inline Event<const std::string&> HeroCardClick;

    std::vector<QuickStars> StarLists;
    std::vector<engine::NodeRef> Ascensions;
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Image> PortraitImg, BgImg, BorderImg;
    engine::Ref<engine::Text> GrowStarTimes;
    engine::NodeRef SelectTipMask;
    engine::Ref<engine::Button> SelectButton;
    engine::NodeRef GrowStarBg;
    std::vector<engine::Color> ShowGrowStarTimesColors;  // by element - 1

    // Binds the card to a hero and copies the ids still selected.
    void SetData(const std::string& heroId, const std::vector<std::string>& selectList);
    void SelectButtonClick();
    bool Selected() const;

    static void ResetStaticFields() { HeroCardClick.Clear(); }
    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::string> _selectList;
    EventToken selectToken_ = 0;
};
