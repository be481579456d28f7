#pragma once
// Two small components of the pool page's lists: the background page of one pool under the page's pool
// carousel (backgrounds, the tinted colour image and the pool's preview-hero panel), and the dot of one pool,
// marked when it is the pool shown.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/ViewBase.h"

// The looks of a pool's page from the pool's display setting in force at the server time.
class SummonBgContentModelView : public ModelViewBase {
public:
    std::string ShowViewBg;
    std::string ShowViewBgColor;  // hexadecimal, without "#"
    std::string ShowViewHeroBg;
    std::string PreviewHeroInfoUi;  // empty: no preview panel

    const std::string& SummonId() const { return _summonId; }
    // Announces a change only when the id changes.
    void SetSummonId(const std::string& summonId);
    bool DataReady() const override { return !_summonId.empty(); }
    void UpdateInternalData() override;
    void Deactivate() override;
    // Recomputations so far.
    int UpdateCount() const { return _updates; }

private:
    std::string _summonId;
    int _updates = 0;
};

class SummonBgContent : public ViewBase<SummonBgContentModelView> {
public:
    static constexpr const char* TypeName = "SummonBgContent";

    engine::Ref<engine::Image> ShowViewBg;
    engine::Ref<engine::Image> ShowViewBgColor;
    engine::Ref<engine::Image> ShowViewHeroBg;
    engine::NodeRef PreviewHeroInfoContent;

    // Forgets the preview panel and shows that pool.
    void SetData(const std::string& summonId);
    engine::Node* PreviewHeroInfo() const { return _previewHeroInfo.Get(); }

    static void Register();

protected:
    void Refresh() override;
    void OnDisable() override;

private:
    void DropPreview();

    engine::NodeRef _previewHeroInfo;
    bool _loaded = false;
    // Bumped whenever the panel is dropped, so a load that arrives late is not placed.
    unsigned _showing = 0;
};

class SummonDot : public engine::Component {
public:
    static constexpr const char* TypeName = "SummonDot";

    engine::NodeRef CurrentSelect;

    void SetData(const std::string& id, const std::string& showId);
    // Marked when showId is this dot's pool.
    void Show(const std::string& showId);
    const std::string& PoolId() const { return _id; }

    static void ProcessItem(SummonDot* summonDot, const std::string& id, const std::string& showId);
    static void Register();

private:
    std::string _id;
};
