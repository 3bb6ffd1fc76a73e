/*
 * Finds, makes and drops the textures that `Painter` draws with. A request is answered with an
 * exact raster or a near one; if neither will do, `Get` makes one on the spot, while `GetSoon`
 * starts a job and gives an older raster or nothing. `EndFrame` closes each frame: it takes in
 * finished jobs, evicts and advances the frame counter by which use is measured. References handed
 * out during a frame may end there.
 */
#include "engine/render/RasterCache.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int FramesToSettle = 3;
constexpr std::size_t MostJobs = 8;
/// How far, as a factor, a raster may be from the usual resolution and still stand in for it.
constexpr float LargestStretch = 1.7f;

// The worse of the two axes, in either direction and so at least 1: 100 by 100 against 200 by 100
// is 2.
float StretchBetween(Vec2 a, Vec2 b) {
    return std::max({a.x / b.x, b.x / a.x, a.y / b.y, b.y / a.y});
}

Vec2 Whole(Vec2 resolution) {
    return {std::max(1.0f, std::round(resolution.x)), std::max(1.0f, std::round(resolution.y))};
}

// `Add` and `Evict` must count a texture alike, or `_bytes` would drift. 100 by 100 pixels cost
// 40000 + 4096 bytes.
std::size_t Cost(const Texture& texture) {
    constexpr std::size_t Overhead = 4096;
    return static_cast<std::size_t>(texture.Size.x * texture.Size.y) * 4 + Overhead;
}

}  // namespace

// Sides below 1 count as 1, as in `Whole`; otherwise a wanted 0.2 would never match its raster of
// 1.
bool RasterCache::Raster::Matches(Vec2 resolution) const {
    // A little over a half, so that rounding noise at x.5 does not ask for a second raster.
    const Vec2 error = Vec2{std::max(1.0f, resolution.x), std::max(1.0f, resolution.y)} - Resolution;
    return std::abs(error.x) < 0.51f && std::abs(error.y) < 0.51f;
}

// Starts at 1, so 0, the default in `Key`, is never given out.
std::uint64_t RasterCache::NewSourceId() {
    static std::uint64_t last = 0;
    return ++last;
}

const RasterCache::Raster& RasterCache::Get(const Key& key, Vec2 wanted, Vec2 usual,
                                            const std::function<Bitmap(Vec2)>& rasterize) {
    Vec2 missing;
    if (Raster* found = Find(key, wanted, usual, missing)) return Use(*found);
    const auto start = std::chrono::steady_clock::now();
    const Raster& made = Add(key, rasterize(missing), missing);
    _spent += std::chrono::steady_clock::now() - start;
    return made;
}

const RasterCache::Raster* RasterCache::GetSoon(const Key& key, Vec2 wanted, Vec2 usual,
                                                std::function<Bitmap(Vec2)> rasterize) {
    if (AlwaysExact) return &Get(key, wanted, usual, rasterize);
    Vec2 missing;
    if (Raster* found = Find(key, wanted, usual, missing)) return &Use(*found);
    // One job for each key at a time. If there are too many, nothing is queued, and the next
    // request for the picture tries again.
    if (!_jobs.contains(key) && _jobs.size() < MostJobs) {
        _jobs.emplace(key, Job{missing, std::async(std::launch::async, std::move(rasterize), missing)});
    }
    // Equal keys keep the order in which they were added, so the last is the newest. It is used
    // however far it must be stretched.
    const auto [oldest, end] = _rasters.equal_range(key);
    return oldest == end ? nullptr : &Use(std::prev(end)->second);
}

// An exact match wins at once. Otherwise the candidate nearest to `wanted` stands in, provided it
// is near `usual`: for a usual 100, a raster of 150 will do and one of 180 will not.
RasterCache::Raster* RasterCache::Find(const Key& key, Vec2 wanted, Vec2 usual, Vec2& missing) {
    Raster* standIn = nullptr;
    for (auto [entry, end] = _rasters.equal_range(key); entry != end; ++entry) {
        Raster& raster = entry->second;
        if (raster.Matches(wanted)) return &raster;
        if (StretchBetween(raster.Resolution, Whole(usual)) > LargestStretch) continue;
        if (!standIn ||
            StretchBetween(raster.Resolution, wanted) < StretchBetween(standIn->Resolution, wanted)) {
            standIn = &raster;
        }
    }
    const bool exact = AlwaysExact || HasSettled(key, wanted);
    // While the size changes, the raster to make is the usual one, so that a tween needs one
    // raster and not one for each frame.
    missing = Whole(exact ? wanted : usual);
    return exact ? nullptr : standIn;
}

RasterCache::Raster& RasterCache::Add(const Key& key, Bitmap bitmap, Vec2 resolution) {
    Raster& made =
        _rasters.emplace(key, Raster{_surface.Upload(std::move(bitmap)), resolution, _frame})->second;
    _bytes += Cost(*made.Pixels);
    ++_rasterized;
    return made;
}

RasterCache::Raster& RasterCache::Use(Raster& raster) const {
    raster.LastUsed = _frame;
    return raster;
}

// Counts frames in a row with the same resolution; the third settles. A frame without the request
// starts the count again. Only the source is compared, so a picture whose variant changes can
// settle too.
bool RasterCache::HasSettled(const Key& key, Vec2 wanted) {
    const auto before = std::ranges::find_if(_stretchedBefore, [&](const Request& request) {
        return request.Subject.Source == key.Source && StretchBetween(request.Resolution, wanted) < 1.00001f;
    });
    const int frames = before == _stretchedBefore.end() ? 1 : before->Frames + 1;
    _stretched.push_back({key, wanted, frames});
    return frames >= FramesToSettle;
}

void RasterCache::EndFrame() {
    for (auto job = _jobs.begin(); job != _jobs.end();) {
        // Taken first, because `extract` removes the job from the map.
        const auto next = std::next(job);
        // Waiting for zero seconds only asks whether the job is done, so the frame is not held up.
        if (job->second.Result.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            auto done = _jobs.extract(job);
            Add(done.key(), done.mapped().Result.get(), done.mapped().Resolution);
        }
        job = next;
    }
    std::swap(_stretched, _stretchedBefore);
    _stretched.clear();
    if (_bytes > _budget) Evict();
    _spent = {};
    ++_frame;
}

// Must run before `_frame` advances: whatever was used in this frame is spared, even if that
// leaves the cache over its budget.
void RasterCache::Evict() {
    std::vector<decltype(_rasters)::iterator> unused;
    for (auto entry = _rasters.begin(); entry != _rasters.end(); ++entry) {
        if (entry->second.LastUsed < _frame) unused.push_back(entry);
    }
    std::ranges::sort(unused, {}, [](const auto& entry) { return entry->second.LastUsed; });
    // Going well under the budget keeps this from running in every frame.
    for (const auto& entry : unused) {
        // With the default budget of 128 MiB, dropping stops at 96 MiB.
        if (_bytes <= _budget / 4 * 3) break;
        _bytes -= Cost(*entry->second.Pixels);
        _rasters.erase(entry);
    }
}

}  // namespace engine
