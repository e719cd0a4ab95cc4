#pragma once
// Fills "{0}", "{1}", ... of a localized text; "{{" and "}}" stand for single braces. A placeholder
// without an argument, or any other brace, is kept as it is rather than failing.
#include <string>
#include <vector>

namespace rt {

std::string FormatText(const std::string& format, const std::vector<std::string>& args);

}  // namespace rt
