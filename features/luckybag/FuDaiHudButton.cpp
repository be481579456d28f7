#include "features/luckybag/FuDaiHudButton.h"

#include "net/CommonData.h"
#include "net/records/LuckyData.h"
#include "platform/engine/ComponentRegistry.h"

void FuDaiHudButton::SetData(const std::string& bagId) {
    _bagId = bagId;
    _luckyData = nullptr;
    if (const auto& all = CommonData::LuckyDataDicUserData)
        if (const std::shared_ptr<::LuckyData>* data = all->LuckyDataDic.get(bagId)) _luckyData = *data;
}

void FuDaiHudButton::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (!registry.Find("FuDaiHudButton")) registry.Register<FuDaiHudButton>("FuDaiHudButton", engine::PhaseNone);
}
