#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// A text with its tags taken out. Anything in angle brackets that is not a known tag stays as text.
struct RichText {
    /// An opening tag.
    struct Tag {
        enum class Kind { Bold, Italic, Underline, Size, Color };

        Kind Type = Kind::Bold;
        std::string Written;
        /// A size is the label's own times `Factor`, plus `Units`.
        float Factor = 1;
        float Units = 0;
        Color Tint;

        std::string Closing() const;
        bool operator==(const Tag&) const = default;
    };
    /// From a byte of `Text` up to the next run, these tags are open, outermost first.
    struct Run {
        std::size_t Start = 0;
        std::vector<Tag> Tags;
    };

    /// Valid UTF-8, whose only line break is "\n".
    std::string Text;
    std::vector<Run> Runs{{}};

    static RichText Parse(std::string_view text);
    static RichText Literal(std::string_view text);

    const std::vector<Tag>& TagsAt(std::size_t index) const;
    /// A part of the text, with its tags.
    RichText Slice(std::size_t from, std::size_t to) const;
    void Append(std::string_view text, const std::vector<Tag>& tags);
    /// The text with its tags written in again.
    std::string ToMarkup() const;
};

}  // namespace engine
