#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/gui/Insets.h"

// Each of these changes how the graphic on its node is drawn, for as long as it is enabled. The attribute of
// the same name adds it: `gradient="#fff #888"`.
namespace engine {

/// Multiplies the graphic's colour, from the top down or from the start side.
class GradientEffect : public Component {
public:
    Color From;
    Color To;
    Axis Direction = Axis::Vertical;

    void Configure(const Attributes& attributes) override;
};

/// A line along the inside of a shape's edge, or around a picture or the letters of a text.
class Outline : public Component {
public:
    float Width = 2;
    Color Tint;

    void Configure(const Attributes& attributes) override;
};

class Shadow : public Component {
public:
    Vec2 Offset{0, -3};
    /// How far a shape's shadow fades out. Texts and pictures cast a sharp one.
    float Softness = 0;
    Color Tint{0, 0, 0, 0.4f};

    void Configure(const Attributes& attributes) override;
};

/// A band of light that crosses an image.
class Shine : public Component {
public:
    /// From 0 to 1; the band is out of sight at both ends.
    float Location = 0;
    /// As a share of the image's width.
    float Width = 0.25f;
    float Brightness = 0.5f;
    /// Seconds from one sweep to the next; 0 leaves `Location` to the caller.
    float Period = 0;

    void Configure(const Attributes& attributes) override;
    void Update() override;

private:
    float _elapsed = 0;
};

/// Cuts the node's children to its rectangle or, on an image, to that image's shape.
class Mask : public Component {
public:
    bool ShowsGraphic = true;

    void Configure(const Attributes& attributes) override;
};

}  // namespace engine
