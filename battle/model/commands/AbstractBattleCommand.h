#pragma once
// Base of every battle command. A command is checked against the running battle, recorded in its log when
// it is a player command, applied, and announced to the presentation through the BattleEvent hook.

#include <any>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "battle/model/BattleData.h"
#include "battle/model/BattlePool.h"
#include "battle/model/commands/BattleEventResponseEnum.h"

class GateInitCommand;

class AbstractBattleCommand {
public:
    // Separates a command's name and its parameters in the log.
    static constexpr char ParamSeparateChar = '@';

    using BattleEventHook = Event<const std::string&, const std::any&>;
    // A command's parameters as logged. The list's block comes from the battle's pool: every player command,
    // in a search trial too, writes its log text through it.
    using ParamList = std::vector<std::string, BattlePool::Allocator<std::string>>;

    virtual ~AbstractBattleCommand() = default;

    // The command's log text: the name, then '@' and each parameter.
    virtual std::string ToString() const;
    // The most characters of a short log text.
    static constexpr size_t ShortTextChars = 36;
    // Writes the log text at out when it is a short one, of at most ShortTextChars (the swaps, triggers and casts,
    // which a battle logs by the dozen), and returns its end; null for any other, whose text ToString gives.
    virtual char* WriteShortText(char*) const { return nullptr; }
    virtual std::string CommandName() const { return {}; }
    virtual ParamList CommandParams() const { return {}; }
    virtual bool IsAutoEvent() const { return false; }
    // Whether applying the command leaves a round settlement owed.
    virtual bool NeedTurnSettlement() const { return !IsAutoEvent(); }
    // Applies the command. The base step marks an owed settlement; each command runs it once.
    virtual void DirectUpdate() {
        // Only a settlement takes the mark off: a battle that owes one already is not asked again (a pass asks
        // whether its wave is clean).
        ::BattleData& battle = BattleData();
        if (!battle.HasTurnNotSettlement && NeedTurnSettlement()) battle.HasTurnNotSettlement = true;
    }
    // The full acceptance check of a player command.
    virtual BattleEventResponseEnum CheckBattleEnd() const {
        if (FightData().BattleHasEnd) return BattleEventResponseEnum::BattleHasEnd;
        return GetNotAutoEventResponseEnum();
    }
    // The command's own rule check; every player command overrides it.
    virtual BattleEventResponseEnum GetNotAutoEventResponseEnum() const;

    // Checks and, when accepted, records and applies the command. Only the driver calls it.
    BattleEventResponseEnum UpdateStateWithEvent() { return UpdateStateWithEventOf(*this); }
    // The same for a command of the type Command: when that is final and not the set-up (the auto-fight's moves),
    // its checks and steps are called directly rather than through the table of virtual functions.
    template <typename Command>
    static BattleEventResponseEnum UpdateStateWithEventOf(Command& command) {
        constexpr bool known = std::is_final_v<Command> && !std::is_same_v<Command, GateInitCommand>;
        std::conditional_t<known, Command, AbstractBattleCommand>& typed = command;
        const BattleEventResponseEnum code = ResponseOf(typed);
        if (code != BattleEventResponseEnum::Success) return code;
        // The set-up starts a new log.
        if constexpr (!known) ResetLogForSetUp(typed);
        RecordAndApply(typed);
        return BattleEventResponseEnum::Success;
    }
    // Success for an automatic command, else the end check.
    BattleEventResponseEnum GetEventResponseEnum() const { return ResponseOf(*this); }
    // Appends the text of a player command to the current log, then applies the command.
    void RecordLogAndUpdate() { RecordAndApply(*this); }

    // The running battle; a fresh empty one on first use.
    static ::BattleData& BattleData() { return running_ ? *running_ : InstallFirstBattleData(); }
    static std::shared_ptr<::BattleData> SharedBattleData();
    // Installs a battle (the set-up, or the auto-fight's trial copy and back).
    static void SetBattleData(std::shared_ptr<::BattleData> battleData);
    static ::PawnsData& PawnsData() { return BattleData().PawnsData; }
    static ::FightData& FightData() { return BattleData().FightData; }

    // The observers of the battle, called in subscription order.
    static BattleEventHook& BattleEvent() { return event_ ? *event_ : FirstBattleEvent(); }
    static void PostEvent(const std::string& eventName, const std::any& eventParams);
    // The commands' own posts: the payload is wrapped only when someone listens (the random auto-fight and the
    // battle tests mostly run with no observer), and not for a sole observer that reads other events only.
    template <typename Params>
    static void PostEvent(const char* eventName, Params&& eventParams) {
        if (Heard(eventName)) BattleEvent().Invoke(eventName, std::any(std::forward<Params>(eventParams)));
    }
    // Whether the commands' post of an event of the name reaches an observer, for a command that need not make
    // the payload otherwise.
    static bool Heard(const char* eventName) {
        const BattleEventHook& hook = BattleEvent();
        if (hook.Empty()) return false;
        return !soleObserverReads_ || hook.Count() != 1 || std::string_view(eventName) == soleObserverReads_;
    }
    // While an observer that reads only the events of one name is subscribed (the auto-fight search's scorer), the
    // name, else null: when that observer is the only one, the commands post no other event. Returns the name set
    // before, for the caller to put back.
    static const char* SetSoleObserverReads(const char* eventName) {
        return std::exchange(soleObserverReads_, eventName);
    }
    // Empties BattleEvent; the running battle stays.
    static void ResetStaticFields();

protected:
    // A log text: the name, then '@' and each parameter.
    static std::string JoinText(std::string_view name, const ParamList& params);
    // Whether a name and that many whole-number parameters make a short text.
    static constexpr bool ShortTextFits(std::string_view name, size_t params) {
        return name.size() + params * kIntParamChars <= ShortTextChars;
    }
    // Writes the short text of a name and whole-number parameters (ShortTextFits) at out; returns its end.
    static char* WriteInts(char* out, std::string_view name, std::initializer_list<int32_t> params) {
        for (const char c : name) *out++ = c;
        for (const int32_t param : params) {
            *out++ = ParamSeparateChar;
            // Nearly every parameter is a board cell or a slot: one or two digits, written without the conversion.
            if (const auto small = static_cast<uint32_t>(param); small < 100) {
                if (small >= 10) *out++ = static_cast<char>('0' + small / 10);
                *out++ = static_cast<char>('0' + small % 10);
                continue;
            }
            out = std::to_chars(out, out + (kIntParamChars - 1), param).ptr;
        }
        return out;
    }
    // The text of a command that writes a short one.
    std::string ShortText() const {
        char buffer[ShortTextChars];
        return std::string(buffer, WriteShortText(buffer));
    }

private:
    static constexpr size_t kIntParamChars = 12;  // "@-2147483648"
    // Empties the log when the command is the set-up. Told by its type: building every player command's name to
    // compare costs more.
    static void ResetLogForSetUp(const AbstractBattleCommand& command);
    // Appends the player command's text to the current log; a search trial's move is never played, and its battle
    // shares the running battle's log.
    static void RecordLog(const AbstractBattleCommand& command);
    template <typename Command>
    static BattleEventResponseEnum ResponseOf(const Command& command) {
        return command.IsAutoEvent() ? BattleEventResponseEnum::Success : command.CheckBattleEnd();
    }
    template <typename Command>
    static void RecordAndApply(Command& command) {
        if (!command.IsAutoEvent()) RecordLog(command);
        command.DirectUpdate();
    }
    // The object of the installed battle (whose owner is kept in the source file): every command reaches the
    // battle through it many times, so the lookup is kept to one load.
    static inline ::BattleData* running_ = nullptr;
    static inline const char* soleObserverReads_ = nullptr;
    static ::BattleData& InstallFirstBattleData();
    // The observers' hook: a function's static made at first use (so no start-up depends on the order statics are
    // made in), then reached, as the commands do many times a move, through one load.
    static inline BattleEventHook* event_ = nullptr;
    static BattleEventHook& FirstBattleEvent();
};
