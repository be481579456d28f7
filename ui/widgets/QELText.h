#pragma once
// A marker component of texts; its shared font is kept for templates and read by nothing.

#include "platform/engine/Component.h"
#include "platform/engine/SerializedTypes.h"

class QELText : public engine::Component {
public:
    static inline engine::AssetRef SampleFont;
};
