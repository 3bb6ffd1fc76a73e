/*
 * Loads the looks of unlockable items from one JSON asset and finds them by id, index or position.
 * Load parses the document and hands each list to ReadList, which fills the shared fields and then
 * calls the Read overload for that type of look. LookReader converts each member according to the
 * type of its field. The lookups return pointers into this object's own lists, so they hold only
 * while the object lives and its lists are unchanged.
 */
#include "game/foundation/Unlockables.h"

#include <algorithm>
#include <stdexcept>

#include "base/Files.h"
#include "base/Json.h"
#include "records/ItemCollections.h"

namespace Pelvar {
namespace {

/// Reads one look's fields, with pictures, colours and sounds given by name.
class LookReader {
public:
    explicit LookReader(const base::Json& source) : _source(source) {}

    /// `keys` is a comma-separated list, one for each field.
    void Each(std::string_view keys, auto&... fields) {
        (Read(base::json::Member(_source, base::JsonFields::TakeKey(keys)), fields), ...);
    }

private:
    // Takes the field types that have no overload of their own below; for an exact match, overload
    // resolution prefers the non-template versions.
    static void Read(const base::Json& value, auto& field) { base::ReadJson(value, field); }
    static void Read(const base::Json& value, Sprite& field) {
        // A value that is not a string leaves the sprite as it was.
        if (const auto name = base::json::AsString(value)) field = Sprite::Load(*name);
    }
    static void Read(const base::Json& value, Color& field) {
        // A text that FromHex cannot read leaves the colour at its present value.
        field = Color::FromHex(base::json::AsString(value).value_or("")).value_or(field);
    }
    // The JSON value goes straight into the clip's Name, so a sound is written as a bare name and
    // not as an object.
    static void Read(const base::Json& value, AudioClip& field) { base::ReadJson(value, field.Name); }
    // The value is a nested object, so a second reader is made for it, and its Clip comes back
    // through the AudioClip overload.
    static void Read(const base::Json& value, GiftAudio& audio) {
        LookReader(value).Each("Clip, Delay, Repeat", audio.Clip, audio.Delay, audio.Repeat);
    }

    // Only a reference is kept, so the JSON must outlive the reader.
    const base::Json& _source;
};

// In this and the following overloads, keys and fields must stand in the same order, because Each
// pairs them by position. Swapping two keys would fill the wrong fields.
void Read(LookReader in, BoardStats& look) {
    in.Each("Sprite, PreviewSprite", look.Sprite, look.PreviewSprite);
}

void Read(LookReader in, CharacterStats& look) {
    in.Each("Sprite", look.Sprite);
}

void Read(LookReader in, StrikerStats& look) {
    // Keys are looked up exactly as spelt here, so renaming one means renaming it in the JSON
    // asset too.
    in.Each("HighlightColor, Sprite, SponserSprite", look.HighlightColor, look.Sprite, look.SponserSprite);
    in.Each("RigidBodyObjects, RendererObjects, OnStrikeObjects", look.RigidBodyObjects, look.RendererObjects,
            look.OnStrikeObjects);
}

void Read(LookReader in, PucksStats& look) {
    in.Each("SponserSprite, WhiteSprite, BlackSprite, RedSprite", look.SponserSprite, look.WhiteSprite,
            look.BlackSprite, look.RedSprite);
}

void Read(LookReader in, GiftStats& look) {
    in.Each("SponserSprite, Sprite, Prefab, Permanent", look.SponserSprite, look.Sprite, look.Prefab,
            look.Permanent);
    in.Each("HasOrientation, ThrowAudio, AnimationAudio", look.HasOrientation, look.ThrowAudio,
            look.AnimationAudio);
}

void Read(LookReader in, FrameStats& look) {
    in.Each("SponserSprite, BadgeSprite, Frame, Mask, TextColor", look.SponserSprite, look.BadgeSprite,
            look.Frame, look.Mask, look.TextColor);
}

void Read(LookReader in, BubbleStats& look) {
    in.Each("BubbleColor, Shine, Sprite", look.BubbleColor, look.Shine, look.Sprite);
}

void Read(LookReader in, FontColorStats& look) {
    in.Each("LocalColor, ForeignColor", look.LocalColor, look.ForeignColor);
}

void Read(LookReader in, TierStats& look) {
    in.Each("BackTintColor, BackGlowColor, VIPPatternColor", look.BackTintColor, look.BackGlowColor,
            look.VIPPatternColor);
    in.Each("VIPPatternEnabled, BoardPrefab, BoardPreviewPrefab", look.VIPPatternEnabled, look.BoardPrefab,
            look.BoardPreviewPrefab);
}

template <class Look>
void ReadList(const base::Json& document, std::string_view key, std::vector<Look>& looks) {
    for (const base::Json* source : base::json::Elements(base::json::Member(document, key))) {
        // The reference stays valid for this pass, since the list grows only at the start of the
        // next one.
        Look& look = looks.emplace_back();
        LookReader(*source).Each("Name, Id, Index", look.Name, look.Id, look.Index);
        // The overload is chosen at compile time from the type of look, so a new type without its
        // own Read does not compile.
        Read(LookReader(*source), look);
    }
}

}  // namespace

Unlockables Unlockables::Load() {
    const auto file = base::AssetPath("unlockables.json");
    const auto document = base::JsonValue::Parse(base::ReadFile(file).value_or(""));
    // An unreadable file and bad JSON end in the same exception, so no caller receives a partly
    // filled object.
    if (!document) throw std::runtime_error(file.string() + " is missing or malformed");
    Unlockables all;
    ReadList(*document, "Boards", all.Boards);
    ReadList(*document, "Characters", all.Characters);
    ReadList(*document, "Strikers", all.Strikers);
    ReadList(*document, "Pucks", all.Pucks);
    ReadList(*document, "Gifts", all.Gifts);
    ReadList(*document, "Frames", all.Frames);
    ReadList(*document, "Bubbles", all.Bubbles);
    ReadList(*document, "FontColors", all.FontColors);
    ReadList(*document, "Tiers", all.Tiers);
    return all;
}

std::vector<const Stats*> Unlockables::LooksOf(Stats::Type type) const {
    // Both callbacks return the same type: base-class pointers into the matching list, or an empty
    // vector.
    return WithListOf(
        *this, type, [](const auto& list) { return AddressesIn<Stats>(list); },
        [] { return std::vector<const Stats*>{}; });
}

// The kind is derived from the id itself; an id that yields none gives null without a search.
const Stats* Unlockables::FindStatsObjectWithId(std::string_view id) const {
    const auto type = Stats::TypeOf(id);
    return type ? FindStatsObjectWithId(id, *type) : nullptr;
}

const Stats* Unlockables::FindStatsObjectWithId(std::string_view id, Stats::Type type) const {
    const auto looks = LooksOf(type);
    if (const auto found = std::ranges::find(looks, id, &Stats::Id); found != looks.end()) return *found;
    // An unknown striker or puck id falls back to the first look of its kind, so for these two
    // null means an empty list. For other kinds an unknown id gives null.
    return type == Stats::Type::Striker || type == Stats::Type::Puck ? FindStatsObjectByType(0, type)
                                                                     : nullptr;
}

// Matches the Index field and not the place in the list: a look with Index 7 at the front is found
// by 7 here, but by 0 in FindStatsObjectByType.
const Stats* Unlockables::FindStatsObjectWithIndex(int index, Stats::Type type) const {
    const auto looks = LooksOf(type);
    const auto found = std::ranges::find(looks, index, &Stats::Index);
    return found == looks.end() ? nullptr : *found;
}

const Stats* Unlockables::FindStatsObjectByType(int position, Stats::Type type) const {
    const auto looks = LooksOf(type);
    // With three looks, positions 0 to 2 give a look, while -1 and 3 give null.
    return position >= 0 && position < std::ssize(looks) ? looks[position] : nullptr;
}

}  // namespace Pelvar
