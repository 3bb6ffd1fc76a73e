#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Pelvar {

/// A profile's `AvatarUrl`: five numbers joined by "#". They are the kind of picture (1 built in, 0 a photo),
/// the built-in avatar, the picture's version, the VIP frame, and 1 if a basic frame is chosen.
///
/// Other players write their own, so every reading is checked.
class AvatarDescriptor {
public:
    static constexpr std::string_view NoPicture = "---";
    static constexpr std::string_view Bot = "bot";

    // Positions in the list of frames.
    static constexpr int BasicFrame = 0;
    static constexpr int AdminFrame = 6;
    static constexpr int FirstVipFrame = 7;

    enum class Picture { Photo, BuiltIn };

    explicit AvatarDescriptor(std::string_view text);

    static std::string ForNewAccount(int avatar);
    static std::string ForOfflineMatch(int avatar);
    /// A computer player's face, one of the `count` built in and never the one that `player` names: the bot's
    /// own if its descriptor has one, else one picked by `seed`. The other fields stay as they were.
    static std::string ForBot(std::string_view bot, std::string_view player, int count, std::uint32_t seed);

    /// Nothing where the default avatar is due.
    std::optional<Picture> Kind() const;
    /// Also for a photo, whose stand-in it is. May lie beyond the list of avatars.
    std::optional<int> AvatarNumber() const { return Number(1); }
    /// Only digits; empty if there is none.
    std::string Version() const;

    /// The frame that a VIP shows instead of a leaderboard frame, if any; `BasicFrame` if there is no such
    /// frame.
    std::optional<int> VipFrame(bool isOnLeaderboard, int frameCount) const;
    /// The frame of a position on the weekly coins board, counted from 0; -1 is not on it.
    static int LeaderboardFrame(int position);

    /// After the player picked a picture; `selection` is the avatar grid's. The new-account panel does not
    /// keep the frame.
    std::string WithPicture(Picture kind, int selection, bool keepFrame = true) const;
    /// After the player equipped a frame. A descriptor without a picture gets the first avatar.
    std::string WithFrame(int frameIndex, int frameCount) const;

private:
    std::optional<int> Number(std::size_t field) const;

    std::vector<std::string> _fields;
};

}  // namespace Pelvar
