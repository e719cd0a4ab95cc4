#pragma once
// One remote notification: its fields as read from the list, and a per-player counter of the
// showings it has left, kept in the preference store under "CorvaneNotification " + its name.
#include <optional>
#include <string>

#include "persistence/model/OrderedMap.h"

namespace rt {

class CorvaneNotification {
public:
    using Fields = OrderedMap<std::string, std::string>;

    // A new named notification stores its "shows" as its counter, unless it has one already.
    explicit CorvaneNotification(Fields data);

    // The field's value, or none when absent.
    std::optional<std::string> operator[](const std::string& key) const;
    // The field as a whole number, or fallback when it is absent or not one.
    int Int(const std::string& key, int fallback) const;

    // It has a counter and the counter is 0 or less.
    bool IsCompleted() const;
    // Counter to 0 / minus 1, saved at once; nothing for a notification without a name.
    void SetCompleted() const;
    void SetShown() const;

    // Empty for a notification without a name.
    const std::string& Key() const { return _key; }
    const Fields& Data() const { return _data; }

private:
    Fields _data;
    std::string _key;
};

// A whole number in int range, with optional sign and surrounding spaces; none otherwise.
std::optional<int> ReadWholeNumber(const std::string& text);

}  // namespace rt
