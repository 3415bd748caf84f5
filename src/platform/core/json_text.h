#pragma once
// Parsing JSON text from outside with a bound on how deep arrays and objects nest. Deeper text
// is refused at the first value too deep, before it is built, so that no reader, copy or dump
// ever recurses through it. Every fault of the parser is caught (a syntax error, a number
// beyond the range of a double), and the place is given as a JSON pointer.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/message_text.h"
#include "platform/core/result.h"

namespace pr {

struct JsonTextFault {
    std::string pointer;  // where: a JSON pointer, "" for the text as a whole
    std::string what;     // "expected ..., got ..." or "not valid JSON: ..."
};

// A key as one token of a JSON pointer: "~" becomes "~0" and "/" becomes "~1".
std::string EscapePointerToken(const std::string& key);

namespace json_text_detail {

// The place the parser has reached, kept from its events: one step per open array or object.
class Place {
  public:
    void Open(bool array) { steps_.push_back({array, 0, {}}); }
    void Close() {
        steps_.pop_back();
        Done();
    }
    void Key(const std::string& key) { steps_.back().key = key; }
    // A value of the innermost array or object is complete.
    void Done() {
        if (!steps_.empty() && steps_.back().array) ++steps_.back().index;
    }
    size_t depth() const { return steps_.size(); }
    std::string Pointer() const;

  private:
    struct Step {
        bool array;
        size_t index;  // of the array's element being read
        std::string key;
    };
    std::vector<Step> steps_;
};

// Builds the value from the parser's events. Members of an object that keeps its order go on
// at its end and are checked for a repeated name once the object is complete (sorted, not
// searched member by member, which made a parse square in the members); a name given twice
// keeps its first place and its last value, as the library's own reader does.
template <class J>
class Builder {
  public:
    using Int = typename J::number_integer_t;
    using Unsigned = typename J::number_unsigned_t;
    using Float = typename J::number_float_t;
    using String = typename J::string_t;
    using Binary = typename J::binary_t;
    using Exception = nlohmann::detail::exception;

    Builder(J& root, size_t maxDepth) : root_(root), maxDepth_(maxDepth) {}

    bool null() { return Value(J(nullptr)); }
    bool boolean(bool v) { return Value(J(v)); }
    bool number_integer(Int v) { return Value(J(v)); }
    bool number_unsigned(Unsigned v) { return Value(J(v)); }
    bool number_float(Float v, const String&) { return Value(J(v)); }
    bool string(String& v) { return Value(J(std::move(v))); }
    bool binary(Binary& v) { return Value(J::binary(std::move(v))); }
    bool start_object(size_t) { return Open(J::object(), false); }
    bool start_array(size_t) { return Open(J::array(), true); }
    bool key(String& k) {
        place.Key(k);
        key_ = std::move(k);
        return true;
    }
    bool end_object() {
        Dedupe(*stack_.back());
        return Close();
    }
    bool end_array() { return Close(); }
    bool parse_error(size_t, const std::string&, const Exception& e) {
        error = e.what();
        errorId = e.id;
        return false;
    }

    Place place;
    bool tooDeep = false;
    std::string error;
    int errorId = 0;

  private:
    // An object that keeps its order is a list of members (the library's ordered map).
    static constexpr bool kOrdered = requires { typename J::object_t::Container; };

    // Where the next value goes: the root, the end of the open array, or the open object under
    // the last key read.
    J& Slot(J&& v) {
        if (stack_.empty()) return root_ = std::move(v);
        J& at = *stack_.back();
        if (at.is_array()) {
            at.template get_ref<typename J::array_t&>().push_back(std::move(v));
            return at.template get_ref<typename J::array_t&>().back();
        }
        auto& members = at.template get_ref<typename J::object_t&>();
        if constexpr (kOrdered) {
            using Container = typename J::object_t::Container;
            auto& list = static_cast<Container&>(members);
            list.emplace_back(std::move(key_), std::move(v));
            return list.back().second;
        } else {
            return members[std::move(key_)] = std::move(v);
        }
    }
    bool Value(J&& v) {
        Slot(std::move(v));
        place.Done();
        return true;
    }
    bool Open(J&& v, bool array) {
        if (place.depth() >= maxDepth_) {
            tooDeep = true;
            return false;
        }
        stack_.push_back(&Slot(std::move(v)));
        place.Open(array);
        return true;
    }
    bool Close() {
        stack_.pop_back();
        place.Close();
        return true;
    }
    static void Dedupe(J& object) {
        if constexpr (kOrdered) {
            using Container = typename J::object_t::Container;
            auto& list = static_cast<Container&>(object.template get_ref<typename J::object_t&>());
            if (list.size() < 2) return;
            std::vector<size_t> order(list.size());
            for (size_t i = 0; i < order.size(); ++i) order[i] = i;
            std::stable_sort(order.begin(), order.end(),
                             [&](size_t a, size_t b) { return list[a].first < list[b].first; });
            std::vector<bool> drop(list.size(), false);
            bool any = false;
            for (size_t i = 1, first = 0; i < order.size(); ++i) {
                if (list[order[i]].first != list[order[first]].first) {
                    first = i;
                    continue;
                }
                list[order[first]].second = std::move(list[order[i]].second);
                drop[order[i]] = any = true;
            }
            if (!any) return;
            Container kept;
            kept.reserve(list.size());
            for (size_t i = 0; i < list.size(); ++i)
                if (!drop[i]) kept.emplace_back(list[i].first, std::move(list[i].second));
            list.swap(kept);
        }
    }

    J& root_;
    size_t maxDepth_;
    std::vector<J*> stack_;
    String key_;
};

}  // namespace json_text_detail

// Parses `text` as a J (nlohmann::json or nlohmann::ordered_json) when its arrays and objects
// nest at most `maxDepth` deep and it holds no NUL (where the library's reader would take the
// text to end); the fault with its place otherwise. Linear in the text for either kind of
// object, but for the sort of an ordered object's names.
template <class J>
Result<J, JsonTextFault> ParseJsonText(const std::string& text, size_t maxDepth) {
    if (const size_t nul = text.find('\0'); nul != std::string::npos)
        return JsonTextFault{"", "not valid JSON: a NUL byte at byte " + std::to_string(nul)};
    J out;
    json_text_detail::Builder<J> builder(out, maxDepth);
    if (J::sax_parse(text, &builder)) return out;
    if (builder.tooDeep) {
        return JsonTextFault{builder.place.Pointer(),
                             "expected arrays and objects nested at most " +
                                 std::to_string(maxDepth) + " deep, got deeper"};
    }
    if (builder.errorId == 406) {
        // The one range fault of the parser: a number literal beyond a double.
        std::string literal = builder.error;
        const size_t quote = literal.find('\'');
        literal = quote == std::string::npos ? literal : literal.substr(quote + 1);
        if (!literal.empty() && literal.back() == '\'') literal.pop_back();
        return JsonTextFault{builder.place.Pointer(),
                             "expected a number within the range of a double (about "
                             "1.8e308), got " +
                                 Shortened(literal)};
    }
    // The parser's message quotes the last token it read, a string of any length.
    return JsonTextFault{"", "not valid JSON: " + Shortened(builder.error)};
}

}  // namespace pr
