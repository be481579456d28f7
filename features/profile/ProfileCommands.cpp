/*
 * Gathers the registration of the feedback choice, avatar change and name change commands behind
 * one call.
 */
#include "features/profile/ProfileCommands.h"

#include "features/profile/FeedBackChoiceCommand.h"
#include "features/profile/UserChangeAvatarCommand.h"
#include "features/profile/UserChangeNameCommand.h"

void RegisterProfileCommands() {
    RegisterFeedBackChoiceCommand();
    RegisterUserChangeAvatarCommand();
    RegisterUserChangeNameCommand();
}
