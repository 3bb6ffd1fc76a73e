#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

/// Lists a record's stored fields, in order; each key is the field's name.
#define JSON_FIELDS(...)                    \
    void Fields(base::JsonFields& fields) { \
        JSON_EACH(fields, __VA_ARGS__);     \
    }

/// The same for a record that adds fields to those of `Parent`.
#define JSON_FIELDS_AFTER(Parent, ...)      \
    void Fields(base::JsonFields& fields) { \
        Parent::Fields(fields);             \
        JSON_EACH(fields, __VA_ARGS__);     \
    }

/// For a hand-written `Fields`, beside calls such as `fields("other_key", Field)`.
#define JSON_EACH(fields, ...) (fields).Each(#__VA_ARGS__, __VA_ARGS__)

namespace base {

/// Keeps its keys in the order they were added. Include <nlohmann/json.hpp> only to hold one by value;
/// `JsonValue` and the functions in `base::json` serve without it.
using Json = nlohmann::ordered_json;

/// Text nested deeper than this is refused.
constexpr int MaxJsonDepth = 64;

/// Accessors that never throw: a value of the wrong kind reads as absent.
namespace json {

const Json& Null();
bool IsNull(const Json& value);
bool IsObject(const Json& value);
bool IsArray(const Json& value);

std::optional<bool> AsBool(const Json& value);
/// A fraction is cut off; a number that does not fit is absent.
std::optional<std::int64_t> AsInt(const Json& value);
/// As `AsInt`, but nothing for a number with a fraction.
std::optional<std::int64_t> AsWholeInt(const Json& value);
std::optional<double> AsDouble(const Json& value);
std::optional<std::string> AsString(const Json& value);

/// Null when there is no such member.
const Json& Member(const Json& object, std::string_view key);
const Json* Find(const Json& object, std::string_view key);
std::vector<std::pair<std::string_view, const Json*>> Members(const Json& object);
std::vector<const Json*> Elements(const Json& array);

/// Compact unless `indent` is given. Invalid UTF-8 is replaced.
std::string Dump(const Json& value, int indent = -1);
/// Append what a compact `Dump` writes: of the value, of a text, and of a member's name and its colon.
void AppendDump(std::string& out, const Json& value);
void AppendText(std::string& out, std::string_view text);
void AppendName(std::string& out, std::string_view key);

void SetNull(Json& target);
void SetBool(Json& target, bool value);
void SetInt(Json& target, std::int64_t value);
/// Written with the fewest digits that give the same `float` back.
void SetFloat(Json& target, float value);
void SetDouble(Json& target, double value);
void SetString(Json& target, std::string_view value);
void SetObject(Json& target);
void SetArray(Json& target);
void Assign(Json& target, const Json& value);
/// The member, added as null if absent. A target of another kind becomes an object first.
Json& Put(Json& object, std::string_view key);
/// A new last element. A target of another kind becomes an array first.
Json& Append(Json& array);
void Erase(Json& object, std::string_view key);

}  // namespace json

/// Stores a boolean, number, enum, text, record, `JsonValue`, or a vector, text-keyed map, optional or
/// shared_ptr of those. An empty optional or pointer is null. A type with its own form has the members
/// `void WriteTo(Json&) const` and `bool ReadFrom(const Json&)`.
template <class T>
void WriteJson(Json& target, const T& value);
/// Returns false, leaving `value` alone, if `source` is of the wrong kind. Within a record, absent and
/// unreadable fields keep what they held, and unknown keys are ignored.
template <class T>
bool ReadJson(const Json& source, T& value);

/// Appends the text that `json::Dump` makes of what `WriteJson` writes, without making the value, which costs
/// several times as much. A record names each of its keys once.
template <class T>
void WriteJsonText(std::string& out, const T& value);

/// Owns a `Json`, for code that sees only its declaration. Starts as null.
class JsonValue {
public:
    JsonValue();
    JsonValue(const Json& value);
    JsonValue(const JsonValue& other);
    JsonValue(JsonValue&& other);
    JsonValue& operator=(JsonValue other);
    ~JsonValue();

    /// Nothing for malformed or too deeply nested text.
    static std::optional<JsonValue> Parse(std::string_view text);
    static JsonValue Object();

    const Json& operator*() const { return *_value; }
    Json& operator*() { return *_value; }
    operator const Json&() const { return *_value; }
    bool operator==(const JsonValue& other) const;

    bool IsNull() const { return json::IsNull(*_value); }
    bool Has(std::string_view key) const { return json::Find(*_value, key) != nullptr; }
    std::string Dump() const { return json::Dump(*_value); }

    /// Sets a member; calls can be chained.
    template <class T>
    JsonValue& Set(std::string_view key, const T& value) {
        WriteJson(json::Put(*_value, key), value);
        return *this;
    }

    template <class T>
    T Get(std::string_view key, T fallback = {}) const {
        if (const Json* member = json::Find(*_value, key)) ReadJson(*member, fallback);
        return fallback;
    }

    void WriteTo(Json& target) const { json::Assign(target, *_value); }
    bool ReadFrom(const Json& source);

private:
    std::unique_ptr<Json> _value;
};

/// What a record's `Fields` is handed, to read the fields or to write them.
class JsonFields {
public:
    static JsonFields Reading(const Json& source) { return {&source, nullptr, nullptr}; }
    static JsonFields Writing(Json& target) { return {nullptr, &target, nullptr}; }
    /// Appends each field's name and text, with a comma before each but the first.
    static JsonFields WritingText(std::string& out) { return {nullptr, nullptr, &out}; }

    bool IsReading() const { return _source != nullptr; }

    template <class T>
    void operator()(std::string_view key, T& field) {
        if (_text) {
            if (!std::exchange(_isFirst, false)) *_text += ',';
            json::AppendName(*_text, key);
            WriteJsonText(*_text, field);
        } else if (_target) {
            WriteJson(json::Put(*_target, key), field);
        } else if (const Json* member = json::Find(*_source, key)) {
            ReadJson(*member, field);
        }
    }

    /// `keys` is a comma-separated list, one for each field.
    template <class... T>
    void Each(std::string_view keys, T&... fields) {
        ((*this)(TakeKey(keys), fields), ...);
    }

    /// Removes the first key from such a list.
    static std::string_view TakeKey(std::string_view& keys);

private:
    JsonFields(const Json* source, Json* target, std::string* text)
        : _source(source), _target(target), _text(text) {}

    const Json* _source;
    Json* _target;
    std::string* _text;
    bool _isFirst = true;
};

namespace detail {

template <class T, template <class...> class Template>
constexpr bool IsA = false;
template <template <class...> class Template, class... Arguments>
constexpr bool IsA<Template<Arguments...>, Template> = true;

template <class T>
bool Take(std::optional<T> found, auto& value) {
    if (found) value = static_cast<std::remove_reference_t<decltype(value)>>(std::move(*found));
    return found.has_value();
}

}  // namespace detail

template <class T>
void WriteJson(Json& target, const T& value) {
    if constexpr (std::same_as<T, Json>) {
        json::Assign(target, value);
    } else if constexpr (std::same_as<T, bool>) {
        json::SetBool(target, value);
    } else if constexpr (std::integral<T> || std::is_enum_v<T>) {
        json::SetInt(target, static_cast<std::int64_t>(value));
    } else if constexpr (std::same_as<T, float>) {
        json::SetFloat(target, value);
    } else if constexpr (std::same_as<T, double>) {
        json::SetDouble(target, value);
    } else if constexpr (std::is_null_pointer_v<T>) {
        json::SetNull(target);
    } else if constexpr (std::convertible_to<const T&, std::string_view>) {
        json::SetString(target, value);
    } else if constexpr (detail::IsA<T, std::optional> || detail::IsA<T, std::shared_ptr>) {
        value ? WriteJson(target, *value) : json::SetNull(target);
    } else if constexpr (detail::IsA<T, std::vector>) {
        json::SetArray(target);
        for (const typename T::value_type& element : value) WriteJson(json::Append(target), element);
    } else if constexpr (detail::IsA<T, std::map>) {
        json::SetObject(target);
        for (const auto& [key, element] : value) WriteJson(json::Put(target, key), element);
    } else if constexpr (requires { value.WriteTo(target); }) {
        value.WriteTo(target);
    } else {
        json::SetObject(target);
        auto fields = JsonFields::Writing(target);
        // One `Fields` serves both directions; writing changes nothing.
        const_cast<T&>(value).Fields(fields);
    }
}

template <class T>
bool ReadJson(const Json& source, T& value) {
    if constexpr (std::same_as<T, Json>) {
        json::Assign(value, source);
        return true;
    } else if constexpr (std::same_as<T, bool>) {
        return detail::Take(json::AsBool(source), value);
    } else if constexpr (std::is_enum_v<T>) {
        auto number = static_cast<std::underlying_type_t<T>>(value);
        const bool read = ReadJson(source, number);
        value = static_cast<T>(number);
        return read;
    } else if constexpr (std::integral<T>) {
        const auto number = json::AsInt(source);
        return number && std::in_range<T>(*number) && detail::Take(number, value);
    } else if constexpr (std::floating_point<T>) {
        return detail::Take(json::AsDouble(source), value);
    } else if constexpr (std::same_as<T, std::string>) {
        return detail::Take(json::AsString(source), value);
    } else if constexpr (detail::IsA<T, std::optional> || detail::IsA<T, std::shared_ptr>) {
        if (json::IsNull(source)) {
            value.reset();
            return true;
        }
        std::remove_cvref_t<decltype(*value)> inner{};
        if (!ReadJson(source, inner)) return false;
        if constexpr (detail::IsA<T, std::optional>) {
            value = std::move(inner);
        } else {
            value = std::make_shared<decltype(inner)>(std::move(inner));
        }
        return true;
    } else if constexpr (detail::IsA<T, std::vector>) {
        if (!json::IsArray(source)) return false;
        value.clear();
        // An unreadable element keeps its place, so that indexes still mean the same.
        for (const Json* element : json::Elements(source)) {
            typename T::value_type inner{};
            ReadJson(*element, inner);
            value.push_back(std::move(inner));
        }
        return true;
    } else if constexpr (detail::IsA<T, std::map>) {
        if (!json::IsObject(source)) return false;
        value.clear();
        for (const auto& [key, element] : json::Members(source)) {
            typename T::mapped_type inner{};
            if (ReadJson(*element, inner)) value.emplace(key, std::move(inner));
        }
        return true;
    } else if constexpr (requires { value.ReadFrom(source); }) {
        return value.ReadFrom(source);
    } else {
        if (!json::IsObject(source)) return false;
        auto fields = JsonFields::Reading(source);
        value.Fields(fields);
        return true;
    }
}

template <class T>
void WriteJsonText(std::string& out, const T& value) {
    if constexpr (std::same_as<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::integral<T> || std::is_enum_v<T>) {
        out += std::to_string(static_cast<std::int64_t>(value));
    } else if constexpr (std::convertible_to<const T&, std::string_view> && !std::same_as<T, Json> &&
                         !std::is_null_pointer_v<T>) {
        json::AppendText(out, value);
    } else if constexpr (detail::IsA<T, std::optional> || detail::IsA<T, std::shared_ptr>) {
        value ? WriteJsonText(out, *value) : void(out += "null");
    } else if constexpr (detail::IsA<T, std::vector>) {
        out += '[';
        for (bool isFirst = true; const auto& element : value) {
            if (!std::exchange(isFirst, false)) out += ',';
            WriteJsonText(out, element);
        }
        out += ']';
    } else if constexpr (detail::IsA<T, std::map>) {
        out += '{';
        for (bool isFirst = true; const auto& [key, element] : value) {
            if (!std::exchange(isFirst, false)) out += ',';
            json::AppendName(out, key);
            WriteJsonText(out, element);
        }
        out += '}';
    } else if constexpr (std::same_as<T, Json> || std::floating_point<T> || std::is_null_pointer_v<T> ||
                         requires { value.WriteTo(std::declval<Json&>()); }) {
        // Numbers with fractions and types of their own form are written as their value would be.
        JsonValue written;
        WriteJson(*written, value);
        json::AppendDump(out, *written);
    } else {
        out += '{';
        auto fields = JsonFields::WritingText(out);
        const_cast<T&>(value).Fields(fields);
        out += '}';
    }
}

template <class T>
JsonValue ToJsonValue(const T& value) {
    JsonValue result;
    WriteJson(*result, value);
    return result;
}

/// Compact text.
template <class T>
std::string ToJson(const T& value) {
    std::string text;
    WriteJsonText(text, value);
    return text;
}

/// Nothing if the value is of the wrong kind, such as null for a record.
template <class T>
std::optional<T> FromJsonValue(const Json& source) {
    T value{};
    if (!ReadJson(source, value)) return std::nullopt;
    return value;
}

/// Nothing if the text is malformed or of the wrong kind.
template <class T>
std::optional<T> FromJson(std::string_view text) {
    const auto parsed = JsonValue::Parse(text);
    return parsed ? FromJsonValue<T>(**parsed) : std::nullopt;
}

}  // namespace base
