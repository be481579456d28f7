#pragma once
// The tutorial's name choice "PlayerNameChoose": the player's first six portraits, one of which becomes the
// avatar's portrait at once ("set_avatar", keeping the frame and the pin); confirming tells the tutorial that the
// step is done. The screen sends no name and leaves its closing to the tutorial.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class PlayerNameChooseModelView : public ModelViewBase {
public:
    static constexpr int32_t avatarCount = 6;

    // The offered portrait ids and their icon paths, in the order of the owned portraits.
    std::vector<std::string> AvatarIdList;
    std::vector<std::string> AvatarPathList;

    void UpdateInternalData() override;
    // Portrait `index` with the current frame and pin, sent at once; nothing for an index outside the list.
    void ChangeAvatar(int32_t index);
};

class PlayerNameChooseView : public AbstractUiViewBase<PlayerNameChooseModelView> {
public:
    static constexpr const char* Name = "PlayerNameChoose";

    engine::Ref<engine::Image> AvatarConfirmImage;
    std::vector<engine::Ref<engine::Image>> SelectedAvatarImages;
    engine::Ref<engine::Image> FrameSelectionImage;
    float FrameSelectionDelta = 30.0f;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }

    void OnAvatarSelectedBtnClick(int32_t index);
    void OnConfirmButtonClick();

    static void Register();

protected:
    void Refresh() override;

private:
    // The template's portrait buttons call these by name, one per position.
    template <int32_t Index>
    void OnAvatarSelected() {
        OnAvatarSelectedBtnClick(Index);
    }
};
