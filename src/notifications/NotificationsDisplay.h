#pragma once
// The menu's showing of the remote notifications on its first visit of a process: the list is
// loaded (cache or download, at most 3 s), then the first notification the player may see is
// shown in a message box; OK opens its link and pays its coin gift, Cancel counts a showing.
#include "platform/core/Routine.h"

namespace rt {

// Gifts outside this range are not paid.
constexpr int MAX_NOTIFICATION_REWARD = 1000000;

// The menu starts this as one of its routines; it ends when the boxes are closed.
Routine ShowNotifications();

}  // namespace rt
