/*
 * Sends out short-lived particles and moves, fades and draws them. `Play` emits a burst and starts
 * the steady flow; `Update` first moves and removes the old particles and then emits new ones, so
 * these are first drawn at age 0. Positions are kept either in the node's space or in the world's,
 * and `Emit` and `Draw` must agree on which: the node's transform is applied once, by one or the
 * other.
 */
#include "engine/render/Particles.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/Painter.h"

namespace engine {
namespace {

/// The last part of a particle's life, in which it fades.
constexpr float FadingPart = 0.35f;

}  // namespace

void Particles::OnEnable() {
    if (PlayOnEnable) Play();
}

void Particles::OnDisable() {
    Stop();
    Clear();
}

// With a `Rate` of 0 only the burst is sent, and `IsPlaying` holds until its last particle is
// gone.
void Particles::Play() {
    _emitting = Rate > 0;
    _elapsed = 0;
    Emit(Burst);
}

float Particles::Pick(Range range) {
    return Lerp(range.Min, range.Max, std::uniform_real_distribution<float>()(_random));
}

void Particles::Emit(int count) {
    const Matrix space = UseWorldSpace ? GetNode().LocalToWorld() : Matrix{};
    for (int i = 0; i < count; ++i) {
        // `Seconds` is kept above zero because `Draw` divides by it. Particles that do not spin
        // start upright instead of at a random angle.
        _particles.push_back({
            .Position = space * (Area * Vec2{Pick({-0.5f, 0.5f}), Pick({-0.5f, 0.5f})}),
            .Velocity = space.Direction(Vec2{Pick(Speed), 0}.Rotated(Pick(Degrees))),
            .Tint = Colors.empty() ? Color::White() : Colors[_random() % Colors.size()],
            .Size = Pick(Size),
            .Rotation = Spin.Min == 0 && Spin.Max == 0 ? 0 : Pick({0, 360}),
            .Spin = Pick(Spin),
            .Seconds = std::max(Pick(Seconds), 0.01f),
        });
    }
}

void Particles::Update() {
    const float delta = Time::Delta();
    for (Particle& particle : _particles) {
        // Dividing slows a particle without ever turning it back, however long the frame: a `Drag`
        // of 2 over half a second halves the velocity.
        particle.Velocity = (particle.Velocity + Gravity * delta) / (1 + Drag * delta);
        particle.Position += particle.Velocity * delta;
        particle.Rotation += particle.Spin * delta;
        particle.Age += delta;
    }
    std::erase_if(_particles, [](const Particle& particle) { return particle.Age >= particle.Seconds; });

    if (!_emitting) return;
    // Fractions are carried over: at 50 a second and frames of 0.016 seconds, 0.8 is owed and none
    // is sent, then 1.6 sends one and leaves 0.6.
    _owed += Rate * delta;
    const int due = static_cast<int>(_owed);
    _owed -= due;
    Emit(due);
    _elapsed += delta;
    if (Duration > 0 && _elapsed >= Duration) Stop();
}

void Particles::Draw(Painter& painter) {
    const Matrix own = painter.Transform();
    const Matrix space = UseWorldSpace ? Matrix{} : own;
    // All are drawn as one size and scaled, so that they share a raster.
    const float side = std::max(Size.Min, Size.Max);
    const Rect square{{-side / 2, -side / 2}, {side / 2, side / 2}};
    for (const Particle& particle : _particles) {
        const float age = particle.Age / particle.Seconds;
        // With sizes from 6 to 12 the square is 12 wide, so a particle of 6 has a scale of 0.5.
        const float scale = particle.Size / side * Lerp(1.0f, EndScale, age);
        Color color = particle.Tint * GetColor();
        // Full until 0.65 of the life; at 0.825 it is 0.175 / 0.35 = 0.5.
        color.a *= Clamp01((1 - age) / FadingPart);
        painter.SetTransform(space * Matrix::From(particle.Position, particle.Rotation, {scale, scale}));
        if (Picture) {
            painter.DrawSprite(Picture, square, {.Colors = color, .KeepAspect = true, .ShareRaster = true});
        } else {
            // `DrawBox` limits the radius to half the side, so this gives a circle.
            painter.DrawBox(square, {.Colors = color, .Radius = side});
        }
    }
    painter.SetTransform(own);
}

}  // namespace engine
