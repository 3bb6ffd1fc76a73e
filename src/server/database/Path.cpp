/*
 * Checks a path's text key by key and keeps it joined by single slashes, so that equal places have
 * equal texts. Whatever way a path is built, its keys go through `Append`, which alone extends
 * `_text` and `_depth` and throws a `Refusal` for a key or a path that breaks the limits.
 */
#include "server/database/Path.h"

#include <algorithm>

#include "base/Utf8.h"
#include "server/Refusal.h"

namespace server {
namespace {

constexpr std::size_t LongestKey = 128;
/// Every row repeats the path of its parent, so a long one multiplies the size of all below it.
constexpr std::size_t LongestPath = 320;

bool IsKey(std::string_view key) {
    const auto isControl = [](unsigned char c) { return c < 0x20 || c == 0x7F; };
    return !key.empty() && key.size() <= LongestKey && key.find_first_of("/.#$[]") == key.npos &&
           std::ranges::none_of(key, isControl) && base::IsValidUtf8(key);
}

std::vector<std::string_view> SplitKeys(std::string_view text) {
    std::vector<std::string_view> keys;
    while (!text.empty()) {
        const std::string_view key = text.substr(0, text.find('/'));
        if (!key.empty()) keys.push_back(key);
        text.remove_prefix(std::min(text.size(), key.size() + 1));
    }
    return keys;
}

}  // namespace

Path Path::operator/(std::string_view key) const {
    Path child = *this;
    child.Append(key);
    return child;
}

std::vector<std::string_view> Path::Keys() const {
    return SplitKeys(_text);
}

// A single key has no slash, and `rfind` would then give `npos` and so the whole text, hence the
// case for depth 1.
std::string_view Path::ParentText() const {
    return std::string_view(_text).substr(0, _depth == 1 ? 0 : _text.rfind('/'));
}

std::string_view Path::Key() const {
    return std::string_view(_text).substr(_text.rfind('/') + 1);
}

// A shared prefix is not enough: "a/bc" starts with "a/b" but lies beside it. At equal depth only
// the same path counts; otherwise this text is the longer one, so the index is in range.
bool Path::IsWithin(const Path& ancestor) const {
    return _text.starts_with(ancestor._text) &&
           (_depth == ancestor._depth ? *this == ancestor : _text[ancestor._text.size()] == '/');
}

void Path::Parse(std::string_view text) {
    for (const std::string_view key : SplitKeys(text)) Append(key);
    if (_depth == 0) throw Refusal(status::BadRequest, "The path is empty.");
}

void Path::Append(std::string_view key) {
    if (!IsKey(key)) {
        throw Refusal(status::BadRequest,
                      "A key must have 1 to 128 bytes, and none of / . # $ [ ] or control characters.");
    }
    if (++_depth > MaxDepth) throw Refusal(status::BadRequest, "The path is too deep.");
    if (!_text.empty()) _text += '/';
    _text += key;
    if (_text.size() > LongestPath) throw Refusal(status::BadRequest, "The path is too long.");
}

}  // namespace server
