#pragma once
// A value or the reason there is none. Codec and file operations return these instead of throwing.
#include <optional>
#include <string>
#include <utility>

namespace rt {

template <class T>
class Result {
public:
    static Result Success(T value) { Result r; r._value.emplace(std::move(value)); return r; }
    static Result Failure(std::string error) { Result r; r._error = std::move(error); return r; }

    bool IsOk() const { return _value.has_value(); }
    explicit operator bool() const { return IsOk(); }
    const T& Value() const& { return *_value; }
    T& Value() & { return *_value; }
    T&& Value() && { return std::move(*_value); }
    const std::string& Error() const { return _error; }

private:
    Result() = default;
    std::optional<T> _value;
    std::string _error;
};

// Success or the reason of a failure, for operations without a value.
class Status {
public:
    static Status Success() { return Status(); }
    static Status Failure(std::string error) { Status s; s._error = std::move(error); s._failed = true; return s; }

    bool IsOk() const { return !_failed; }
    explicit operator bool() const { return IsOk(); }
    const std::string& Error() const { return _error; }

private:
    std::string _error;
    bool _failed = false;
};

}  // namespace rt
