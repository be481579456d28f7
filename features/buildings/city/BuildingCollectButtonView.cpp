/*
 * Shows what a building has ready and turns a tap into a collection or a screen. SetData has to
 * come first: it looks up the building by position and keeps it, and the tap acts on that stored
 * building. Icons may arrive later than the call that asked for them, so a request counter decides
 * whether an arriving one still applies. The rising number runs on its own tween, which is stopped
 * when the component is disabled.
 */
#include "features/buildings/city/BuildingCollectButtonView.h"

#include "base/EnumNames.h"
#include "base/Exceptions.h"
#include "features/buildings/city/BuildingView.h"
#include "features/buildings/commands/BuildingCollectCommand.h"
#include "foundation/I18N.h"
#include "foundation/game/GetSpriteUtil.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/tween/Tweens.h"
#include "player/BuildingData.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/UiManager.h"

using B = BuildingEnum;

void BuildingCollectButtonView::OnEnable() {
    if (engine::Button* button = Button.Get()) clickToken_ = button->onClick.AddListener([this] { OnButtonClick(); });
}

void BuildingCollectButtonView::OnDisable() {
    // Removed by the token from OnEnable, so disabling and enabling again leaves a single click
    // listener.
    if (engine::Button* button = Button.Get()) button->onClick.RemoveListener(clickToken_);
    clickToken_ = 0;
    if (numberTween_) numberTween_->Kill();
    numberTween_ = nullptr;
}

// Binds the bubble to a building. The old data is cleared first, so an unknown position leaves the
// bubble unbound and a tap on it does nothing.
void BuildingCollectButtonView::SetData(const std::string& position, bool isFull) {
    _position = position;
    _buildingData = nullptr;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (user && user->Buildings)
        if (auto found = user->Buildings->find(position); found != user->Buildings->end())
            _buildingData = found->second;
    const B kind = _buildingData ? _buildingData->BuildingEnum() : B::None;
    const int32_t number = static_cast<int32_t>(kind);
    // Both ends are allowed: 12 passes and 13 throws. A new building kind numbered above 12 needs
    // this bound raised.
    if (number < -1 || number > 12)
        throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.", "buildingEnum");
    if (engine::Button* button = Button.Get()) button->GetNode()->SetName(NodeNamePrefix + base::EnumToString(kind));

    // Counts up on each call, including those that set the icon directly. If call 4 asks for the
    // food icon and call 5 for the iron one, a food icon arriving late carries 4, differs from 5
    // and is dropped.
    const uint64_t request = ++iconRequest_;
    // A weak handle for the callback, since the bubble may be gone by the time the sprite arrives.
    engine::Ref<BuildingCollectButtonView> self(this);
    auto setIcon = [self, request](const engine::AssetRef& sprite, engine::Object*) {
        BuildingCollectButtonView* view = self.Get();
        if (!view || view->iconRequest_ != request) return;
        if (engine::Image* icon = view->Icon.Get()) icon->sprite = sprite;
    };
    switch (kind) {
        case B::WatchTower:
            GetSpriteUtil::GetSpriteAsync(WatchTowerSpritePath, setIcon, this);
            break;
        case B::Farm:
            GetSpriteUtil::GetSpriteAsync("Common/Sprites/CommonIconAttr/AttrFood", setIcon, this);
            break;
        case B::Mine:
            GetSpriteUtil::GetSpriteAsync("Common/Sprites/CommonIconAttr/AttrIron", setIcon, this);
            break;
        case B::TrainingCamp:
            if (engine::Image* icon = Icon.Get()) icon->sprite = HeroSprite;
            break;
        case B::Forge:
            // The kind was read from _buildingData, so the data is present in this case. With
            // nothing selected the icon is emptied, or a reused bubble would keep showing its
            // previous one.
            if (_buildingData->SelectId.empty()) {
                if (engine::Image* icon = Icon.Get()) icon->sprite = {};
            } else {
                GetSpriteUtil::GetItemSpriteAsync(_buildingData->SelectId, setIcon, this);
            }
            break;
        // Other kinds have no icon of their own and leave the current sprite as it was.
        default:
            break;
    }
    if (engine::Node* marker = NotFullMarker.Get()) marker->SetActive(!isFull);
    if (engine::Node* marker = FullMarker.Get()) marker->SetActive(isFull);
}

// Raises the number from height 0 to ResNumberMoveY over the interval, then hides it. Calling it
// again restarts the rise with the new number.
void BuildingCollectButtonView::ShowCollectNumber(int32_t resNumber, double interval) {
    engine::Text* label = ResNumberText.Get();
    if (!label) return;
    label->text = std::to_string(resNumber);
    engine::Node* node = label->GetNode();
    node->SetActive(true);
    engine::Vector3 at = node->Rect().LocalPosition();
    at.y = 0;
    node->Rect().SetLocalPosition(at);
    // Two running tweens would both write the same height, so the earlier one is stopped first.
    if (numberTween_) numberTween_->Kill();
    // The tween's callbacks hold this reference instead of the node, so they do nothing once the
    // node has been destroyed.
    engine::NodeRef ref(node);
    numberTween_ = engine::Tweens::To<float>([ref] { return ref ? ref->Rect().LocalPosition().y : 0.0f; },
                                             [ref](const float& y) {
                                                 if (engine::Node* n = ref.Get()) {
                                                     engine::Vector3 p = n->Rect().LocalPosition();
                                                     p.y = y;
                                                     n->Rect().SetLocalPosition(p);
                                                 }
                                             },
                                             ResNumberMoveY, interval);
    numberTween_->SetTarget(node);
    numberTween_->OnComplete([ref] {
        if (engine::Node* n = ref.Get()) n->SetActive(false);
    });
}

void BuildingCollectButtonView::OnButtonClick() {
    if (!_buildingData) return;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const B kind = _buildingData->BuildingEnum();
    // The watch tower has nothing to collect here; it opens its screen and returns, and the bubble
    // stays visible.
    if (kind == B::WatchTower) {
        StartupHooks::PlayBaseSound("NormalButtonClick");
        if (UiManager* manager = UiManager::Instance()) manager->ShowUi("BuildingWatchTowerView", _position);
        return;
    }
    if (kind == B::Farm || kind == B::Mine) {
        // The null test has to come first, because the check dereferences the user. A refusal
        // shows the storage-full notice and leaves the bubble in place for another try.
        if (!user ||
            !BuildingCollectCommand::CheckBuildingCanCollect(*user, UserDataUpdateManager::Time, *_buildingData)) {
            CommonNoticeTip::ShowNoticeTipAction.Invoke(
                I18N::GetString(kind == B::Farm ? "ui_food_full" : "ui_iron_full"), false);
            return;
        }
        // Hidden before collecting, so the same bubble cannot be tapped twice for one harvest.
        GetNode()->SetActive(false);
    }
    // Farms and mines arrive here after passing the check above; the remaining kinds come straight
    // through.
    BuildingView::CollectButtonClickProcess(user, _position);
}
