#include "game/ui/avatar/PVL_PlayerPicture.h"

#include "base/Format.h"
#include "base/Utf8.h"
#include "engine/core/Log.h"
#include "game/account/PelvarPlayer.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/foundation/GameStatics.h"
#include "game/ui/feedback/FeedbackManager.h"

namespace Pelvar {
namespace {

using Look = PVL_PlayerPicture::PlayerPictureDetails;
using enum PVL_PlayerPicture::FrameTypes;

bool HasSlot(std::int64_t slot) {
    return slot >= 0 && slot < std::ssize(GameStatics::AllData().Frames);
}

/// A slot outside the list gives the basic frame.
void WearFrame(Look& look, int slot, std::string label = {}) {
    if (!HasSlot(slot)) slot = Basic;
    const FrameStats& frame = GameStatics::AllData().Frames.at(slot);
    look.FrameSprite = frame.Frame;
    look.MaskSprite = frame.Mask;
    look.BadgeSprite = frame.BadgeSprite;
    look.EnableFrameGradient = look.UseOriginalFrameColor = slot == Basic;
    if (!label.empty()) look.VIPCountColor = frame.TextColor;
    look.VIPCount = std::move(label);
}

int LeaderboardSlot(const std::string& userId) {
    const Ref<GameStatics> game = GameStatics::Instance();
    if (!game) return Basic;
    const auto entry = std::ranges::find(game->LeaderboardIds, userId);
    if (entry == game->LeaderboardIds.end()) return Basic;

    const auto place = entry - game->LeaderboardIds.begin();
    if (place == 0) return Leaderboard_First;
    if (place < 3) return Leaderboard_Tier1;
    if (place < 9) return Leaderboard_Tier2;
    return place < 18 ? Leaderboard_Tier3 : Leaderboard_Tier4;
}

/// The descriptor is another player's to write, so nothing in it is trusted.
void WearEarnedFrame(Look& look, bool isVIP) {
    const std::vector<std::string> fields = base::Split(look.AvatarUrl, '#');
    const int earned = LeaderboardSlot(look.UserId);
    if (fields.size() < 5 || !isVIP) return WearFrame(look, earned);

    const std::optional<int> prefersEarned = base::ParseInt(fields[4]);
    if (prefersEarned > 0 && earned != Basic) return WearFrame(look, earned);

    const int vipFrame = base::ParseInt(fields[3]).value_or(-1);
    if (prefersEarned && vipFrame >= 0 && HasSlot(std::int64_t{Count} + vipFrame)) {
        return WearFrame(look, Count + vipFrame, "VIP");
    }
    WearFrame(look, Basic);
    look.AvatarSprite = FeedbackManager::DefaultProfileAvatar();
}

bool IsSignedInPlayer(const std::string& userId) {
    return !userId.empty() && userId == PelvarPlayer::UserId();
}

}  // namespace

REGISTER_COMPONENT(PVL_PlayerPicture);

PVL_PlayerPicture::Details PVL_PlayerPicture::GetPictureDetails(const std::string& avatarUrl,
                                                                const std::string& userId, bool isVIP) {
    auto look = std::make_shared<Look>(Look{.UserId = userId, .AvatarUrl = avatarUrl});
    if (GameStatics::IsPrevUser(userId)) {
        WearFrame(*look, Admin, "ADMIN");
        look->AvatarSprite = FeedbackManager::DefaultAdminAvatar();
    } else if (avatarUrl.empty()) {
        WearFrame(*look, Basic);
        if (!userId.empty()) Log::Error("AvatarURL is null for: " + userId);
    } else if (avatarUrl == "bot") {
        WearFrame(*look, Count, "CPU");
    } else {
        WearEarnedFrame(*look, isVIP);
    }
    return look;
}

PVL_PlayerPicture::Details PVL_PlayerPicture::GetPictureDetails(const std::string& avatarUrl,
                                                                const std::string& userId, bool isVIP,
                                                                PictureCallback onSuccess) {
    Details look = GetPictureDetails(avatarUrl, userId, isVIP);
    look->AvatarSprite = FeedbackManager::DefaultProfileAvatar();
    if (IsSignedInPlayer(userId)) {
        Call(onSuccess, PelvarPlayer::LocalPlayerAvatar());
    } else {
        PelvarCloudMethods::GetUserAvatar(avatarUrl, userId, std::move(onSuccess));
    }
    return look;
}

PVL_PlayerPicture::Details PVL_PlayerPicture::GetDefault(Sprite avatar, int frameSlot) {
    auto look = std::make_shared<Look>();
    WearFrame(*look, frameSlot);
    look->AvatarSprite = avatar ? std::move(avatar) : FeedbackManager::DefaultProfileAvatar();
    look->BadgeSprite = {};
    look->EnableFrameGradient = look->UseOriginalFrameColor = true;
    return look;
}

void PVL_PlayerPicture::SetDefault(Sprite avatar, int frameSlot) {
    SetPlayerPicture(GetDefault(std::move(avatar), frameSlot));
}

void PVL_PlayerPicture::SetPlayerPicture(const std::string& avatarUrl, const std::string& userId, bool isVIP,
                                         PictureCallback onSuccess) {
    SetPlayerPicture(GetPictureDetails(avatarUrl, userId, isVIP), std::move(onSuccess));
}

void PVL_PlayerPicture::SetPlayerPicture(Details details, PictureCallback onSuccess) {
    if (!details) details = GetDefault();
    ShowFrame(*details);
    ActivePictureDetails = details;

    // Lists reuse their widgets, so a picture that comes late must still be the one that is wanted.
    const auto reply = [this, details](PictureCallback then) -> PictureCallback {
        return Guard([this, details, then = std::move(then)](const Sprite& picture) {
            if (ActivePictureDetails != details) return;
            ShowAvatar(picture);
            Call(then, picture);
        });
    };

    if (details->AvatarSprite) return reply(onSuccess)(Sprite(details->AvatarSprite));
    if (IsSignedInPlayer(details->UserId)) return reply(onSuccess)(PelvarPlayer::LocalPlayerAvatar());

    ShowAvatar(FeedbackManager::DefaultProfileAvatar());
    PelvarCloudMethods::GetUserAvatar(details->AvatarUrl, details->UserId, reply(onSuccess), reply({}));
}

void PVL_PlayerPicture::ShowFrame(const PlayerPictureDetails& details) {
    if (!_originalColor) _originalColor = Frame->GetColor();
    Frame->SetSprite(details.FrameSprite);
    Frame->SetColor(details.UseOriginalFrameColor ? *_originalColor : Color::White());
    FrameGradient->SetEnabled(details.EnableFrameGradient);
    Mask->SetSprite(details.MaskSprite);

    Badge->SetSprite(details.BadgeSprite);
    Badge->SetActive(static_cast<bool>(details.BadgeSprite));
    Text->SetText(details.VIPCount);
    Text->SetColor(details.VIPCountColor);
    Text->SetActive(!details.VIPCount.empty());
}

void PVL_PlayerPicture::ShowAvatar(const Sprite& picture) {
    Avatar->SetSprite(picture);
    ActivePictureDetails->AvatarSprite = picture;
}

}  // namespace Pelvar
