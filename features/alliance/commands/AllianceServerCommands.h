#pragma once
// The commands sent to the alliance server: viewing an alliance, editing the own one, searching, and releasing
// an invitation card. Each request is [wire name, {"time", "player_id", then its own keys}]; none is stashed.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/settings/SettingSections.h"
#include "net/AbstractAllianceCommand.h"

class AllianceData;

// One alliance of a search result.
struct SearchData {
    std::string AllianceId;          // "alliance_id"
    std::string AllianceName;        // "alliance_name"
    std::string AllianceIcon;        // "icon"
    std::string AllianceFlag;        // "flag"
    std::string AllianceLeaderName;  // "leader_name"
    int32_t CurrentMemberNum = 0;    // "cur_members_num"
    std::string AllianceJoinType;    // "join_type"
    int32_t AllianceScore = 0;       // "score"
    bool IsProtectKingdom = false;   // "is_protect_kingdom"
    int32_t ProtectCountDown = 0;    // "count_down"
    int32_t TitanStar = 0;           // "titan_star"

    bool operator==(const SearchData&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("alliance_id", r.AllianceId);
        field("alliance_name", r.AllianceName);
        field("icon", r.AllianceIcon);
        field("flag", r.AllianceFlag);
        field("leader_name", r.AllianceLeaderName);
        field("cur_members_num", r.CurrentMemberNum);
        field("join_type", r.AllianceJoinType);
        field("score", r.AllianceScore);
        field("is_protect_kingdom", r.IsProtectKingdom);
        field("count_down", r.ProtectCountDown);
        field("titan_star", r.TitanStar);
    }
};

// A command on the alliance mirror, acting for a player: without a rule check or a local change unless it
// says otherwise.
class AllianceMirrorCommand : public AbstractAllianceCommand {
public:
    AllianceMirrorCommand(int64_t time, std::shared_ptr<::AllianceData> allianceData, std::string userId);
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    using AbstractCommand::ResponseProcess;

    // The mirror as the command's data root.
    const std::shared_ptr<::AllianceData> Alliance;
};

// "show_alliance": the own alliance (merged into the mirror) or another one (handed to the screens).
class AllianceShowCommand : public AllianceMirrorCommand {
public:
    static constexpr std::string_view WireName = "show_alliance";

    // An empty otherAllianceId asks for the own alliance; the acting player is the mirror's.
    AllianceShowCommand(int64_t time, std::shared_ptr<::AllianceData> allianceData, std::string otherAllianceId);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    // The own alliance is merged and announced without data, another one announced with its snapshot. A reply
    // without an alliance object merges nothing, is logged and is still announced without data.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

private:
    std::string _otherAllianceId;
};

// "set_alliance": the own alliance's settings; the mirror takes them on the reply and is announced.
class SetAllianceCommand : public AllianceMirrorCommand {
public:
    static constexpr std::string_view WireName = "set_alliance";

    // A statement of white space only becomes the empty text.
    SetAllianceCommand(int64_t time, std::shared_ptr<::AllianceData> allianceData, std::string userId,
                       std::string allianceName, std::string description, std::string statement, std::string flag,
                       std::string icon, std::string joinType, bool warType, int32_t required, std::string language);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string& Statement() const { return _statement; }

private:
    std::string _allianceName, _description, _flag, _icon, _joinType, _language;
    int32_t _required = 0;
    std::string _statement;
    bool _warType = false;
};

// "search_alliances": the reply's "alliance_items" are announced as a list of SearchData.
class SearchAllianceCommand : public AllianceMirrorCommand {
public:
    static constexpr std::string_view WireName = "search_alliances";
    using ResultList = std::vector<std::shared_ptr<SearchData>>;

    SearchAllianceCommand(int64_t time, std::shared_ptr<::AllianceData> allianceData, std::string userId,
                          std::string keyWords);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

private:
    std::string _keyWords;
};

// "release_invitation_card": refused with 100 until the settings' release interval has passed since the last
// card; the reply records the card's time and text on the mirror.
class ReleaseInvitationCardCommand : public AllianceMirrorCommand {
public:
    static constexpr std::string_view WireName = "release_invitation_card";
    // An invitation card was released too recently.
    static constexpr int32_t TooSoon = 100;

    ReleaseInvitationCardCommand(int64_t time, std::shared_ptr<::AllianceData> allianceData, std::string userId,
                                 GdsEnumChatChannel chatChannel, std::string languageId, std::string content);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

private:
    std::string _languageId;
    GdsEnumChatChannel _chatChannel;
    std::string _content;
    // The mirror's id when the command was made.
    std::string _allianceId;
};
