#pragma once
// The server switch "SwitchServerPopupView": the servers on which the account has a character (latest login
// first), then every other server (latest protection time first). Choosing another server, once confirmed,
// registers or logs the account in there; the reply's login replaces the stored one and the client restarts
// through the soft reload.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "net/AbstractCommand.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/LoopListView.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

// One row of the list: a title (TitleKind "1" or "2") or a server.
struct SwitchServerRow {
    std::string ServerId;
    std::string TitleKind;
    bool HasPlayer = false;
};

class SwitchServerPopupModelView : public ModelViewBase {
public:
    // Servers with a character, servers without.
    std::vector<int32_t> CountList;
    std::vector<SwitchServerRow> PlayerServerData;

    // Ready once the protection times arrived.
    bool DataReady() const override;
    void SetData() { InvokeDataChangeEvent(); }
    void UpdateInternalData() override;
    void Activate() override;
    void Deactivate() override;
    void CommandExecuteSuccess(AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind,
                               const CommandChangeInfo& data);

private:
    std::vector<std::string> _playerOwnServerData;
    std::vector<std::string> _playerServerData;
    EventToken _successToken = 0;
};

class SwitchServerItemNameView : public engine::Component {
public:
    engine::Ref<engine::Text> NameText;

    // "1": the recent servers' title, "2": the server list's; any other kind leaves the title.
    void Init(const std::string& kind);

    static void RegisterType();
};

class SwitchServerItemView : public engine::Component {
public:
    engine::Ref<engine::Text> KingdomNameText;
    engine::NodeRef PlayerInfoContent;
    engine::Ref<engine::Text> PlayerLevelText;
    engine::Ref<engine::Text> PlayerNameText;
    engine::Ref<engine::Text> PlayerLoginTime;
    engine::Ref<engine::Button> SelectButton;
    // 0 the current server, 1 protection passed, 2 protection not yet passed.
    std::vector<engine::NodeRef> TipNode;

    void Init(const std::string& serverId, bool hasPlayer);
    void SelectButtonClick();
    void Confirm();
    const std::string& KingdomId() const { return _kingdomId; }

    // The localised name of the server; a server the kingdom table lacks shows its id (logged once).
    static std::string ServerName(const std::string& serverId);
    static void RegisterType();
    // Forgets which servers were logged (tests; the soft reload's list does not name it, so a reload keeps them).
    static void ResetStaticFields();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowProtectionMarker();

    std::string _kingdomId;
};

class SwitchServerPopupView : public AbstractUiViewBase<SwitchServerPopupModelView> {
public:
    static constexpr const char* Name = "SwitchServerPopupView";
    static constexpr float TitleHeight = 50;
    static constexpr float ServerHeight = 100;

    engine::Ref<engine::LoopListView> ListView;
    engine::NodeRef WaitMask;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }

    // The param: a bool, whether the player state already holds the account's characters (false fetches them).
    void SetData(const std::any& param) override;
    engine::Node* OnGetItemByIndex(engine::LoopListView& listView, int index);
    void ChangeKingDomSuccess();

    static void Register();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void AfterBaseOnDisable() override;

private:
    // Child count of each expanded group; each group has its title row first.
    std::vector<int32_t> _rowGroups;
    EventToken _switchToken = 0;
};
