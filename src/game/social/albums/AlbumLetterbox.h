#pragma once

#include "base/Picture.h"

namespace Pelvar {

/// Fits a picture into the album's 720 x 1280, keeping its shape, with opaque black bands. The copy goes a
/// few rows at a time, so that a frame never waits for all of it.
class AlbumLetterbox {
public:
    static constexpr int Width = 720;
    static constexpr int Height = 1280;
    static constexpr int RowsAtOnce = 20;

    explicit AlbumLetterbox(base::Picture source);

    /// Copies up to `RowsAtOnce` more rows. False once the picture is whole.
    bool CopyMore();
    bool Done() const { return _nextRow >= Height; }
    const base::Picture& Result() const { return _result; }

    /// The scaled picture's rectangle within the result, from the top left.
    int ScaledWidth() const { return _width; }
    int ScaledHeight() const { return _height; }
    int Left() const { return _left; }
    int Top() const { return _top; }

private:
    base::Picture _source;
    base::Picture _result{Width, Height};
    int _width = 0;
    int _height = 0;
    int _left = 0;
    int _top = 0;
    int _nextRow = 0;
};

}  // namespace Pelvar
