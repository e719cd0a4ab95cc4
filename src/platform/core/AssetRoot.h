#pragma once
#include <string>

namespace rt {

// The folder that holds assets/ content (no trailing slash). Order: SetAssetRoot(), then
// $RAGTUMBLE_ASSETS, then assets/ beside the executable or two levels up (build/<preset>/), then the
// source tree the program was built from.
const std::string& AssetRoot();
void SetAssetRoot(const std::string& path);

// Reads a whole asset file (path relative to the root); false when it is missing or unreadable.
bool ReadAssetText(const std::string& relativePath, std::string& out);

}  // namespace rt
