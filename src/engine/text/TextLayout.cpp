/*
 * Answers size, caret and selection queries from a shared `TextBlock`, which a cache keyed by text
 * and style provides. An index or point is matched to a row, handed to that row's line in the
 * line's own terms, and the result is moved back by the row's start or box. A default-made handle
 * has no block and reports no size and no lines.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <unordered_map>

#include "engine/text/TextBlock.h"

namespace engine {
namespace {

struct CacheKey {
    std::string Text;
    TextStyle Style;

    bool operator==(const CacheKey&) const = default;
};

// Styles that differ only in other fields share a hash; the key's equality tells them apart.
struct CacheKeyHash {
    std::size_t operator()(const CacheKey& key) const {
        const std::hash<float> number;
        return (std::hash<std::string>()(key.Text) * 31 + number(key.Style.Size)) * 31 +
               number(key.Style.WrapWidth);
    }
};

/// Two generations: when the young one is full it replaces the old, so what is still asked for survives.
std::shared_ptr<const TextBlock> CachedBlock(CacheKey key) {
    constexpr std::size_t GenerationSize = 1024;
    static std::unordered_map<CacheKey, std::shared_ptr<const TextBlock>, CacheKeyHash> young, old;
    if (const auto found = young.find(key); found != young.end()) return found->second;

    const auto survivor = old.find(key);
    auto block =
        survivor != old.end() ? survivor->second : std::make_shared<const TextBlock>(key.Text, key.Style);
    // `survivor` points into `old`, so its block is copied out before this swap. Dropped blocks
    // live on while a layout holds them.
    if (young.size() >= GenerationSize) old = std::exchange(young, {});
    return young.emplace(std::move(key), std::move(block)).first->second;
}

/// The row that the index is in, or else the one that ends last before it.
const TextBlock::Row& RowOf(const TextBlock& block, int index) {
    // With rows starting at 0, 6 and 12, index 8 scores 0, 6 and -1, so the second wins. The rows
    // need not be in index order.
    return *std::ranges::max_element(block.Rows, {}, [index](const TextBlock::Row& row) {
        return row.Range.From <= index ? row.Range.From : -1;
    });
}

int Within(const TextBlock::Row& row, int index) {
    return std::clamp(index, row.Range.From, row.Range.To) - row.Range.From;
}

}  // namespace

TextLayout::TextLayout(std::string_view text, const TextStyle& style)
    : _block(CachedBlock({std::string(text), style})) {}

Vec2 TextLayout::Size() const {
    return _block ? _block->Size : Vec2{};
}

int TextLayout::LineCount() const {
    return _block ? static_cast<int>(_block->Rows.size()) : 0;
}

bool TextLayout::SplitsWord() const {
    return _block && _block->SplitsWord;
}

const std::string& TextLayout::PlainText() const {
    static const std::string none;
    return _block ? _block->Text : none;
}

Rect TextLayout::CaretAt(int index) const {
    if (!_block) return {};
    const auto& row = RowOf(*_block, index);
    const float x = row.Box.Min.x + row.Line.CaretX(Within(row, index));
    return {{x, row.Box.Min.y}, {x, row.Box.Max.y}};
}

int TextLayout::IndexAt(Vec2 point) const {
    if (!_block) return 0;
    // A point above the first row takes the first, and one below the last takes the last.
    auto row = _block->Rows.begin();
    while (point.y < row->Box.Min.y && row + 1 != _block->Rows.end()) ++row;
    return row->Range.From + row->Line.IndexAt(point.x - row->Box.Min.x);
}

int TextLayout::NextIndex(int index) const {
    const std::vector<int> boundaries = CharacterBoundaries(PlainText());
    const auto next = std::ranges::upper_bound(boundaries, index);
    return next == boundaries.end() ? boundaries.back() : *next;
}

int TextLayout::PreviousIndex(int index) const {
    const std::vector<int> boundaries = CharacterBoundaries(PlainText());
    // With boundaries 0, 1 and 3, index 2 goes back to 1 and index 1 to 0.
    const auto at = std::ranges::lower_bound(boundaries, index);
    return at == boundaries.begin() ? 0 : *std::prev(at);
}

std::vector<Rect> TextLayout::SelectionRects(int from, int to) const {
    std::vector<Rect> rects;
    if (!_block) return rects;
    for (const auto& row : _block->Rows) {
        // Clamping leaves rows outside the selection with equal ends, and they are skipped. For
        // rows 0 to 5 and 6 to 11, a selection from 3 to 8 gives 3 to 5 and 0 to 2.
        const int first = Within(row, std::min(from, to));
        const int last = Within(row, std::max(from, to));
        if (first == last) continue;
        for (const auto& [left, right] : row.Line.Spans(first, last)) {
            rects.push_back({{row.Box.Min.x + left, row.Box.Min.y}, {row.Box.Min.x + right, row.Box.Max.y}});
        }
    }
    return rects;
}

}  // namespace engine
