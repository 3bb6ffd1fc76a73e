#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <map>

#include "engine/render/Surface.h"

namespace engine {

/// Keeps pictures and texts as textures. Whatever stays at one size gets a raster of exactly that size; while
/// its size changes, as in a tween, the nearest raster is stretched.
class RasterCache {
public:
    static constexpr std::size_t DefaultBudget = 128 << 20;

    struct Key {
        /// From `NewSourceId`.
        std::uint64_t Source = 0;
        /// Whatever else changes the pixels.
        std::array<float, 3> Variant{};

        auto operator<=>(const Key&) const = default;
    };
    struct Raster {
        std::unique_ptr<Texture> Pixels;
        /// The whole numbers that it was made for.
        Vec2 Resolution;
        std::int64_t LastUsed = 0;

        bool Matches(Vec2 resolution) const;
    };

    explicit RasterCache(Surface& surface, std::size_t budgetBytes = DefaultBudget)
        : _surface(surface), _budget(budgetBytes) {}
    static std::uint64_t NewSourceId();

    /// `wanted` is the resolution on the screen now, and `usual` what it would be without the node's scale.
    const Raster& Get(const Key& key, Vec2 wanted, Vec2 usual, const std::function<Bitmap(Vec2)>& rasterize);
    /// The same for what takes too long for one frame: `rasterize` runs on another thread, and until it is
    /// done the answer is an older raster or nothing.
    const Raster* GetSoon(const Key& key, Vec2 wanted, Vec2 usual, std::function<Bitmap(Vec2)> rasterize);
    /// Whether this frame has spent its share of time on rasterising.
    bool IsLate() const { return _spent > std::chrono::milliseconds(5); }
    /// Takes in what other threads have finished, and drops the rasters that were used longest ago, if there
    /// are too many.
    void EndFrame();

    /// Gives everything its exact raster at once, for a single picture of the screen.
    bool AlwaysExact = false;
    /// How many rasters were made so far.
    int RasterizedCount() const { return _rasterized; }
    std::size_t Bytes() const { return _bytes; }

private:
    struct Request {
        Key Subject;
        Vec2 Resolution;
        int Frames = 0;
    };

    struct Job {
        Vec2 Resolution;
        std::future<Bitmap> Result;
    };

    /// The raster that will do, or else nothing, with the resolution of the one to make in `missing`.
    Raster* Find(const Key& key, Vec2 wanted, Vec2 usual, Vec2& missing);
    Raster& Add(const Key& key, Bitmap bitmap, Vec2 resolution);
    Raster& Use(Raster& raster) const;
    bool HasSettled(const Key& key, Vec2 wanted);
    void Evict();

    Surface& _surface;
    std::size_t _budget;
    std::multimap<Key, Raster> _rasters;
    std::map<Key, Job> _jobs;
    /// What was drawn stretched in this frame and in the last.
    std::vector<Request> _stretched;
    std::vector<Request> _stretchedBefore;
    std::chrono::steady_clock::duration _spent{};
    std::int64_t _frame = 0;
    std::size_t _bytes = 0;
    int _rasterized = 0;
};

}  // namespace engine
