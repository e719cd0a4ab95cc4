/*
 * Expands numbered placeholders in one left-to-right pass, so inserted argument text is never
 * scanned again for braces.
 */
#include "localization/FormatText.h"

#include <cctype>

namespace rt {

std::string FormatText(const std::string& format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Doubled braces are taken first: "{{0}}" comes out as "{0}" and never reaches the
        // placeholder branch.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            size_t end = i + 1;
            while (end < format.size() && std::isdigit(static_cast<unsigned char>(format[end]))) ++end;
            // Nine digits at most keep std::stoul and size_t from overflowing; a longer number
            // stays as text.
            if (end > i + 1 && end < format.size() && format[end] == '}' && end - i - 1 <= 9) {
                const size_t index = std::stoul(format.substr(i + 1, end - i - 1));
                if (index < args.size()) {
                    out += args[index];
                    i = end;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

}  // namespace rt
