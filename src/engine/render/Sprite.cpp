/*
 * Turns names, pixel buffers and file contents into `Sprite` handles on shared sources. Named
 * pictures go through `LookUp`, which picks an opener by prefix and remembers the outcome,
 * failures included, for the rest of the run. `Icon` and `Flag` only build a prefixed name and
 * call `Load`, so they share that cache. Sprites made from pixels bypass it and get a fresh source
 * on each call.
 */
#include "engine/render/Sprite.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "base/Files.h"
#include "base/Utf8.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteSource.h"

namespace engine {
namespace {

constexpr std::string_view IconPrefix = "icon:";
constexpr std::string_view FlagPrefix = "flag:";
const std::filesystem::path FlagFolder = "/usr/share/iso-flags-svg/country-4x3";

// The error code overload keeps an unreadable path from throwing; it simply counts as no file.
bool IsFile(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

std::shared_ptr<SpriteSource> OpenFlag(std::string_view code) {
    const std::string name = base::ToLower(code);
    const bool isCode =
        name.size() == 2 && std::ranges::all_of(name, [](char c) { return c >= 'a' && c <= 'z'; });
    const auto file = FlagFolder / (name + ".svg");
    // `isCode` is tested first, so the disk is touched only for two plain letters and a code
    // cannot lead out of the folder.
    return isCode && IsFile(file) ? SpriteSource::FromSvg(file) : nullptr;
}

std::shared_ptr<SpriteSource> OpenArt(std::string_view name) {
    // Names can be built from ids that came over the network.
    if (name.find("..") != std::string_view::npos) return nullptr;
    // Assets win over generated art, and within a folder SVG wins over PNG. A PNG that does not
    // decode is passed over, so the next folder still gets its chance.
    for (const auto& folder : {base::AssetPath("art"), base::GeneratedPath("art")}) {
        const std::string stem = fmt::format("{}/{}", folder.string(), name);
        if (IsFile(stem + ".svg")) return SpriteSource::FromSvg(stem + ".svg");
        if (!IsFile(stem + ".png")) continue;
        if (const auto picture = base::Picture::Decode(base::ReadFile(stem + ".png").value_or(""))) {
            return SpriteSource::FromPicture(*picture);
        }
    }
    return nullptr;
}

// A null `Source` records a failed lookup, which spares the disk another search.
struct Known {
    std::shared_ptr<SpriteSource> Source;
    bool Reported = false;
};

Known& LookUp(std::string_view name) {
    // References to entries stay valid because a map does not move its nodes and nothing is
    // erased. The transparent comparison lets `find` take a view without building a string. There
    // is no lock, so calls must come one at a time.
    static std::map<std::string, Known, std::less<>> known;
    if (const auto found = known.find(name); found != known.end()) return found->second;

    auto source = name.starts_with(IconPrefix)   ? SpriteSource::FromIcon(name.substr(IconPrefix.size()))
                  : name.starts_with(FlagPrefix) ? OpenFlag(name.substr(FlagPrefix.size()))
                                                 : OpenArt(name);
    // The name is set before the source is shared, as sprites hold it as const.
    if (source) source->Name = name;
    return known.emplace(name, Known{std::move(source)}).first->second;
}

}  // namespace

Sprite Sprite::Load(std::string_view name) {
    if (name.empty()) return {};
    Known& known = LookUp(name);
    // The exchange stands last so that the mark is set only when the error is really logged.
    // `Exists` leaves it alone, so a later `Load` of the same name still reports it.
    if (!known.Source && !name.starts_with(FlagPrefix) && !std::exchange(known.Reported, true)) {
        Log::Error(fmt::format("There is no readable picture named \"{}\"", name));
    }
    return Sprite(known.Source);
}

bool Sprite::Exists(std::string_view name) {
    return LookUp(name).Source != nullptr;
}

Sprite Sprite::Icon(std::string_view name) {
    return Load(fmt::format("{}{}", IconPrefix, name));
}

Sprite Sprite::Flag(std::string_view countryCode) {
    // Lowering the case here gives "FI" and "fi" one cache entry.
    return Load(fmt::format("{}{}", FlagPrefix, base::ToLower(countryCode)));
}

// Sprites compare by source, so two made from the same picture are not equal.
Sprite Sprite::FromPicture(const base::Picture& picture) {
    return picture.Empty() ? Sprite() : Sprite(SpriteSource::FromPicture(picture));
}

Sprite Sprite::FromPixels(int width, int height, std::span<const std::uint8_t> rgba) {
    // The signs are checked before the multiplication, which would turn a negative width into a
    // huge number. A 2 by 3 picture needs exactly 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != std::size_t(width) * height * 4) return {};
    base::Picture picture(width, height);
    std::ranges::copy(rgba, picture.Pixels.begin());
    return FromPicture(picture);
}

Sprite Sprite::Decode(std::string_view fileContents) {
    if (const auto picture = base::Picture::Decode(fileContents)) return FromPicture(*picture);
    Log::Warning("A picture is damaged, too large, or neither PNG nor JPEG");
    return {};
}

base::Picture Sprite::ToPicture(int longestSide) const {
    // Rasterises at the picture's own size first and only then shrinks the result.
    return _source ? _source->Rasterize(Size()).ToPicture().FittedWithin(longestSide) : base::Picture();
}

const std::string& Sprite::Name() const {
    // Gives an empty sprite something lasting to return a reference to.
    static const std::string none;
    return _source ? _source->Name : none;
}

Vec2 Sprite::Size() const {
    return _source ? _source->Size() : Vec2{};
}

}  // namespace engine
