#pragma once
// Result<T>: what a reader of outside input (a file, a script, the command line) hands back at
// its entry point: the value it read, or an Error that says in one line why it read nothing (the
// file, the place in it and what was expected there). Nothing is half-read: a caller either has
// the whole value or the reason.
//
//   Result<PlayScript> script = ParsePlayScript(text, file);
//   if (!script) return Fail(script.error());
//   Play(*script);
//
// Result<void> is the same for a reader that fills what it was handed (a list it loads).
// A reader whose callers word the refusal themselves, or branch on its kind, names its own
// refusal type as the second parameter (Result<Json, JsonTextFault>) and they read it by fault().

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace pr {

// Why a reader read nothing: one line for a person, naming the file and the place in it.
struct Error {
    std::string text;
};

template <class T, class E = Error>
class [[nodiscard]] Result {
  public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(E error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // The value, when ok(); reading it from a refusal throws std::bad_variant_access.
    T& operator*() & { return std::get<0>(state_); }
    const T& operator*() const& { return std::get<0>(state_); }
    T&& operator*() && { return std::get<0>(std::move(state_)); }
    T* operator->() { return &std::get<0>(state_); }
    const T* operator->() const { return &std::get<0>(state_); }

    // The refusal's line; empty when ok().
    const std::string& error() const requires std::is_same_v<E, Error> {
        static const std::string kNone;
        return ok() ? kNone : std::get<1>(state_).text;
    }
    // The refusal, when !ok(); reading it from a value throws std::bad_variant_access.
    const E& fault() const { return std::get<1>(state_); }

  private:
    std::variant<T, E> state_;
};

template <class E>
class [[nodiscard]] Result<void, E> {
  public:
    Result() = default;
    Result(E error) : error_(std::move(error)) {}

    bool ok() const { return !error_; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const requires std::is_same_v<E, Error> {
        static const std::string kNone;
        return error_ ? error_->text : kNone;
    }
    // The refusal, when !ok(); reading it from a success throws std::bad_optional_access.
    const E& fault() const { return error_.value(); }

  private:
    std::optional<E> error_;
};

}  // namespace pr
