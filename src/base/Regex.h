#pragma once

#include <memory>
#include <string>
#include <string_view>

typedef struct _GRegex GRegex;

namespace base {

/// A Perl-style expression over UTF-8, with lookbehind and Unicode classes. Invalid bytes in a text are read
/// as U+FFFD. Safe to share between threads.
class Regex {
public:
    /// Throws `std::invalid_argument` for a malformed pattern.
    explicit Regex(const std::string& pattern);
    /// A pattern that matches just this text.
    static std::string Escape(std::string_view text);

    /// Anywhere in the text.
    bool IsMatch(std::string_view text) const;
    /// Replaces every match; the replacement is taken literally.
    std::string Replace(std::string_view text, const std::string& replacement) const;

private:
    std::shared_ptr<GRegex> _compiled;
};

}  // namespace base
