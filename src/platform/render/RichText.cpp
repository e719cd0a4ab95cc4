/*
 * Scans the text once from left to right and cuts it wherever a colour tag is accepted. The open
 * colours form a stack, so a closing tag brings back the colour around it. Stretches between tags
 * go through Append, which does the merging.
 */
#include "platform/render/RichText.h"

#include <string_view>

namespace rt {
namespace {

void Append(std::vector<TextRun>& runs, std::string_view text, const std::vector<Color>& stack) {
    if (text.empty()) return;
    const bool colored = !stack.empty();
    const Color color = colored ? stack.back() : Color::White();
    // Plain runs store white only as a filler, so the colours are compared only for tagged runs;
    // text tagged white stays apart from plain text.
    if (!runs.empty() && runs.back().colored == colored && (!colored || runs.back().color == color)) {
        runs.back().text.append(text);
        return;
    }
    runs.push_back({std::string(text), colored, color});
}

}  // namespace

std::vector<TextRun> ParseColorMarkup(const std::string& text) {
    static constexpr std::string_view kOpen = "<color=";
    static constexpr std::string_view kClose = "</color>";
    std::vector<TextRun> runs;
    std::vector<Color> stack;
    const std::string_view s = text;
    size_t plainStart = 0;
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] != '<') {
            ++i;
            continue;
        }
        if (s.compare(i, kOpen.size(), kOpen) == 0) {
            const size_t end = s.find('>', i);
            Color c;
            if (end != std::string_view::npos) {
                const std::string value(s.substr(i + kOpen.size(), end - i - kOpen.size()));
                if (Color::FromHex(value.c_str(), c)) {
                    Append(runs, s.substr(plainStart, i - plainStart), stack);
                    stack.push_back(c);
                    // Both positions jump past the tag, so its characters never reach a run.
                    i = plainStart = end + 1;
                    continue;
                }
            }
        } else if (!stack.empty() && s.compare(i, kClose.size(), kClose) == 0) {
            Append(runs, s.substr(plainStart, i - plainStart), stack);
            stack.pop_back();
            i = plainStart = i + kClose.size();
            continue;
        }
        ++i;  // not a tag we know: shown as it is
    }
    // A tag left open colours the text up to the end.
    Append(runs, s.substr(plainStart), stack);
    return runs;
}

}  // namespace rt
