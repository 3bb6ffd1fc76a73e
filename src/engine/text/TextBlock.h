#pragma once

#include <vector>

#include "engine/render/RasterCache.h"
#include "engine/text/LineBreaks.h"
#include "engine/text/TextLine.h"

namespace engine {

/// A text is rasterised in up to three parts, so that changing its colour needs no new raster.
enum class TextPass {
    /// In white: what takes the label's colour.
    Tinted,
    /// What has a colour of its own.
    Colored,
    /// In white: every letter, thickened by the outline.
    Silhouette
};

/// What is behind a `TextLayout`, in the same coordinates.
class TextBlock {
public:
    struct Row {
        TextRange Range;
        TextLine Line;
        Rect Box;
        float Baseline = 0;
    };

    TextBlock(std::string_view text, const TextStyle& style);

    bool Has(TextPass pass) const;
    Rect InkBounds(float outline) const;
    /// The whole pixels that `Rasterize` gives at that many pixels a unit.
    Rect RasterBounds(float outline, Vec2 scale) const;
    Bitmap Rasterize(TextPass pass, float outline, Vec2 scale) const;

    const std::uint64_t Id = RasterCache::NewSourceId();
    std::string Text;
    std::vector<Row> Rows;
    Vec2 Size;
    bool SplitsWord = false;

private:
    void Arrange(const TextStyle& style);

    Rect _ink;
    bool _hasTinted = false;
    bool _hasColored = false;
};

}  // namespace engine
