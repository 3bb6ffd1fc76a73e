/*
 * Wraps GLib's GRegex: the constructor compiles the pattern once, and matching and replacing reuse
 * that compiled form, each first making its text valid UTF-8, which GLib requires.
 */
#include "base/Regex.h"

#include <stdexcept>

#include <glib.h>

#include "base/Utf8.h"

namespace base {
namespace {

using OwnedText = std::unique_ptr<gchar, decltype(&g_free)>;

}  // namespace

Regex::Regex(const std::string& pattern) {
    GError* error = nullptr;
    GRegex* compiled = g_regex_new(pattern.c_str(), G_REGEX_DEFAULT, G_REGEX_MATCH_DEFAULT, &error);
    if (!compiled) {
        // Copied out first, since freeing the error frees its message.
        const std::string message = error->message;
        g_error_free(error);
        throw std::invalid_argument(message);
    }
    _compiled.reset(compiled, g_regex_unref);
}

std::string Regex::Escape(std::string_view text) {
    const std::string valid = SanitizeUtf8(text);
    // The temporary owner frees GLib's buffer only after the returned string has copied it.
    return OwnedText(g_regex_escape_string(valid.c_str(), -1), g_free).get();
}

bool Regex::IsMatch(std::string_view text) const {
    const std::string valid = SanitizeUtf8(text);
    // With the length given, a zero byte does not end the search. An error while matching counts
    // as no match.
    return g_regex_match_full(_compiled.get(), valid.data(), std::ssize(valid), 0, G_REGEX_MATCH_DEFAULT,
                              nullptr, nullptr);
}

std::string Regex::Replace(std::string_view text, const std::string& replacement) const {
    const std::string valid = SanitizeUtf8(text);
    const OwnedText replaced(g_regex_replace_literal(_compiled.get(), valid.data(), std::ssize(valid), 0,
                                                     replacement.c_str(), G_REGEX_MATCH_DEFAULT, nullptr),
                             g_free);
    // Null means that GLib failed; the text then comes back unreplaced, but sanitized.
    return replaced ? replaced.get() : valid;
}

}  // namespace base
