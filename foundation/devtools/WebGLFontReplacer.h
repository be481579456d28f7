#pragma once
// A component that templates of another build target carry to swap fonts; it has no behaviour in this client.

#include "platform/engine/Component.h"

class WebGLFontReplacer : public engine::Component {};
