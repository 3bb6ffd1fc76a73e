#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "game/foundation/Prelude.h"
#include "records/Stats.h"

// How each item of the catalogue looks. An item and its look share their `Id` and `Index`.
namespace Pelvar {

struct BoardStats : Stats {
    static constexpr Type Kind = Type::Board;

    engine::Sprite Sprite;
    engine::Sprite PreviewSprite;
};

struct CharacterStats : Stats {
    static constexpr Type Kind = Type::Character;

    engine::Sprite Sprite;
};

struct StrikerStats : Stats {
    static constexpr Type Kind = Type::Striker;

    Color HighlightColor;
    engine::Sprite Sprite;
    /// Layout files of extras: on the body, on the drawn disc, and shown at a strike.
    std::vector<std::string> RigidBodyObjects;
    std::vector<std::string> RendererObjects;
    std::vector<std::string> OnStrikeObjects;
    engine::Sprite SponserSprite;
};

struct PucksStats : Stats {
    static constexpr Type Kind = Type::Puck;

    Sprite SponserSprite;
    Sprite WhiteSprite;
    Sprite BlackSprite;
    Sprite RedSprite;
};

struct GiftAudio {
    AudioClip Clip;
    float Delay = 0;
    int Repeat = 0;

    bool Enabled() const { return Clip && Repeat > 0; }
};

struct GiftStats : Stats {
    static constexpr Type Kind = Type::Gift;

    engine::Sprite SponserSprite;
    engine::Sprite Sprite;
    /// The layout file of the thrown gift; empty if it is just its picture.
    std::string Prefab;
    bool Permanent = false;
    bool HasOrientation = false;
    GiftAudio ThrowAudio;
    GiftAudio AnimationAudio;
};

struct FrameStats : Stats {
    static constexpr Type Kind = Type::Frame;

    Sprite SponserSprite;
    Sprite BadgeSprite;
    Sprite Frame;
    Sprite Mask;
    Color TextColor;
};

struct BubbleStats : Stats {
    static constexpr Type Kind = Type::Bubble;

    Color BubbleColor;
    bool Shine = false;
    /// Sliced at 40.
    engine::Sprite Sprite;
};

struct FontColorStats : Stats {
    static constexpr Type Kind = Type::FontColor;

    /// Of the player's own messages, and of other players'.
    Color LocalColor;
    Color ForeignColor;
};

struct TierStats : Stats {
    static constexpr Type Kind = Type::Tier;

    Color BackTintColor;
    Color BackGlowColor;
    Color VIPPatternColor;
    bool VIPPatternEnabled = false;
    /// The table's board, and the same with the pucks on it.
    Sprite BoardPrefab;
    Sprite BoardPreviewPrefab;
};

/// All the looks, as `assets/unlockables.json` lists them. The game's copy is `GameStatics::AllData()`.
struct Unlockables {
    static Unlockables Load();

    std::vector<BoardStats> Boards;
    std::vector<CharacterStats> Characters;
    std::vector<StrikerStats> Strikers;
    std::vector<PucksStats> Pucks;
    std::vector<GiftStats> Gifts;
    std::vector<FrameStats> Frames;
    std::vector<BubbleStats> Bubbles;
    std::vector<FontColorStats> FontColors;
    std::vector<TierStats> Tiers;

    const Stats* FindStatsObjectWithId(std::string_view id) const;
    /// An unknown striker or puck set gets the first look of its kind, so that a match can always be drawn.
    const Stats* FindStatsObjectWithId(std::string_view id, Stats::Type type) const;
    const Stats* FindStatsObjectWithIndex(int index, Stats::Type type) const;
    /// By position in the kind's list; nothing beyond it.
    const Stats* FindStatsObjectByType(int position, Stats::Type type) const;

    /// `Find<StrikerStats>(id)`
    template <class Look>
    const Look* Find(std::string_view id) const {
        return static_cast<const Look*>(FindStatsObjectWithId(id, Look::Kind));
    }
    template <class Look>
    const Look* FindWithIndex(int index) const {
        return static_cast<const Look*>(FindStatsObjectWithIndex(index, Look::Kind));
    }

private:
    std::vector<const Stats*> LooksOf(Stats::Type type) const;
};

}  // namespace Pelvar
