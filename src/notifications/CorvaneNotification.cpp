/*
 * Keeps a stored counter of showings left for each named notification. The constructor seeds it,
 * SetShown and SetCompleted change it and IsCompleted reads it, so the count outlives the objects,
 * which are built anew from the list.
 */
#include "notifications/CorvaneNotification.h"

#include <charconv>
#include <climits>

#include "platform/services/Prefs.h"

namespace rt {

std::optional<int> ReadWholeNumber(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t");
    const size_t end = text.find_last_not_of(" \t");
    if (begin == std::string::npos) return std::nullopt;
    if (text[begin] == '+') ++begin;  // from_chars takes '-' but not '+'
    int value = 0;
    const char* last = text.data() + end + 1;
    const auto [ptr, ec] = std::from_chars(text.data() + begin, last, value);
    // The whole trimmed range must be consumed: " +7 " gives 7, while "12a" stops early and
    // "5000000000" overflows an int, so both give none.
    if (ec != std::errc() || ptr != last) return std::nullopt;
    return value;
}

CorvaneNotification::CorvaneNotification(Fields data) : _data(std::move(data)) {
    const auto name = (*this)["name"];
    if (!name || name->empty()) return;
    _key = "CorvaneNotification " + *name;
    if (Prefs::HasKey(_key)) return;
    const int shows = Int("shows", 0);
    // A stored 0 would read as completed at once, so a missing, unreadable or zero "shows" becomes
    // one showing. A negative one is stored as it is and counts as completed.
    Prefs::SetInt(_key, shows == 0 ? 1 : shows);
    Prefs::Save();
}

std::optional<std::string> CorvaneNotification::operator[](const std::string& key) const {
    const std::string* value = FindValue(_data, key);
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

int CorvaneNotification::Int(const std::string& key, int fallback) const {
    const auto value = (*this)[key];
    const auto number = value ? ReadWholeNumber(*value) : std::nullopt;
    return number.value_or(fallback);
}

bool CorvaneNotification::IsCompleted() const {
    return !_key.empty() && Prefs::HasKey(_key) && Prefs::GetInt(_key, 0) <= 0;
}

void CorvaneNotification::SetCompleted() const {
    if (_key.empty()) return;
    Prefs::SetInt(_key, 0);
    Prefs::Save();
}

void CorvaneNotification::SetShown() const {
    if (_key.empty()) return;
    const int left = Prefs::GetInt(_key, 0);
    // INT_MIN stays put, since subtracting from it would overflow.
    Prefs::SetInt(_key, left > INT_MIN ? left - 1 : left);
    Prefs::Save();
}

}  // namespace rt
