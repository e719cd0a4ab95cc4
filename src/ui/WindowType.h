#pragma once
// The catalogs a shop window can show; values are stored as 32-bit integers.
namespace rt {

enum class WindowType : int { Props = 0, Vehicles = 1, Doll = 2 };

}  // namespace rt
