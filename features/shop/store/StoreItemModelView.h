#pragma once
// The model of one store offer, shared by the offer's card and its details pop-up: its name, icon and
// description, the count to buy (1 to 99) with the price it costs, whether the player can pay for it and for
// one more, whether the goods would overflow a holding limit, and for resource offers the amount before and
// after one unit.

#include <cstdint>
#include <string>

#include "base/Event.h"
#include "gamedata/records/shop/GdsShopItem.h"
#include "ui/framework/ModelViewBase.h"

class StoreItemModelView : public ModelViewBase {
public:
    static constexpr int32_t MaxBuyNum = 99;

    // Raised after every buy attempt; the mall refreshes on it. (The design calls it DataChangeEvent, which
    // the instance event of every model view already is.)
    static inline Event<> StaticDataChangeEvent;

    const std::string& Id() const { return _id; }
    // Always announces a change.
    void SetId(std::string id);
    int32_t BuyNum() const { return _buyNum; }
    void SetBuyNum(int32_t buyNum);

    bool IsProportion = false;
    std::string ShowName;
    std::string DescribeStr;
    std::string IconPath;
    // The price of the count chosen (of one unit for a special-price offer or a share of a gap).
    int32_t UnitPrice = 0;
    // The price of one more unit.
    int32_t AddPrice = 0;
    bool IsFull = false;
    bool IsEnough = false;
    bool CanAdd = false;
    int32_t HaveNum = 0;
    ShopItemType Type = ShopItemType::Resources;
    int64_t ResourceCurrentNum = 0;
    int64_t ResourceChangeNum = 0;
    bool IsSpecialProp = false;
    bool CanBuySpecialProp = false;

    bool DataReady() const override { return !_id.empty(); }
    void UpdateInternalData() override;

    // Count 1, nothing held, then the offer (announced).
    void SetData(std::string id);
    void AddButtonClick() { SetBuyNum(_buyNum < MaxBuyNum ? _buyNum + 1 : _buyNum); }
    void ReduceButtonClick() { SetBuyNum(_buyNum > 1 ? _buyNum - 1 : _buyNum); }
    // Buys the count chosen when the player holds the price; false (nothing sent) otherwise. Either way the
    // overflow flag is recomputed and StaticDataChangeEvent raised.
    bool BuyButtonClick();

    // The gem price of filling percent (ten-thousandths) of the gap from start to end at rate
    // (ten-thousandths), in single precision; never below 1.
    static int32_t GetGemCost(int64_t startResource, int64_t endResource, int32_t percent, int32_t rate);

    // The energy shares sold by count at the table's price, whose details open the battle item pop-up.
    static bool IsCountedShare(const std::string& id) { return id == "301" || id == "307"; }

    static void ResetStaticFields() { StaticDataChangeEvent.Clear(); }

private:
    std::string _id;
    int32_t _buyNum = 1;
};
