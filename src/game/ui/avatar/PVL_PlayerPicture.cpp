/*
 * Works out how a player's picture should look and puts it on the widget in two stages.
 * GetPictureDetails chooses frame, mask, badge and label without waiting for a picture and returns
 * them in a shared record. SetPlayerPicture shows that frame at once, then takes the picture from
 * the record, from the signed-in player or from a fetch. ActivePictureDetails ties a reply to the
 * widget: a reply made for another record is dropped.
 */
#include "game/ui/avatar/PVL_PlayerPicture.h"

#include "engine/core/Log.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/LocalPlayer.h"
#include "game/ui/InterfaceServices.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "records/AvatarDescriptor.h"

namespace Pelvar {
namespace {

using Look = PVL_PlayerPicture::PlayerPictureDetails;
using enum PVL_PlayerPicture::FrameTypes;

int FrameCount() {
    return static_cast<int>(GameStatics::AllData().Frames.size());
}

/// A slot outside the list gives the basic frame.
void WearFrame(Look& look, int slot, std::string label = {}) {
    // With 10 frames the slots run from 0 to 9, so slot 10 becomes Basic. The list must hold that
    // basic slot.
    if (slot < 0 || slot >= FrameCount()) slot = Basic;
    const FrameStats& frame = GameStatics::AllData().Frames.at(slot);
    look.FrameSprite = frame.Frame;
    look.MaskSprite = frame.Mask;
    look.BadgeSprite = frame.BadgeSprite;
    // Other frames are drawn in white, which leaves the sprite's own colours as they are.
    look.EnableFrameGradient = look.UseOriginalFrameColor = slot == Basic;
    if (!label.empty()) look.VIPCountColor = frame.TextColor;
    look.VIPCount = std::move(label);
}

/// Counted from 0; -1 for a player who is not on the board.
int LeaderboardPlace(const std::string& userId) {
    // Before the catalogue exists, nobody counts as being on the board.
    if (!GameStatics::Instance()) return -1;
    const std::vector<std::string>& ids = GameStatics::Instance()->LeaderboardIds;
    const auto entry = std::ranges::find(ids, userId);
    return entry == ids.end() ? -1 : static_cast<int>(entry - ids.begin());
}

// A VIP's descriptor may choose the frame. Without such a choice, and for players who are not
// VIPs, the place on the leaderboard decides.
void WearEarnedFrame(Look& look, bool isVIP) {
    const int place = LeaderboardPlace(look.UserId);
    const std::optional<int> chosen =
        isVIP ? AvatarDescriptor(look.AvatarUrl).VipFrame(place >= 0, FrameCount()) : std::nullopt;
    if (!chosen) return WearFrame(look, AvatarDescriptor::LeaderboardFrame(place));
    if (*chosen != Basic) return WearFrame(look, *chosen, "VIP");

    // The descriptor names a frame that does not exist, so its picture is not trusted either.
    WearFrame(look, Basic);
    look.AvatarSprite = FeedbackManager::DefaultProfileAvatar();
}

bool IsSignedInPlayer(const std::string& userId) {
    // The local id can be empty as well, and two empty ids must not count as the same player.
    return !userId.empty() && userId == LocalPlayer::Get().UserId();
}

}  // namespace

REGISTER_COMPONENT(PVL_PlayerPicture);

PVL_PlayerPicture::Details PVL_PlayerPicture::GetPictureDetails(const std::string& avatarUrl,
                                                                const std::string& userId, bool isVIP) {
    auto look = std::make_shared<Look>(Look{.UserId = userId, .AvatarUrl = avatarUrl});
    // Tested before the address, so an empty address here neither changes the look nor logs an
    // error.
    if (GameStatics::IsPrevUser(userId)) {
        WearFrame(*look, Admin, "ADMIN");
        look->AvatarSprite = FeedbackManager::DefaultAdminAvatar();
    } else if (avatarUrl.empty()) {
        WearFrame(*look, Basic);
        // A record without a user id may lack an address; that is not logged.
        if (!userId.empty()) Log::Error("AvatarURL is null for: " + userId);
    } else if (avatarUrl == AvatarDescriptor::Bot) {
        // The picture stays empty here, so SetPlayerPicture goes on to look for one by the
        // address.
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
    // With this field filled, SetPlayerPicture would show the record as it is and fetch nothing;
    // the caller has to use what `onSuccess` brings.
    look->AvatarSprite = FeedbackManager::DefaultProfileAvatar();
    if (IsSignedInPlayer(userId)) {
        // The callback runs here before the record is returned.
        Call(onSuccess, LocalPlayer::Get().Avatar());
    } else {
        InterfaceServices::Get().FetchAvatar(avatarUrl, userId, std::move(onSuccess), {});
    }
    return look;
}

PVL_PlayerPicture::Details PVL_PlayerPicture::GetDefault(Sprite avatar, int frameSlot) {
    auto look = std::make_shared<Look>();
    WearFrame(*look, frameSlot);
    look->AvatarSprite = avatar ? std::move(avatar) : FeedbackManager::DefaultProfileAvatar();
    // The slot still decides the frame and mask, but the badge goes and the layout's colour is
    // used whatever the slot.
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
    // Must be set before a reply is run: replies compare against it, and ShowAvatar writes into
    // it. Two of the paths below run their reply at once.
    ActivePictureDetails = details;

    // Lists reuse their widgets, so a picture that comes late must still be the one that is wanted.
    const auto reply = [this, details](PictureCallback then) -> PictureCallback {
        return Guard([this, details, then = std::move(then)](const Sprite& picture) {
            // Compares the records themselves, not their contents, so a second record for the same
            // player also makes the earlier reply stale.
            if (ActivePictureDetails != details) return;
            ShowAvatar(picture);
            Call(then, picture);
        });
    };

    // A record that already has its picture needs no fetch. The copy keeps the argument apart from
    // the field that ShowAvatar assigns.
    if (details->AvatarSprite) return reply(onSuccess)(Sprite(details->AvatarSprite));
    if (IsSignedInPlayer(details->UserId)) return reply(onSuccess)(LocalPlayer::Get().Avatar());

    ShowAvatar(FeedbackManager::DefaultProfileAvatar());
    // The second reply carries no callback: a picture that comes through it is shown, but the
    // caller is not told.
    InterfaceServices::Get().FetchAvatar(details->AvatarUrl, details->UserId, reply(onSuccess), reply({}));
}

void PVL_PlayerPicture::ShowFrame(const PlayerPictureDetails& details) {
    // Read once, before the first SetColor. Later the frame may be white, and the layout's colour
    // would be lost.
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
    // Stored in the shared record, so a widget that is given this record later can show the
    // picture directly.
    ActivePictureDetails->AvatarSprite = picture;
}

}  // namespace Pelvar
