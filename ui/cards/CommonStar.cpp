/*
 * Shows a star count by switching on the leading nodes.
 */
#include "ui/cards/CommonStar.h"

#include "foundation/PlinthUtils.h"

void CommonStar::ShowStars(int32_t number) { PlinthUtils::Utility::ShowNodeCount(&Stars, number); }
