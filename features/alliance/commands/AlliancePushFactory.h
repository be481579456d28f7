#pragma once
// The factory that turns an alliance-server push into its command, installed into the push listener. The
// alliance's own pushes are built here; the co-op and war pushes through the command catalogue by wire name
// with the typed arguments (time, mirror, player id, push object), so they build nothing until their features
// register them.

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

class AbstractCommand;
class AllianceData;

namespace AlliancePushFactory {
// The command of a push, at the mirror's update time unless the row reads the push's own "time". A co-op or
// war push whose builder is not registered gives null; any other unknown name is an ArgumentOutOfRangeException.
std::shared_ptr<AbstractCommand> GetCommandFromStringFunc(const std::shared_ptr<AllianceData>& allianceData,
                                                          std::string_view command,
                                                          const nlohmann::ordered_json& jObject,
                                                          const std::string& userId);
// The rows that read several keys of the push.
std::shared_ptr<AbstractCommand> GetSearchAllianceCommand(const std::shared_ptr<AllianceData>& allianceData,
                                                          const nlohmann::ordered_json& jObject);
std::shared_ptr<AbstractCommand> GetSetAllianceCommand(const std::shared_ptr<AllianceData>& allianceData,
                                                       const nlohmann::ordered_json& jObject);
}  // namespace AlliancePushFactory
