#pragma once

#include <random>
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace engine {

/// A spray of small pictures, on the board or in a canvas. Lengths are in the node's units.
class Particles : public Drawable {
public:
    /// Each particle draws its own value from between the two.
    struct Range {
        float Min = 0;
        float Max = 0;
    };

    /// Without a picture the particles are round dots.
    Sprite Picture;
    /// Each particle takes one of these, multiplied by the component's colour.
    std::vector<Color> Colors{Color::White()};
    /// How many `Play` sends out at once, and how many follow each second.
    int Burst = 20;
    float Rate = 0;
    /// For how long they follow; 0 is until `Stop`.
    float Duration = 0;
    bool PlayOnEnable = false;
    Range Seconds{0.6f, 1};
    Range Speed{60, 160};
    Range Size{6, 12};
    Range Degrees{0, 360};
    /// Degrees a second.
    Range Spin;
    /// The size of the rectangle about the node in which they appear.
    Vec2 Area;
    Vec2 Gravity;
    float Drag = 0;
    /// The size at the end of a particle's life, as a factor.
    float EndScale = 1;
    /// Leaves particles where they appeared when the node moves, as a trail.
    bool UseWorldSpace = false;

    void Play();
    /// Those under way live on, unless `Clear` follows.
    void Stop() { _emitting = false; }
    void Clear() { _particles.clear(); }
    void Emit(int count);
    bool IsPlaying() const { return _emitting || !_particles.empty(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Draw(Painter& painter) override;

private:
    struct Particle {
        Vec2 Position;
        Vec2 Velocity;
        Color Tint;
        float Size = 0;
        float Rotation = 0;
        float Spin = 0;
        float Age = 0;
        float Seconds = 0;
    };

    float Pick(Range range);

    std::vector<Particle> _particles;
    /// Apart from the game's, so that decoration never changes a match.
    std::minstd_rand _random;
    float _elapsed = 0;
    float _owed = 0;
    bool _emitting = false;
};

}  // namespace engine
