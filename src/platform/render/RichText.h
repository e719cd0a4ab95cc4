#pragma once
// Colour markup of shown texts: <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>, nested.
// Anything that is not such a tag (unknown tags, a stray </color>, a bad colour) is plain text.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace rt {

struct TextRun {
    std::string text;
    bool colored = false;  // inside a tag: its colour replaces the style's (the style's alpha still applies)
    Color color;
    bool operator==(const TextRun&) const = default;
};

// Runs in order, adjacent runs of the same colour merged; empty text gives no runs.
std::vector<TextRun> ParseColorMarkup(const std::string& text);

}  // namespace rt
