#pragma once
// Keeps the letters, digits and spaces of a text (Unicode letters and digits count): what every
// replay and level file name and the dialog's text input go through.
#include <string>

namespace rt {

std::string CorrectName(const std::string& text);
// One code point of such a name.
bool IsNameCharacter(char32_t c);

}  // namespace rt
