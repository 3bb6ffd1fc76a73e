/*
 * Decodes the post's body once, in the constructor, and checks each field only when it is asked
 * for. All the getters read through `Text`, to which an absent field and an empty one look the
 * same. The ids and texts are returned by reference into the form, so they must not be used after
 * it is gone.
 */
#include "server/net/Form.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/Format.h"
#include "base/Utf8.h"

namespace server {
namespace {

constexpr std::size_t LongestId = 128;

Refusal BadField(std::string_view name, std::string_view expected) {
    return {status::BadRequest, fmt::format("The field \"{}\" must be {}.", name, expected)};
}

}  // namespace

bool IsId(std::string_view text) {
    return !text.empty() && text.size() <= LongestId && std::ranges::all_of(text, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_';
    });
}

Form::Form(const HttpRequest& request) : _client(request.ClientAddress) {
    // Comes before the decoding, so a wrong method is refused as such whatever the body holds.
    request.RequireMethod("POST");
    auto fields = protocol::DecodeForm(request.Body);
    if (!fields) throw Refusal(status::BadRequest, "The body is not a URL-encoded form in UTF-8.");
    _fields = std::move(*fields);
}

const std::string& Form::Text(std::string_view name) const {
    // Static, so that the reference returned for an absent field stays valid.
    static const std::string absent;
    const auto found = std::ranges::find_if(_fields, [&](const auto& field) { return field.first == name; });
    return found == _fields.end() ? absent : found->second;
}

const std::string& Form::Id(std::string_view name) const {
    const std::string& id = Text(name);
    if (!IsId(id)) throw BadField(name, "an id");
    return id;
}

const std::string& Form::OptionalId(std::string_view name) const {
    // Only an empty text is let through; one that is present but malformed is still refused.
    return Text(name).empty() ? Text(name) : Id(name);
}

int Form::Integer(std::string_view name, int lowest, int highest) const {
    const auto number = base::ParseInt(Text(name));
    // Both bounds are allowed: from 1 to 10, both 1 and 10 pass.
    if (!number || *number < lowest || *number > highest) {
        throw BadField(name, fmt::format("a whole number from {} to {}", lowest, highest));
    }
    return *number;
}

std::optional<int> Form::OptionalInteger(std::string_view name, int lowest, int highest) const {
    if (Text(name).empty()) return std::nullopt;
    return Integer(name, lowest, highest);
}

double Form::Seconds(std::string_view name) const {
    // "1,5" is read as 1.5.
    const auto number = base::ParseDouble(base::ReplaceAll(Text(name), ",", "."));
    // Written as a negation so that NaN, which compares false with everything, is refused too;
    // `*number < 0` would let it pass.
    if (!number || !(*number >= 0)) throw BadField(name, "a number of seconds");
    return *number;
}

}  // namespace server
