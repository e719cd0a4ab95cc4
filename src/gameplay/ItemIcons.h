#pragma once
// Icons of catalog items drawn from the items themselves: the template is put far off in the
// scene for one capture and removed again. Made once per process and kept.
#include <memory>
#include <string>

#include "ui/WindowType.h"

namespace rt {

class Sprite;
struct DismountData;

// Null without a window to draw with or when the template is missing.
std::shared_ptr<Sprite> RenderItemIcon(WindowType type, const std::string& name);
// A replay tile's picture: what rode in the run, the vehicle or else the character.
std::shared_ptr<Sprite> RenderReplayPicture(const DismountData& run);

}  // namespace rt
