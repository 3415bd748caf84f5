#pragma once
// Parsing JSON text from outside with a bound on how deep arrays and objects nest. Deeper text
// is refused at the first value too deep, before it is built, so that no reader, copy or dump
// ever recurses through it. Every fault of the parser is caught (a syntax error, a number
// beyond the range of a double), and the place is given as a JSON pointer.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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

struct TooDeep {};

}  // namespace json_text_detail

// Parses `text` into `out` (nlohmann::json or nlohmann::ordered_json) when its arrays and
// objects nest at most `maxDepth` deep. False with `fault` set otherwise.
template <class J>
bool ParseJsonText(const std::string& text, size_t maxDepth, J& out, JsonTextFault& fault) {
    using Event = typename J::parse_event_t;
    json_text_detail::Place place;
    const auto track = [&](int, Event event, J& parsed) {
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                if (place.depth() >= maxDepth) throw json_text_detail::TooDeep{};
                place.Open(event == Event::array_start);
                break;
            case Event::object_end:
            case Event::array_end:
                place.Close();
                break;
            case Event::key:
                place.Key(parsed.template get<std::string>());
                break;
            case Event::value:
                place.Done();
                break;
        }
        return true;
    };
    try {
        out = J::parse(text, track);
        return true;
    } catch (const json_text_detail::TooDeep&) {
        fault = {place.Pointer(), "expected arrays and objects nested at most " +
                                      std::to_string(maxDepth) + " deep, got deeper"};
    } catch (const typename J::out_of_range& e) {
        // The one range fault of the parser: a number literal beyond a double (406).
        std::string literal = e.what();
        const size_t quote = literal.find('\'');
        literal = quote == std::string::npos ? literal : literal.substr(quote + 1);
        if (!literal.empty() && literal.back() == '\'') literal.pop_back();
        fault = {place.Pointer(),
                 "expected a number within the range of a double (about "
                 "1.8e308), got " +
                     literal};
    } catch (const typename J::exception& e) {
        fault = {"", std::string("not valid JSON: ") + e.what()};
    }
    out = J();
    return false;
}

}  // namespace pr
