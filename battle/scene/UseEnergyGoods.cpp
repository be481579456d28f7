/*
 * Lets the player pick how many of one energy item to use, previews the resulting energy and sends
 * the use command. SetData stores the item id, and Refresh derives from the item's first use
 * reward which energy it refills and by how much per item. Those two values and the chosen count
 * are the shared state: the add and remove clicks change the count and redraw through NumChange,
 * and UseItemSuccess computes its tip from the same values. Listeners live from enable to disable,
 * and the common mask raised on use is dropped by the success event.
 */
#include "battle/scene/UseEnergyGoods.h"

#include <algorithm>
#include <cctype>
#include <typeinfo>

#include "foundation/I18N.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/units/GdsItem.h"
#include "net/BagCommands.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Log.h"
#include "player/ItemData.h"
#include "player/UserData.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/respond/ViewRespondListener.h"

namespace {

constexpr const char* kEnergyIconRoot = "Common/Sprites/CommonIcon";

// Ties a kind to the UserData members holding its current and maximum value, so the preview, the
// percentage reward and the tip share one lookup. A further energy kind needs a row here to get
// them.
struct EnergyRow {
    PlayerResourceEnum kind;
    int32_t UserData::*current;
    int32_t UserData::*maximum;
    const char* tipKey;
};

// The four energies the screen previews and tips.
constexpr EnergyRow kEnergies[] = {
    {PlayerResourceEnum::WorldEnergy, &UserData::WorldEnergy, &UserData::MaxWorldEnergy,
     "use_expedition_energy_item_success"},
    {PlayerResourceEnum::TitanEnergy, &UserData::TitanEnergy, &UserData::MaxTitanEnergy,
     "use_titan_energy_item_success"},
    {PlayerResourceEnum::ArenaEnergy, &UserData::ArenaEnergy, &UserData::MaxArenaEnergy,
     "use_arena_energy_item_success"},
    {PlayerResourceEnum::ChallengeBattleEnergy, &UserData::ChallengeBattleEnergy, &UserData::MaxChallengeBattleEnergy,
     "use_challenge_battle_energy_item_success"},
};

// Null for a kind outside the table, None included; callers then skip the preview or the tip.
const EnergyRow* EnergyRowOf(PlayerResourceEnum kind) {
    for (const EnergyRow& row : kEnergies)
        if (row.kind == kind) return &row;
    return nullptr;
}

// The sizes are compared first because this form of std::equal reads b for as many characters as a
// has. The casts to unsigned char are needed because std::tolower is undefined for negative char
// values.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::string UseEnergyGoods::ViewPath() const { return RegisteredViewPath(ViewName()); }

UiLayerEnum UseEnergyGoods::ViewLayer() const { return RegisteredViewLayer(ViewName(), UiLayerEnum::Popup); }

// Works on a copy with the underscores erased: "world_energy" becomes "worldenergy", which equals
// "WorldEnergy" when case is ignored.
std::optional<PlayerResourceEnum> UseEnergyGoods::EnergyKindOf(std::string_view attrName) {
    std::string name(attrName);
    std::erase(name, '_');
    // The lowest value of that name, as the design tables' enum lookup takes it.
    for (const auto& [member, text] : EnumNames<PlayerResourceEnum>::Items)
        if (EqualsIgnoringCase(text, name)) return member;
    return std::nullopt;
}

void UseEnergyGoods::SetData(const std::any& param) {
    if (param.type() != typeid(std::string)) return;
    // Stored before the model view is told, so that a refresh it leads to reads the new id.
    _id = std::any_cast<const std::string&>(param);
    ModelView().SetData();
}

std::shared_ptr<UserData> UseEnergyGoods::Player() const { return UserDataUpdateManager::UserDataInstance; }

// Looked up anew at each call, so the count follows the player's bag; zero while there is no
// player data.
int32_t UseEnergyGoods::HeldCount() const {
    const std::shared_ptr<UserData> player = Player();
    return player ? player->GetItemCountByItemId(_id) : 0;
}

// Every opening starts again at one item. A token of 0 means that no listener is attached, so a
// repeated enable without a disable between does not attach a second one, which would make one
// click count twice.
void UseEnergyGoods::BeforeBaseOnEnable() {
    _useNum = 1;
    if (!_used.Active())
        _used = ViewRespondListener::BagItemUsedSuccessEvent.Subscribe(
            [this](const std::shared_ptr<Yield>& yield) { UseItemSuccess(yield); });
    if (engine::Button* button = UseButton.Get(); button && !_useToken)
        _useToken = button->onClick.AddListener([this] { UseButtonClick(); });
    if (engine::Button* button = AddButton.Get(); button && !_addToken)
        _addToken = button->onClick.AddListener([this] { AddButtonClick(); });
    if (engine::Button* button = RemoveButton.Get(); button && !_removeToken)
        _removeToken = button->onClick.AddListener([this] { RemoveButtonClick(); });
}

void UseEnergyGoods::BeforeBaseOnDisable() {
    _used.Reset();
    if (engine::Button* button = UseButton.Get(); button && _useToken) button->onClick.RemoveListener(_useToken);
    if (engine::Button* button = AddButton.Get(); button && _addToken) button->onClick.RemoveListener(_addToken);
    if (engine::Button* button = RemoveButton.Get(); button && _removeToken)
        button->onClick.RemoveListener(_removeToken);
    // Zeroed so that the next enable attaches the listeners again.
    _useToken = _addToken = _removeToken = 0;
}

void UseEnergyGoods::Refresh() {
    if (engine::Text* text = ButtonText.Get()) text->text = I18N::GetString("ui_use");
    // The callback captures a copy of the reference, not this, and tests it on arrival, since the
    // sprite may come after the image is gone.
    engine::Ref<engine::Image> goodsImage = EnergyGoodsImage;
    GetSpriteUtil::GetItemSpriteAsync(
        _id,
        [goodsImage](const engine::AssetRef& sprite, engine::Object*) {
            if (engine::Image* image = goodsImage.Get()) image->sprite = sprite;
        },
        this);
    if (engine::Text* text = EnergyGoodsNum.Get()) text->text = std::to_string(HeldCount());

    const GdsItem* item = GdsManager::IdItemDictionary ? GdsManager::IdItemDictionary->Item(_id) : nullptr;
    if (!item) engine::Log::Error("The energy item " + _id + " has no item record");
    if (item && DescriptionText.Get()) DescriptionText->text = I18N::GetString(item->Use);

    // The first reward alone decides the kind and the amount; later ones are not looked at. It
    // stays null when the item, its use reward or the reward list is missing, and then both casts
    // below fail.
    const std::shared_ptr<YieldItem> first =
        item && item->UseYield && !item->UseYield->Items.empty() ? item->UseYield->Items.front() : nullptr;
    // An attribute name that names no player resource leaves the kind at None: no preview and no tip.
    auto kindOf = [this](const std::optional<std::string>& attrName) {
        std::optional<PlayerResourceEnum> kind = EnergyKindOf(attrName.value_or(""));
        if (!kind)
            engine::Log::Warning("The use reward of the item " + _id +
                                 " names no player resource: " + attrName.value_or(""));
        return kind.value_or(PlayerResourceEnum::None);
    };
    // A fixed reward: its value is the energy gained per item, whatever the player's maximum.
    if (auto* attr = dynamic_cast<const YieldItemUnifiedAttr*>(first.get())) {
        _perForNum = attr->Value;
        _playerResourceEnum = kindOf(attr->UnifiedAttr ? attr->UnifiedAttr->AttrName : std::nullopt);
    } else if (auto* percentage = dynamic_cast<const YieldItemAttrPercentage*>(first.get())) {
        _playerResourceEnum = kindOf(percentage->CheckAttrName);
        const EnergyRow* row = EnergyRowOf(_playerResourceEnum);
        // The percentage is in ten-thousandths of the kind's maximum: a value of 2500 with a
        // maximum of 120 gives 2500 * 120 / 10000 = 30 per item. The product is taken in 64 bits
        // because it can exceed 32 before the division, which drops the fraction.
        if (const std::shared_ptr<UserData> player = Player(); row && player)
            _perForNum =
                static_cast<int32_t>(static_cast<int64_t>(percentage->Value) * (*player.*row->maximum) / 10000);
    }

    // Must follow the reward branches, which set the kind and the amount it shows.
    NumChange(_playerResourceEnum, _perForNum);
    engine::Ref<engine::Image> energyImage = EnergyImage;
    GetSpriteUtil::GetSpriteAsync(
        std::string(kEnergyIconRoot) + std::string(base::EnumName(_playerResourceEnum)),
        [energyImage](const engine::AssetRef& sprite, engine::Object*) {
            if (engine::Image* image = energyImage.Get()) image->sprite = sprite;
        },
        this);
    if (engine::Button* button = UseButton.Get()) button->interactable = true;
}

// With 45 energy of 120, 30 per item and two items, the text is "105/120"; with three it is
// "135/120". The arguments give kind and amount, while the count comes from _useNum, so callers
// change that first.
void UseEnergyGoods::NumChange(PlayerResourceEnum kind, int32_t perItem) {
    const std::shared_ptr<UserData> player = Player();
    if (const EnergyRow* row = EnergyRowOf(kind); row && player && NumText.Get())
        NumText->text = std::to_string(static_cast<int64_t>(perItem) * _useNum + (*player.*row->current)) + "/" +
                        std::to_string(*player.*row->maximum);
    if (engine::Text* text = UseNum.Get()) text->text = std::to_string(_useNum);
    const int32_t held = HeldCount();
    // Add acts while another item is held and remove while more than one is chosen, so with a
    // single item held both are disabled.
    if (engine::Button* button = AddButton.Get()) button->interactable = _useNum < held;
    if (engine::Button* button = RemoveButton.Get()) button->interactable = _useNum > 1;
}

void UseEnergyGoods::AddButtonClick() {
    const int32_t held = HeldCount();
    // The held count is read again at the click, so the choice is brought down to it if the bag
    // has shrunk since the last redraw.
    _useNum = _useNum < held ? _useNum + 1 : held;
    NumChange(_playerResourceEnum, _perForNum);
}

void UseEnergyGoods::RemoveButtonClick() {
    _useNum = std::max(1, _useNum - 1);
    NumChange(_playerResourceEnum, _perForNum);
}

// The view stays open after sending; UseItemSuccess lifts the mask and closes it.
void UseEnergyGoods::UseButtonClick() {
    std::make_shared<BagUseItemCommand>(UserDataUpdateManager::Time, Player(), _id, nullptr, _useNum)->Execute();
    ViewHelper::ShowCommonMask(true);
}

void UseEnergyGoods::UseItemSuccess(const std::shared_ptr<Yield>& /*yield*/) {
    ViewHelper::ShowCommonMask(false);
    // The tip's amount is worked out from the chosen count and not from the yield: two items of 30
    // report 60. The 64-bit product keeps large counts from overflowing.
    if (const EnergyRow* row = EnergyRowOf(_playerResourceEnum))
        CommonNoticeTip::ShowNoticeTipAction.Invoke(
            I18N::GetString(row->tipKey, {static_cast<int64_t>(_useNum) * _perForNum}), false);
    CloseMethod();
}

void UseEnergyGoods::RegisterType() {
    // The component type is registered under a name that differs from the view's Name, which
    // serves the screen registry lookups.
    auto& type = RegisterScreenType<UseEnergyGoods>("UseEnergyGoods");
    engine::AddField(type, "TitleText", &UseEnergyGoods::TitleText);
    engine::AddField(type, "DescriptionText", &UseEnergyGoods::DescriptionText);
    engine::AddField(type, "ButtonText", &UseEnergyGoods::ButtonText);
    engine::AddField(type, "UseButton", &UseEnergyGoods::UseButton);
    engine::AddField(type, "AddButton", &UseEnergyGoods::AddButton);
    engine::AddField(type, "RemoveButton", &UseEnergyGoods::RemoveButton);
    engine::AddField(type, "EnergyGoodsNum", &UseEnergyGoods::EnergyGoodsNum);
    engine::AddField(type, "EnergyGoodsImage", &UseEnergyGoods::EnergyGoodsImage);
    engine::AddField(type, "NumText", &UseEnergyGoods::NumText);
    engine::AddField(type, "EnergyImage", &UseEnergyGoods::EnergyImage);
    engine::AddField(type, "UseNum", &UseEnergyGoods::UseNum);
}
