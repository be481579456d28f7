#pragma once
// A marker component of error templates; it has no fields or behaviour.

#include "platform/engine/Component.h"

class ShowErrorInfo : public engine::Component {};
