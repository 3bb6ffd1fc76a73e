#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/text/TextStyle.h"

namespace engine {

class TextBlock;

/// A text broken into lines and measured: a cheap, immutable handle. Recent layouts are cached.
///
/// Points are relative to the top left corner of `Size` with y up, so the text lies at negative y. Indices
/// are byte offsets into `PlainText`.
class TextLayout {
public:
    TextLayout() = default;
    /// Invalid UTF-8 shows as U+FFFD.
    TextLayout(std::string_view text, const TextStyle& style);

    /// The widest line by the height of all. An empty text has one line.
    Vec2 Size() const;
    int LineCount() const;
    /// Whether wrapping had to cut a word that is wider than a line.
    bool SplitsWord() const;
    /// The text without its tags.
    const std::string& PlainText() const;

    /// The caret before that byte: as tall as its line, and without width.
    Rect CaretAt(int index) const;
    /// The caret position nearest to the point.
    int IndexAt(Vec2 point) const;
    /// The caret position one visible character on or back.
    int NextIndex(int index) const;
    int PreviousIndex(int index) const;
    std::vector<Rect> SelectionRects(int from, int to) const;

    const TextBlock* Block() const { return _block.get(); }

private:
    std::shared_ptr<const TextBlock> _block;
};

}  // namespace engine
