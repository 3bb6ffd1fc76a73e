/*
 * Gives typed reads and writes on nlohmann values, and an owning wrapper, to code that sees only
 * the library's forward declaration. Reads test the kind before they convert, so a mismatch comes
 * back as an empty optional, a null pointer or the shared null. Text enters through
 * `JsonValue::Parse`, which measures nesting before it parses, and leaves through `Dump` or the
 * append functions, whose output must match `Dump`. Lookups return pointers and references into
 * the value itself, which hold only until it is changed or destroyed.
 */
#include "base/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "base/Utf8.h"

namespace base {
namespace {

/// Copying and printing a value recurse, so depth is checked before there is one.
bool IsTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            // The character after a backslash was skipped, so only an unescaped quote ends the
            // string. Brackets inside strings do not count.
            inString = c != '"';
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // At a limit of 64, the 64th open bracket passes and the 65th is refused.
            if (++depth > MaxJsonDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

namespace json {

const Json& Null() {
    static const Json null;
    return null;
}

bool IsNull(const Json& value) {
    return value.is_null();
}

bool IsObject(const Json& value) {
    return value.is_object();
}

bool IsArray(const Json& value) {
    return value.is_array();
}

std::optional<bool> AsBool(const Json& value) {
    if (!value.is_boolean()) return std::nullopt;
    return value.get<bool>();
}

std::optional<std::int64_t> AsInt(const Json& value) {
    if (value.is_number_unsigned() && !std::in_range<std::int64_t>(value.get<std::uint64_t>())) {
        return std::nullopt;
    }
    // Negated so that NaN, which fails every comparison, is refused too. Converting it or an
    // oversized double to an integer would be undefined, so this must precede `get`. The bound is
    // strict: -2^63 held as a double is absent.
    if (value.is_number_float() && !(std::abs(value.get<double>()) < 0x1p63)) return std::nullopt;
    if (!value.is_number()) return std::nullopt;
    return value.get<std::int64_t>();
}

std::optional<std::int64_t> AsWholeInt(const Json& value) {
    const auto number = AsInt(value);
    // For 2.5, `AsInt` gives 2, and 2.5 != 2.0 yields nothing; 2.0 yields 2.
    if (number && value.is_number_float() && value.get<double>() != static_cast<double>(*number))
        return std::nullopt;
    return number;
}

std::optional<double> AsDouble(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    return value.get<double>();
}

std::optional<std::string> AsString(const Json& value) {
    if (!value.is_string()) return std::nullopt;
    return value.get<std::string>();
}

const Json& Member(const Json& object, std::string_view key) {
    const Json* member = Find(object, key);
    return member ? *member : Null();
}

const Json* Find(const Json& object, std::string_view key) {
    // On a value that is not an object, `find` returns `end()`, so the result is null.
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

std::vector<std::pair<std::string_view, const Json*>> Members(const Json& object) {
    std::vector<std::pair<std::string_view, const Json*>> members;
    if (!object.is_object()) return members;
    for (const auto& [key, value] : object.get_ref<const Json::object_t&>())
        members.emplace_back(key, &value);
    return members;
}

std::vector<const Json*> Elements(const Json& array) {
    std::vector<const Json*> elements;
    if (!array.is_array()) return elements;
    for (const Json& element : array) elements.push_back(&element);
    return elements;
}

std::string Dump(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

void AppendDump(std::string& out, const Json& value) {
    out += Dump(value);
}

void AppendText(std::string& out, std::string_view text) {
    // Most texts need nothing escaped or replaced, and are written as they are.
    const bool isPlain =
        std::ranges::none_of(
            text, [](char c) { return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20; }) &&
        IsValidUtf8(text);
    if (isPlain) {
        ((out += '"') += text) += '"';
    } else {
        // The library does the escaping and replacing here, so both branches agree with `Dump`.
        out += Dump(Json(std::string(text)));
    }
}

void AppendName(std::string& out, std::string_view key) {
    AppendText(out, key);
    out += ':';
}

void SetNull(Json& target) {
    target = nullptr;
}

void SetBool(Json& target, bool value) {
    target = value;
}

void SetInt(Json& target, std::int64_t value) {
    target = value;
}

void SetFloat(Json& target, float value) {
    // Plain widening would turn 0.1f into 0.10000000149011612. Going through the shortest digits,
    // "0.1", stores the double 0.1 instead.
    const std::string digits = fmt::format("{}", value);
    double widened = value;
    std::from_chars(digits.data(), digits.data() + digits.size(), widened);
    target = widened;
}

void SetDouble(Json& target, double value) {
    target = value;
}

void SetString(Json& target, std::string_view value) {
    target = std::string(value);
}

void SetObject(Json& target) {
    target = Json::object();
}

void SetArray(Json& target) {
    target = Json::array();
}

void Assign(Json& target, const Json& value) {
    target = value;
}

Json& Put(Json& object, std::string_view key) {
    if (!object.is_object()) SetObject(object);
    // Ordered objects keep their members in a vector, so adding another member can move them and
    // invalidate the returned reference.
    return object[std::string(key)];
}

Json& Append(Json& array) {
    if (!array.is_array()) SetArray(array);
    return array.emplace_back();
}

void Erase(Json& object, std::string_view key) {
    if (object.is_object()) object.erase(std::string(key));
}

}  // namespace json

JsonValue::JsonValue() : _value(std::make_unique<Json>()) {}

JsonValue::JsonValue(const Json& value) : _value(std::make_unique<Json>(value)) {}

JsonValue::JsonValue(const JsonValue& other) : JsonValue(*other) {}

// Starts from a fresh null and swaps, so the moved-from object still owns a value and can be
// dereferenced.
JsonValue::JsonValue(JsonValue&& other) : JsonValue() {
    _value.swap(other._value);
}

// The parameter is already a copy or a moved value, so swapping covers both kinds of assignment,
// and self-assignment.
JsonValue& JsonValue::operator=(JsonValue other) {
    _value.swap(other._value);
    return *this;
}

// Defined here because destroying the `unique_ptr` needs the complete `Json` type.
JsonValue::~JsonValue() = default;

std::optional<JsonValue> JsonValue::Parse(std::string_view text) {
    if (IsTooDeep(text)) return std::nullopt;
    JsonValue parsed;
    *parsed = Json::parse(text, nullptr, false);
    if ((*parsed).is_discarded()) return std::nullopt;
    return parsed;
}

JsonValue JsonValue::Object() {
    JsonValue object;
    json::SetObject(*object);
    return object;
}

bool JsonValue::operator==(const JsonValue& other) const {
    return *_value == *other._value;
}

bool JsonValue::ReadFrom(const Json& source) {
    *_value = source;
    return true;
}

std::string_view JsonFields::TakeKey(std::string_view& keys) {
    const std::string_view key = keys.substr(0, keys.find(','));
    // Skips the comma and spaces: "a, b" yields "a" and leaves "b". After the last key the search
    // finds nothing, and `min` leaves the list empty.
    keys.remove_prefix(std::min(keys.find_first_not_of(", ", key.size()), keys.size()));
    return key;
}

}  // namespace base
