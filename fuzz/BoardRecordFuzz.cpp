// Decodes arbitrary bytes as the board, colour tint and battle settings records. Only the decoder's errors
// and the records' load checks may come out: no crash, no hang, no read out of bounds.
#include <cstdint>
#include <memory>
#include <span>

#include "base/Exceptions.h"
#include "gamedata/readers/BattleSettingLayouts.h"
#include "gamedata/readers/BoardRecordLayouts.h"
#include "gamedata/readers/MessagePackSerializer.h"

namespace {

constexpr MessagePackSerializerOptions kUntrusted{500};

template <class M>
void Decode(std::span<const uint8_t> bytes) {
    try {
        auto value = MessagePackSerializer::Deserialize<M>(bytes, kUntrusted);
        // A decoded rule answers checks without crashing, whatever it holds.
        if constexpr (std::is_same_v<M, std::shared_ptr<GdsPawnChangeRule>>) {
            if (value && value->PawnConditions) {
                try {
                    value->PawnConditions->Check(ElementEnum::Red);
                    value->PawnConditions->Check(GdsEnumBattleStatus::PawnFill);
                } catch (const InvalidOperationException&) {  // a kind the rule lacks
                }
            }
        }
        if constexpr (std::is_same_v<M, std::shared_ptr<BattleSetting>>) {
            if (value) value->GetPveReviveGemCost(3);
        }
    } catch (const MessagePackSerializationException&) {
    } catch (const ArgumentException&) {  // a record that breaks its load checks
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    Decode<std::shared_ptr<GdsPawnBoard>>(bytes);
    Decode<std::shared_ptr<GdsPawnChangeRule>>(bytes);
    Decode<std::shared_ptr<GdsPawnParameter>>(bytes);
    Decode<std::shared_ptr<GdsColorChange>>(bytes);
    Decode<std::shared_ptr<BattleSetting>>(bytes);
    Decode<std::shared_ptr<BattlePaceSetting>>(bytes);
    Decode<std::shared_ptr<GdsBattleView>>(bytes);
    return 0;
}
