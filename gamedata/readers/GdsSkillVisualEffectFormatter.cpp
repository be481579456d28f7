/*
 * Decodes and writes an effect as four bare values in a fixed order. With no header around them,
 * nothing in the stream marks the record's end, and a generic skip would pass only the id.
 */
#include "gamedata/readers/GdsSkillVisualEffectFormatter.h"

#include "gamedata/readers/MessagePackSerializer.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/skills/GdsSkillVisualEffect.h"

std::shared_ptr<GdsSkillVisualEffect> GdsSkillVisualEffectFormatter::Deserialize(MessagePackReader& reader) {
    if (reader.TryReadNil()) return nullptr;
    DepthScope depth(reader);
    // The first value also answers the nil test above. All four are decoded in stored order before
    // the record is made, so a failed read creates none.
    auto id = MessagePackSerializer::Deserialize<std::string>(reader);
    auto name = MessagePackSerializer::Deserialize<std::string>(reader);
    auto group = MessagePackSerializer::Deserialize<std::string>(reader);
    auto templates = MessagePackSerializer::Deserialize<std::vector<std::vector<std::string>>>(reader);
    auto record = std::make_shared<GdsSkillVisualEffect>();
    record->Id = std::move(id);
    record->Name = std::move(name);
    record->ABGroup = std::move(group);
    record->Templates = std::move(templates);
    return record;
}

void GdsSkillVisualEffectFormatter::Serialize(TableWriter& writer, const GdsSkillVisualEffect& record) {
    // Adding an array header here would put it where the reader expects the id.
    writer.WriteAll(record.Id, record.Name, record.ABGroup, record.Templates);
}
