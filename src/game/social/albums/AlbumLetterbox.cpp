/*
 * Works out where the scaled picture sits in the album's frame, then fills the result row by row.
 * The constructor fixes the rectangle, and `CopyMore` is called until it returns false, with
 * `_nextRow` holding the progress between calls.
 */
#include "game/social/albums/AlbumLetterbox.h"

#include <algorithm>

namespace Pelvar {

AlbumLetterbox::AlbumLetterbox(base::Picture source) : _source(std::move(source)) {
    const float aspect =
        _source.Height > 0 ? static_cast<float>(_source.Width) / static_cast<float>(_source.Height) : 1;
    // A 1000 x 1000 picture has the aspect 1, above 0.5625, so it takes the full width: 720 x 720,
    // with left 0 and top 280.
    if (aspect > static_cast<float>(Width) / static_cast<float>(Height)) {
        _width = Width;
        _height = static_cast<int>(static_cast<float>(Width) / aspect);
    } else {
        _width = static_cast<int>(aspect * static_cast<float>(Height));
        _height = Height;
    }
    // A very thin picture would round down to 0, and the copy divides by these sizes.
    _width = std::clamp(_width, 1, Width);
    _height = std::clamp(_height, 1, Height);
    _left = (Width - _width) / 2;
    // Counted from the bottom, as the bands are measured, so an odd row goes to the top band.
    _top = Height - _height - (Height - _height) / 2;
}

bool AlbumLetterbox::CopyMore() {
    const bool hasSource = !_source.Empty();
    // 1280 rows at 20 a call take 64 calls.
    const int last = std::min(Height, _nextRow + RowsAtOnce);
    for (; _nextRow < last; ++_nextRow) {
        const int y = _nextRow - _top;
        const bool rowInside = hasSource && y >= 0 && y < _height;
        const int sourceY = rowInside ? y * _source.Height / _height : 0;
        for (int x = 0; x < Width; ++x) {
            std::uint8_t* pixel = _result.At(x, _nextRow);
            const int column = x - _left;
            if (rowInside && column >= 0 && column < _width) {
                // Point sampling, as the scaling step of the picture's preparation asks.
                const std::uint8_t* from = _source.At(column * _source.Width / _width, sourceY);
                std::copy(from, from + 4, pixel);
            } else {
                pixel[0] = pixel[1] = pixel[2] = 0;
                pixel[3] = 255;
            }
        }
    }
    return !Done();
}

}  // namespace Pelvar
