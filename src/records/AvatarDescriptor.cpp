#include "records/AvatarDescriptor.h"

#include <algorithm>
#include <cstdint>

#include <fmt/format.h>

#include "base/Format.h"
#include "base/Utf8.h"

namespace Pelvar {
namespace {

constexpr std::size_t FieldCount = 5;

}  // namespace

AvatarDescriptor::AvatarDescriptor(std::string_view text) : _fields(base::Split(text, '#')) {}

std::string AvatarDescriptor::ForNewAccount(int avatar) {
    return fmt::format("1#{0}#000#0#0", avatar);
}

std::string AvatarDescriptor::ForOfflineMatch(int avatar) {
    return fmt::format("1#{}#{}", avatar, NoPicture);
}

std::string AvatarDescriptor::ForBot(std::string_view bot, std::string_view player, int count,
                                     std::uint32_t seed) {
    const AvatarDescriptor own(bot);
    const std::optional<int> taken = AvatarDescriptor(player).AvatarNumber();
    const std::optional<int> number = own.AvatarNumber();
    const bool builtIn = own.Kind() == Picture::BuiltIn && number >= 0 && number < count;
    if (count < 2 || (builtIn && number != taken)) return std::string(bot);

    // Counted past the player's avatar, so that every other one is as likely.
    int chosen = static_cast<int>(seed % static_cast<std::uint32_t>(count - 1));
    if (taken && chosen >= *taken) ++chosen;
    if (own._fields.size() < FieldCount) return ForNewAccount(chosen);
    std::string descriptor = fmt::format("1#{}", chosen);
    for (std::size_t field = 2; field < own._fields.size(); ++field) descriptor += "#" + own._fields[field];
    return descriptor;
}

std::optional<int> AvatarDescriptor::Number(std::size_t field) const {
    return field < _fields.size() ? base::ParseInt(_fields[field]) : std::nullopt;
}

std::optional<AvatarDescriptor::Picture> AvatarDescriptor::Kind() const {
    const auto kind = Number(0);
    if (!kind) return std::nullopt;
    return *kind == 0 ? Picture::Photo : Picture::BuiltIn;
}

std::string AvatarDescriptor::Version() const {
    const bool digits = Number(2) && _fields[2].find_first_not_of("0123456789") == std::string::npos;
    return digits ? _fields[2] : std::string();
}

std::optional<int> AvatarDescriptor::VipFrame(bool isOnLeaderboard, int frameCount) const {
    if (_fields.size() < FieldCount || (isOnLeaderboard && Number(4) > 0)) return std::nullopt;
    const int number = Number(3).value_or(-1);
    return number >= 0 && number < frameCount - FirstVipFrame ? FirstVipFrame + number : BasicFrame;
}

int AvatarDescriptor::LeaderboardFrame(int position) {
    const auto firstPositions = {0, 1, 3, 9, 18};
    return static_cast<int>(std::ranges::upper_bound(firstPositions, position) - firstPositions.begin());
}

std::string AvatarDescriptor::WithPicture(Picture kind, int selection, bool keepFrame) const {
    const auto version = Number(2);
    const bool keepsAvatar = version && kind == Picture::Photo;
    const bool keepsFrame = version && keepFrame && _fields.size() >= FieldCount;
    return fmt::format(
        "{}#{}#{:03}#{}", static_cast<int>(kind), keepsAvatar ? _fields[1] : fmt::format("{:03}", selection),
        version ? std::int64_t{*version} + 1 : 0, keepsFrame ? _fields[3] + "#" + _fields[4] : "0#0");
}

std::string AvatarDescriptor::WithFrame(int frameIndex, int frameCount) const {
    if (_fields.size() < 3) return AvatarDescriptor(ForNewAccount(0)).WithFrame(frameIndex, frameCount);
    return fmt::format("{0}#{1}#{2}#{3}#{4}", _fields[0], _fields[1], _fields[2],
                       std::max(0, std::min(frameIndex - FirstVipFrame, frameCount - 1)),
                       frameIndex < FirstVipFrame ? 1 : 0);
}

}  // namespace Pelvar
