#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <fmt/format.h>
#include <time.h>

#include <array>
#include <bit>
#include <chrono>
#include <deque>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <variant>

#include "driver/Driver.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/foundation/HvDebugLogger.h"
#include "game/foundation/MatchInHand.h"
#include "game/match/board/StrikerSlider.h"
#include "game/match/bot/PuckAiCalculator.h"
#include "game/match/driver/GameManager.h"
#include "game/online/hub/PhotonManager.h"
#include "hosted/rooms/RoomClient.h"

namespace Pelvar {
namespace {

/// Boots the game and stops at the first turn of a match against the bot.
void StartBotMatch(driver::Driver& driver) {
    HvDebugLogger::ForceOn = false;
    driver.StartGame();
    driver.Wait(0.2);
    MatchInHand::Instance()->IsOffline = true;
    PhotonManager::Instance()->LoadCpu();
    if (!driver.WaitUntil([] { return GameManager::Instance() && GameManager::Instance()->HasGameBegun(); },
                          60)) {
        throw std::runtime_error("the match did not begin");
    }
}

void BotSearchOfAFullBoard(benchmark::State& state) {
    driver::Driver driver;
    StartBotMatch(driver);
    const GameManager& match = *GameManager::Instance();
    const StrikerSlider& slider = *match.Sliders()[2];
    std::vector<Shot> shots;
    for ([[maybe_unused]] auto search : state) {
        PuckAiCalculator::Calculate(match.Holes(), match.RemainingPucks(), slider.LimitHigh->Position(),
                                    slider.LimitLow->Position(), true, shots);
    }
    state.counters["shots"] = static_cast<double>(shots.size());
}
BENCHMARK(BotSearchOfAFullBoard)->Unit(benchmark::kMillisecond);

/// Reports a frame's cost before drawing, and how much faster than real time the driver plays.
void WholeMatch(benchmark::State& state) {
    driver::Driver driver;
    StartBotMatch(driver);
    const auto firstFrame = std::ssize(driver.FrameMilliseconds());
    const double gameStart = Time::Now();
    const auto wallStart = std::chrono::steady_clock::now();
    for ([[maybe_unused]] auto match : state) {
        if (driver.Run("autoplay")["ended"] != true) state.SkipWithError("the match did not end");
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;

    std::vector<float> frames(driver.FrameMilliseconds().begin() + firstFrame,
                              driver.FrameMilliseconds().end());
    std::ranges::sort(frames);
    state.counters["frame_p99_ms"] = frames.at(frames.size() * 99 / 100);
    state.counters["frame_max_ms"] = frames.back();
    state.counters["times_real_time"] = (Time::Now() - gameStart) / wall.count();
}
BENCHMARK(WholeMatch)->Iterations(1)->Unit(benchmark::kMillisecond);

double ThreadSeconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

/// What one read of the thread's processor clock costs. In a virtual machine it is a system call of a
/// microsecond or more, a fifth of a bare step, so the reads that the timing adds are taken off both sides.
double ClockReadSeconds() {
    constexpr int Reads = 20000;
    const double start = ThreadSeconds();
    for (int read = 0; read < Reads; ++read) ThreadSeconds();
    return (ThreadSeconds() - start) / (Reads + 1);
}

/// A solid body of the match's world as a step left it, with all that a world of its own needs to copy it.
struct BodyState {
    const b2Body* Source = nullptr;
    b2BodyType Type = b2_staticBody;
    b2Vec2 Position;
    float Angle = 0;
    b2Vec2 Velocity;
    float AngularVelocity = 0;
    b2MassData Mass{};
    float LinearDamping = 0;
    float AngularDamping = 0;
    std::variant<b2CircleShape, b2PolygonShape> Form;
    engine::PhysicsMaterial Material;
    int Layer = 0;
};
using Snapshot = std::vector<BodyState>;

/// FNV-1a over the bits of every body's place and speed after every step: the same for two builds only if
/// their physics moved every disc alike, step for step.
std::uint64_t Fingerprint(const std::vector<Snapshot>& snapshots) {
    std::uint64_t hash = 0xcbf29ce484222325;
    const auto add = [&](float value) {
        const auto bits = std::bit_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) hash = (hash ^ ((bits >> shift) & 0xff)) * 0x100000001b3;
    };
    for (const Snapshot& snapshot : snapshots) {
        for (const BodyState& body : snapshot) {
            for (const float value : {body.Position.x, body.Position.y, body.Angle, body.Velocity.x,
                                      body.Velocity.y, body.AngularVelocity})
                add(value);
        }
    }
    return hash;
}

Snapshot Photograph(const engine::PhysicsWorld& world) {
    Snapshot bodies;
    for (const auto& entry : world.Entries()) {
        const b2Body& body = *entry->Body;
        const b2Fixture* fixture = body.GetFixtureList();
        if (!fixture) continue;
        BodyState& state = bodies.emplace_back(
            BodyState{.Source = &body,
                      .Type = body.GetType(),
                      .Position = body.GetPosition(),
                      .Angle = body.GetAngle(),
                      .Velocity = body.GetLinearVelocity(),
                      .AngularVelocity = body.GetAngularVelocity(),
                      .LinearDamping = body.GetLinearDamping(),
                      .AngularDamping = body.GetAngularDamping(),
                      .Material = entry->Source->Material.value_or(engine::PhysicsMaterial{}),
                      .Layer = entry->Owner->Layer});
        body.GetMassData(&state.Mass);
        if (const b2Shape* shape = fixture->GetShape(); shape->GetType() == b2Shape::e_circle)
            state.Form = *static_cast<const b2CircleShape*>(shape);
        else
            state.Form = *static_cast<const b2PolygonShape*>(shape);
    }
    return bodies;
}

/// Box2D alone, with the discs, the settings and the steps of the match. Before each step it is brought back
/// to where the match's world was, wherever the two differ: so it follows the shots, the pocketed discs and
/// the resets, one step late. Only its steps are timed.
class BareWorld final : private b2ContactListener, private b2ContactFilter {
public:
    BareWorld(std::array<engine::LayerMask, 32> meets, double clockRead)
        : _meets(meets), _clockRead(clockRead) {
        _world.SetAllowSleeping(false);
        _world.SetContactListener(this);
        _world.SetContactFilter(this);
    }

    /// The bodies moved back to where the match had them: after a shot, a pocketed disc or a reset, or where
    /// the two worlds have drifted apart.
    int Corrections = 0;

    /// The processor seconds of the steps.
    double Replay(const std::vector<Snapshot>& snapshots) {
        double seconds = 0;
        for (const Snapshot& snapshot : snapshots) {
            Follow(snapshot);
            const double start = ThreadSeconds();
            _world.Step(engine::World::PhysicsSeconds, engine::PhysicsWorld::VelocityIterations,
                        engine::PhysicsWorld::PositionIterations);
            // Between the two samples lie the end of one read and the start of the other.
            seconds += ThreadSeconds() - start - _clockRead;
        }
        return seconds;
    }

private:
    struct Own {
        b2Body* Body;
        const BodyState* Model;
    };

    static bool Differ(b2Vec2 a, b2Vec2 b) { return (a - b).LengthSquared() > 1e-8f; }

    void Follow(const Snapshot& snapshot) {
        std::unordered_map<const b2Body*, b2Body*> kept;
        for (const BodyState& state : snapshot) {
            const auto found = _bodies.find(state.Source);
            b2Body* body = found == _bodies.end() ? Create(state) : found->second;
            if (found != _bodies.end()) _bodies.erase(found);
            kept.emplace(state.Source, body);
            if (body->GetType() != state.Type) body->SetType(state.Type);
            if (Differ(body->GetPosition(), state.Position) ||
                std::abs(body->GetAngle() - state.Angle) > 1e-4f) {
                body->SetTransform(state.Position, state.Angle);
                ++Corrections;
            }
            if (state.Type != b2_dynamicBody) continue;
            if (Differ(body->GetLinearVelocity(), state.Velocity)) body->SetLinearVelocity(state.Velocity);
            if (std::abs(body->GetAngularVelocity() - state.AngularVelocity) > 1e-4f)
                body->SetAngularVelocity(state.AngularVelocity);
            body->SetMassData(&state.Mass);
        }
        for (const auto& [source, body] : _bodies) _world.DestroyBody(body);
        _bodies = std::move(kept);
    }

    b2Body* Create(const BodyState& state) {
        b2BodyDef definition;
        definition.type = state.Type;
        definition.bullet = true;
        definition.position = state.Position;
        definition.angle = state.Angle;
        definition.linearVelocity = state.Velocity;
        definition.angularVelocity = state.AngularVelocity;
        definition.linearDamping = state.LinearDamping;
        definition.angularDamping = state.AngularDamping;
        b2Body* body = _world.CreateBody(&definition);
        _materials.push_back({state.Material, state.Layer});
        body->GetUserData().pointer = _materials.size() - 1;
        std::visit([&](const auto& shape) { body->CreateFixture(&shape, 0); }, state.Form);
        if (state.Type == b2_dynamicBody) body->SetMassData(&state.Mass);
        return body;
    }

    const std::pair<engine::PhysicsMaterial, int>& Of(b2Fixture* fixture) const {
        return _materials[fixture->GetBody()->GetUserData().pointer];
    }

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const int first = Of(a).second;
        const int second = Of(b).second;
        return (_meets[first] & engine::MaskOf(second)) && (_meets[second] & engine::MaskOf(first));
    }

    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        const engine::PhysicsMaterial first = Of(contact->GetFixtureA()).first;
        const engine::PhysicsMaterial second = Of(contact->GetFixtureB()).first;
        contact->SetFriction(b2MixFriction(first.Friction, second.Friction));
        contact->SetRestitution(b2MixRestitution(first.Bounciness, second.Bounciness));
        contact->SetRestitutionThreshold(engine::PhysicsWorld::BounceThreshold);
    }

    std::array<engine::LayerMask, 32> _meets;
    double _clockRead;
    b2World _world{b2Vec2{0, 0}};
    std::unordered_map<const b2Body*, b2Body*> _bodies;
    std::deque<std::pair<engine::PhysicsMaterial, int>> _materials;
};

/// A whole match in the driver beside Box2D alone doing the same steps: the match's speed as a share of the
/// bare world's, in processor time of the game's thread. Writing down the world after each step is not
/// charged to the match.
void MatchBesideBareBox2D(benchmark::State& state) {
    engine::Log::SetPrintLevel(engine::LogLevel::Warning);
    driver::Driver driver;
    StartBotMatch(driver);
    const double clockRead = ClockReadSeconds();
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Current();
    std::vector<Snapshot> snapshots{Photograph(physics)};
    double recording = 0;
    // From before the components' fixed updates to after the step and its contacts.
    double stepping = 0;
    double stepBegan = 0;
    const engine::Object recorder;
    engine::World::Current().PhysicsStepBegan.Add(recorder, [&] { stepBegan = ThreadSeconds(); });
    engine::World::Current().PhysicsStepped.Add(recorder, [&](float) {
        const double start = ThreadSeconds();
        stepping += start - stepBegan;
        snapshots.push_back(Photograph(physics));
        recording += ThreadSeconds() - start;
    });
    double match = 0;
    std::size_t frames = driver.FrameMilliseconds().size();
    for ([[maybe_unused]] auto once : state) {
        const double start = ThreadSeconds();
        if (driver.Run("autoplay")["ended"] != true) state.SkipWithError("the match did not end");
        match = ThreadSeconds() - start - recording;
    }
    frames = driver.FrameMilliseconds().size() - frames;
    engine::World::Current().PhysicsStepBegan.Remove(recorder);
    engine::World::Current().PhysicsStepped.Remove(recorder);
    // The last snapshot is what the last step left, and leads to no step.
    snapshots.pop_back();
    BareWorld alone(physics.LayerMeets, clockRead);
    const double bare = alone.Replay(snapshots);

    const double steps = static_cast<double>(snapshots.size());
    // Not the match's: each step's three reads, less the one inside the recording, and the two with which the
    // driver times each frame.
    match -= (2 * steps + 2 * static_cast<double>(frames)) * clockRead;
    stepping -= steps * clockRead;
    state.counters["steps"] = steps;
    state.counters["bodies"] = static_cast<double>(snapshots.front().size());
    state.counters["match_us_per_step"] = match / steps * 1e6;
    state.counters["fixed_update_and_step_us_per_step"] = stepping / steps * 1e6;
    state.counters["bare_us_per_step"] = bare / steps * 1e6;
    state.counters["share_of_bare_speed"] = bare / match;
    state.counters["bare_corrections_per_step"] = alone.Corrections / steps;
    state.counters["clock_read_us"] = clockRead * 1e6;
    state.SetLabel(fmt::format("steps' fingerprint {:016x}", Fingerprint(snapshots)));
}
BENCHMARK(MatchBesideBareBox2D)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Pelvar
