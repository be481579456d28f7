/*
 * Describes a fund offer to the forced pop-up queue by giving its sorting position and the
 * parameter that tells the screen which fund to show.
 */
#include "features/shop/fund/FundPopInfo.h"

#include <memory>

#include "base/Wrapping.h"
#include "gamedata/records/shop/GdsFund.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "platform/engine/Log.h"
#include "ui/params/ForcePopupParams.h"

namespace {

int32_t FundOrder(const std::string& id) {
    // A record with Order 7 gives 107.
    if (const GdsFund* fund = OptionalRecord(GdsManager::IdFundDictionary, id))
        return base::WrapAdd(fund->Order, FundPopInfo::OrderOffset);
    engine::Log::Error("FundPopInfo: the record \"" + id + "\" is not in its table; it sorts as order 0");
    return 0;
}

}  // namespace

// The base is initialised before the member, so FundOrder reads the id before it is moved into
// _fundId.
FundPopInfo::FundPopInfo(std::string fundId)
    : ScreenPopInfo(GdsEnumForcedPopupType::EventPreview, SceneEnum::Map, FundOrder(fundId), ViewName),
      _fundId(std::move(fundId)) {}

std::any FundPopInfo::ScreenParam() const {
    auto param = std::make_shared<FundPopupViewIps>();
    param->FundId = _fundId;
    return param;
}
