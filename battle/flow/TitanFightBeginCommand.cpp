#include "battle/flow/TitanFightBeginCommand.h"

std::shared_ptr<TitanFightBeginResponseData> TitanFightBeginCommand::ResponseData;

void TitanFightBeginCommand::ResetStaticFields() { ResponseData.reset(); }
