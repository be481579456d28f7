/*
 * Enters the purchase command in the catalogue together with the function that rebuilds it from
 * stored JSON, then registers the three store views and the reset of the model's static event. The
 * rebuild function tests each field before reading it, because reading a value of the wrong type
 * would throw.
 */
#include "features/shop/store/StoreRegistration.h"

#include <memory>
#include <string>

#include "features/shop/store/ItemDetailsView.h"
#include "features/shop/store/ShopItemPage.h"
#include "features/shop/store/StoreItemModelView.h"
#include "features/shop/store/UserBuyShopItemCommand.h"
#include "foundation/StaticResetRegistry.h"
#include "net/CommandCatalogue.h"

void RegisterStore() {
    // Stashed until answered, so a stashed purchase is rebuilt from its "shop_item_id" and "num"; null for any
    // other shape.
    CommandCatalogue::Add({std::string(UserBuyShopItemCommand::WireName), CommandFamily::Player, true, false, false,
                           [](int64_t time, std::shared_ptr<Data> data,
                              const nlohmann::ordered_json& parameters) -> std::shared_ptr<AbstractCommand> {
                               auto id = parameters.find("shop_item_id");
                               auto num = parameters.find("num");
                               // A missing key must be ruled out first, since dereferencing end()
                               // is undefined.
                               if (id == parameters.end() || !id->is_string() || num == parameters.end() ||
                                   !num->is_number_integer())
                                   return nullptr;
                               // Read as 64 bits and checked before the cast, because narrowing
                               // first would turn 4294967297 into a valid-looking 1.
                               const int64_t count = num->get<int64_t>();
                               if (count < 1 || count > StoreItemModelView::MaxBuyNum) return nullptr;
                               return std::make_shared<UserBuyShopItemCommand>(
                                   time, std::move(data), id->get<std::string>(), static_cast<int32_t>(count));
                           }});
    NormalItemDetailsView::RegisterType();
    FightItemDetailsView::RegisterType();
    ShopItemPage::RegisterType();
    StaticResetRegistry::Add("StoreItemModelView", &StoreItemModelView::ResetStaticFields);
}
