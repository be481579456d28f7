#pragma once
// The battle broadcast of a co-op map: one card per short fight note (who fought which stage, the damage, the
// score and how long ago), and the pop-up listing every note of the map, newest first.

#include <any>
#include <string>
#include <vector>

#include "features/coop/coop/GveData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class GveSimpleRecordItemCard : public engine::Component {
public:
    engine::Ref<engine::Text> ContentText;
    engine::Ref<engine::Text> TimeText;

    static void Init(GveSimpleRecordItemCard* card, const SimpleRecord& record) {
        if (card) card->SetData(record);
    }
    void SetData(const SimpleRecord& record);

    // The map's notes, newest first (equal times in no defined order); none without the alliance's map.
    static std::vector<SimpleRecord> SortedRecords(const std::string& gveId);

    static void RegisterType();
};

class GveSimpleRecordPopupView : public AbstractUiViewBase<ModelViewBase> {
public:
    static constexpr const char* Name = "GveSimpleRecordPopupView";

    engine::NodeRef Content;
    engine::Ref<GveSimpleRecordItemCard> GveSimpleRecordItemTemplate;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A text is the map id and redraws at once; any other parameter closes the pop-up.
    void SetData(const std::any& param) override;
    // The map camera may move again.
    void CloseMethod() override;

    static void RegisterType();

protected:
    void Refresh() override;

private:
    std::string _gveId;
    std::vector<engine::Ref<GveSimpleRecordItemCard>> _cards;
};
