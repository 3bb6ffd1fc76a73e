/*
 * Makes a picture of a VIP room's invitation card. TakeScreenShot fills the card, shows it and
 * starts Capture, which waits for the end of the frame, copies the screen, hides the card and
 * writes the square as a PNG. The callback gets the file's path, or an empty path on failure, so
 * the caller can go on either way.
 */
#include "game/modes/vip/PVL_CaptureForShare.h"

#include "base/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Renderer.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/GameStatics.h"
#include "game/services/storage/StorageCache.h"
#include "records/FindBy.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_CaptureForShare);

namespace {

// Indexed by the room's GameType: 0 is two players, 1 teams, 2 free for all. A new type needs its
// key at the matching place.
constexpr const char* GameTypeKeys[] = {"VIP-Row-Two-Players", "VIP-Row-Teams", "VIP-Row-Free-For-All"};

}  // namespace

void PVL_CaptureForShare::Awake() {
    Card->SetActive(false);
}

void PVL_CaptureForShare::TakeScreenShot(const VipRoom::Listing& room, PathOnComplete pathOnComplete) {
    Fill(room);
    Card->SetActive(true);
    StartStep(Capture(std::move(pathOnComplete)));
}

void PVL_CaptureForShare::Fill(const VipRoom::Listing& room) {
    const auto& me = PelvarPlayer::LocalMiniProfile();
    PlayerPicture->SetPlayerPicture(me.AvatarUrl, PelvarPlayer::UserId(), PelvarPlayer::LocalStats().IsVIP());
    PlayerName->SetUnshapedText(me.DisplayName);
    RoomId->SetText(VipRoom::ShownId(room.Name));
    if (room.GameType >= 0 && room.GameType < std::ssize(GameTypeKeys))
        GameType->SetKey(GameTypeKeys[room.GameType]);
    // The code stays out of the picture, which travels further than the text.
    const PVL_Tier* table = FindBy(GameStatics::Data().VIPTiers, &PVL_Tier::Id, room.TierId);
    // A public room whose table is not found shows neither the stakes nor the private mark.
    const bool paid = !room.IsPrivate() && table != nullptr;
    Stakes->SetActive(paid);
    Private->SetActive(room.IsPrivate());
    if (paid) {
        Stake->SetText(Extensions::ToKFormat(table->Price));
        Prize->SetText(Extensions::ToKFormat(table->Reward));
    }
}

Step PVL_CaptureForShare::Capture(PathOnComplete pathOnComplete) {
    // The card was only just switched on, so the screen is copied after this frame is drawn and
    // before the card is hidden.
    co_await EndOfFrame();
    const base::Picture screen =
        Renderer::Screenshot(static_cast<int>(Screen::Width), static_cast<int>(Screen::Height));
    Card->SetActive(false);
    const std::string png = screen.Cropped(0, 0, Side, Side).EncodePng();
    const auto file = StorageCache::FileOf(ShareImage, true);
    const bool written = !png.empty() && file && base::WriteFileAtomically(*file, png);
    if (!written) Log::Error("The invitation card could not be written");
    if (pathOnComplete) pathOnComplete(written ? *file : std::filesystem::path());
}

}  // namespace Pelvar
