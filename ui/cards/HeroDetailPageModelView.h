#pragma once
// The model view of the hero detail page. So far only its talent lookup, which the battle's talent box
// shares.

#include <string_view>

#include "ui/framework/ModelViewBase.h"

class GdsTalentPoint;
class GdsTalentTree;

class HeroDetailPageModelView : public ModelViewBase {
public:
    // The deepest learned point of the tree's signature line: walking the levels in order, the first point of
    // each level whose icon is the icon of `point` and whose layer the talent text has set; null when there
    // is none. A layer beyond the end of the text counts as not set. Unknown point ids fail the lookup.
    static const ::GdsTalentPoint* GdsTalentPoint(std::string_view talent, const GdsTalentTree& tree,
                                                  const ::GdsTalentPoint& point);
};
