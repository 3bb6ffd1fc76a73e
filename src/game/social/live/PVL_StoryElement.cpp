/*
 * Shows one friend's album as a story and opens it in the album viewer. Set stores the friend,
 * puts default thumbnails in place and asks for each picture; the answers fill Thumbnails by
 * index, and the first also goes onto the row. View sends a player without VIP to the VIP popup,
 * and for others passes on Thumbnails whether or not the pictures have arrived.
 */
#include "game/social/live/PVL_StoryElement.h"

#include "game/account/PelvarPlayer.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/social/albums/PVL_AlbumViewer.h"
#include "game/store/vip/PVL_VIPPopup.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"

namespace Pelvar {
namespace {

constexpr Color Seen{0.3f, 0.3f, 0.3f, 1};

}  // namespace

REGISTER_COMPONENT(PVL_StoryElement);

void PVL_StoryElement::Set(const std::string& userId, const std::string& avatarUrl,
                           const std::string& displayName, bool isVIP, std::vector<AlbumDetails> album) {
    PictureDetails = PVL_PlayerPicture::GetPictureDetails(avatarUrl, userId, isVIP);
    UserId = userId;
    DisplayName = displayName;
    Album = std::move(album);

    Name->SetUnshapedText(DisplayName);
    Thumbnail->SetSprite(FeedbackManager::DefaultThumbnail());
    Tint(true);
    // Sized before the first request goes out, so that an answer always has its place to write to.
    Thumbnails.assign(Album.size(), FeedbackManager::DefaultThumbnail());
    // Each answer carries the number of the Set that asked for it. After a second Set the count is
    // 2, so an answer carrying 1 is dropped; its index might not even exist in the new album.
    const int shown = ++_shown;
    for (std::size_t i = 0; i < Album.size(); ++i) {
        PelvarCloudMethods::GetUserAlbumImage(Album[i].Id, UserId,
                                              Guard([this, shown, i](const Sprite& picture) {
                                                  if (shown != _shown) return;
                                                  Thumbnails[i] = picture;
                                                  if (i != 0) return;
                                                  Thumbnail->SetSprite(picture);
                                                  Tint(false);
                                              }));
    }
}

void PVL_StoryElement::OnEnable() {
    // This goes by the local player's VIP, not the friend's: the badge marks a story that View
    // will not open yet.
    VIPBadge->SetActive(!PelvarPlayer::LocalStats().IsVIP());
    StoryButton->OnClick.Replace(*this, [this] { View(); });
}

void PVL_StoryElement::View() {
    if (!PelvarPlayer::LocalStats().IsVIP()) return PVL_LevelThreeParent::Instance()->VIPPopup->Show();
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MinorActionButton);
    PVL_LevelThreeParent::Instance()->AlbumViewer->ShowSingle(UserId, DisplayName, PictureDetails, Thumbnails,
                                                              Album, 0);
    // Marks the story as seen: the new mark goes, the picture darkens and the element moves behind
    // its siblings.
    New->SetActive(false);
    Tint(true);
    GetNode().SetAsLastSibling();
}

void PVL_StoryElement::Tint(bool seen) {
    Thumbnail->SetColor(seen ? Seen : Color::White());
}

}  // namespace Pelvar
