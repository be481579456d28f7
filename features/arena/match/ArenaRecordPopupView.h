#pragma once
// The junior arena's records pop-up "ArenaRecordPopup" (parameter: the arena id): the player's fights in that
// arena, newest first and at most 20, and the strike-back at an attacker or the fight again from a record row,
// through the same season, energy, lookup and version steps as the opponent pop-up, the revenge flag and the
// record's id carried into the challenge.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "net/records/ArenaRecord.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"

class ArenaRecordItem;
struct GetArenaTargetInfoResponseData;

class ArenaRecordPopupModelView : public ModelViewBase {
public:
    static constexpr size_t MaxRecords = 20;

    const std::string& ArenaId() const { return _arenaId; }
    // Clears the list, stores the id and raises the change; the list is computed once from the player state.
    void SetArenaId(const std::string& arenaId);
    // The arena's records, newest first, at most MaxRecords; null when it has none.
    const std::optional<std::vector<std::shared_ptr<ArenaRecord>>>& ArenaRecords() const { return _records; }

    bool DataReady() const override { return !_arenaId.empty(); }
    void UpdateInternalData() override;
    void ClearData() override;

private:
    std::string _arenaId;
    std::optional<std::vector<std::shared_ptr<ArenaRecord>>> _records;
    bool _computed = false;
};

class ArenaRecordPopupView : public AbstractUiViewBase<ArenaRecordPopupModelView> {
public:
    static constexpr const char* Name = "ArenaRecordPopup";
    static constexpr const char* Path = "Arena/Templates/ArenaRecordPopup";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Popup;
    static constexpr const char* EnergyItemId = "1076";

    engine::NodeRef ArenaRecordItemContent;
    engine::Ref<engine::Text> LimitText;
    engine::NodeRef EmptyText;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }

    // The arena id (a string) becomes the model's; anything else is ignored.
    void SetData(const std::any& param) override;
    // The handler of the rows' RevengeAction.
    void StartRevenge(const std::string& targetId, bool isRevenge, const std::string& recordId);
    void CloseMethod() override;

    const std::vector<engine::Ref<ArenaRecordItem>>& Rows() const { return _rows; }

    static void Register();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void ReturnRows();
    void PlaceRows(const engine::Template* rowTemplate, uint64_t generation);
    void OnTargetInfo(const std::shared_ptr<GetArenaTargetInfoResponseData>& reply);
    void OnTargetError();

    std::vector<engine::Ref<ArenaRecordItem>> _rows;
    uint64_t _rowGeneration = 0;
    bool _isRevenge = false;
    std::optional<std::string> _recordId;
    // A lookup of this pop-up's is under way; another screen's lookup events are not ours.
    bool _lookingUp = false;
    EventToken _revengeToken = 0;
    EventToken _targetToken = 0;
    EventToken _targetErrorToken = 0;
};
