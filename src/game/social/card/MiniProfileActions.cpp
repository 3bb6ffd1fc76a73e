// What the card's buttons do.

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "game/account/PelvarLocalDataBase.h"
#include "game/account/PelvarPlayer.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/foundation/MatchInHand.h"
#include "game/match/driver/GameManager.h"
#include "game/match/seats/PVL_PlayerInfoUI.h"
#include "game/services/manager/Deployment.h"
#include "game/social/card/CardText.h"
#include "game/social/card/FriendStatusSprites.h"
#include "game/social/card/FullProfilePicture.h"
#include "game/social/card/OtherPlayerProfile.h"
#include "game/social/card/PVL_MiniProfile.h"
#include "game/social/friends/FriendListManager.h"
#include "game/store/shop/StoreItemDetail.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"
#include "protocol/Form.h"

namespace Pelvar {
namespace {

constexpr Color LikedColour{1, 0, 0.15f, 1};

void Failed(const std::string& why = {}) {
    GenericPopUp::HideLoading();
    why == PelvarCloudMethods::TooManyTries ? FeedbackManager::ShowTooManyTries()
                                            : FeedbackManager::ShowGeneralError();
}

}  // namespace

void PVL_MiniProfile::Like(Label& count, Image& icon) {
    // Two bars against liking twice: IsLiked for a profile already liked, and _liking for a second
    // tap while the first request is still under way.
    if (_profile->IsLiked || _liking) return;
    _liking = true;
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MinorActionButton);
    GenericPopUp::ShowLoading(0.85f);
    const Profile liked = _profile;
    // The label and the icon are captured by reference until the answer arrives, so both have to
    // outlive the request.
    PelvarCloudMethods::LikeProfile(liked->UserId, Guard([this, liked, &count, &icon] {
                                        GenericPopUp::HideLoading();
                                        // The like has been counted whoever is on the card by now,
                                        // so the record is changed and stored before the check;
                                        // only the widgets and the _liking flag depend on it. A
                                        // count of 41 is stored and shown as 42.
                                        liked->IsLiked = true;
                                        liked->LikeCount += 1;
                                        PelvarLocalDataBase::SetPlayerMiniProfile(*liked);
                                        if (liked != _profile) return;
                                        _liking = false;
                                        icon.SetColor(LikedColour);
                                        count.SetText(CardText::Count(liked->LikeCount));
                                    }),
                                    Guard([this, liked](const std::string& why) {
                                        // A late failure for an earlier player must not lift the
                                        // bar on a like under way for the present one.
                                        if (liked == _profile) _liking = false;
                                        Failed(why);
                                    }));
}

void PVL_MiniProfile::ViewFullPicture() {
    // The colour round the picture is read from _avatar, so nothing opens until _playerAvaterSet
    // is true.
    if (!_playerAvaterSet) return;
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
    FullProfilePicture->Show(_profile->AvatarUrl, _profile->UserId, FullProfilePicture::EdgeColour(_avatar));
}

void PVL_MiniProfile::OpenClosePlayer(const UserInfo& info, Node& parent) {
    GenericPopUp::ShowLoading(0.85f);
    // Remembers which showing of the card asked. If the number differs when the profile arrives,
    // the answer belongs to an earlier showing and opens nothing. The parent node is captured by
    // reference and has to last until then.
    const int show = _showCount;
    PelvarCloudMethods::GetPlayerMiniProfile(
        info.UserId, Guard([this, show, &parent](Profile other) {
            GenericPopUp::HideLoading();
            // A call can succeed and still bring no player: a null profile, an empty id and the
            // Unknown id all end as an error here.
            if (!other || other->UserId.empty() || other->UserId == PlayerMiniProfile::Unknown) {
                Log::Error(
                    "[miniProfile]::error loading : Error occured while creating a new thread, error=empty "
                    "profile");
                return FeedbackManager::ShowGeneralError();
            }
            if (show != _showCount || !IsShowing()) return;
            // The other player's card borrows this card's full picture view. The callback handed
            // along puts this card's own avatar back into it, or the default one if there is none.
            OtherPlayerProfile->Show(std::move(other), *FullProfilePicture, parent, Guard([this] {
                                         FullProfilePicture->SetPicture(
                                             _avatar ? _avatar : FeedbackManager::DefaultProfileAvatar());
                                     }));
        }),
        Guard([](const std::string& error) {
            Log::Error("[miniProfile]::error loading : Error occured while creating a new thread, error=" +
                       error);
            Failed();
        }),
        true);
}

void PVL_MiniProfile::PreviewInUse(Stats::Type type) {
    StoreItemDetail::PreviewInUse(type, _profile->StrikerId, _profile->PucksId);
}

void PVL_MiniProfile::OpenSocialLink(bool instagram) {
    const Deployment& pages = Deployment::Instance();
    const std::string& id = instagram ? _profile->InstagramID : _profile->SnapchatID;
    const std::string& address = instagram ? pages.InstagramProfileAddress : pages.SnapchatAddFriendAddress;
    // Without an id or a configured address there is nothing to open, and the tap does nothing.
    if (id.empty() || address.empty()) return;
    // The id is the player's own text: encoded, it stays one part of the address.
    engine::Device::OpenUrl(address + protocol::PercentEncode(id) + "/");
}

void PVL_MiniProfile::ReportAndBlock() {
    if (PelvarPlayer::LocalPlayer().IsBlocked(_profile->UserId)) return;
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MinorActionButton);
    GenericPopUp::ShowLoading(0.85f);
    // The reason is the chosen toggle's place among its siblings.
    int reason = -1;
    // With no toggle chosen the reason stays -1. Since the place among the siblings is what gets
    // sent, reordering the toggles in the scene changes the reported reason.
    if (const Toggle* chosen = ReasonsGroup->Selected()) reason = chosen->GetNode().SiblingIndex();
    const Profile reported = _profile;
    FriendListManager::ReportAndBlock(reported->UserId, reported->DisplayName, reason,
                                      Guard([this, reported] {
                                          GenericPopUp::HideLoading();
                                          // The report has gone through in either case. The step
                                          // back, the notices and the muting belong to the card of
                                          // the reported player, and with another one shown they
                                          // would act on the wrong card.
                                          if (reported != _profile) return;
                                          BackManager::Instance().Back();
                                          BlockHolder->SetActive(true);
                                          LocalBlockHolder->SetActive(true);
                                          OtherBlockHolder->SetActive(false);
                                          MuteSeatOf(reported->UserId);
                                      }),
                                      Guard([](FriendListManager::ErrorCode) { Failed(); }));
}

void PVL_MiniProfile::MuteSeatOf(const std::string& userId) const {
    if (!_inMatch) return;
    const Ref<GameManager> match = GameManager::Instance();
    if (!match || match->HasGameEnded()) return;
    const std::optional<int> seat = match->SeatOfVoice(userId);
    // The seat is checked before it serves as an index, because the cast to an unsigned type would
    // turn a negative seat into a huge one.
    if (seat && match->IsSeat(*seat)) match->PlayerInfoUi[static_cast<std::size_t>(*seat)]->SetIsMuted(true);
}

void PVL_MiniProfile::ShowFriendship(FriendStatus status) {
    // Assigning a whole new status also drops a request id left from before.
    _profile->FriendshipStatus = {status};
    // Stored here because Refresh only draws the status and binds the click; it does not keep the
    // profile on the device.
    PelvarLocalDataBase::SetPlayerMiniProfile(*_profile);
    (_inMatch ? InGameFriendAction : FriendAction)->Refresh(_profile);
}

void PVL_MiniProfile::Unblock() {
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MinorActionButton);
    GenericPopUp::ShowLoading(0.85f);
    const Profile unblocked = _profile;
    FriendListManager::UnBlockPlayer(unblocked->UserId, Guard([this, unblocked] {
                                         GenericPopUp::HideLoading();
                                         // The report button stays away until the card is shown again.
                                         if (unblocked != _profile) return;
                                         BlockHolder->SetActive(false);
                                         // Unblocking does not restore an earlier friendship: the
                                         // button starts again from Default and offers to send a
                                         // new request.
                                         ShowFriendship(FriendStatus::Default);
                                     }),
                                     Guard([](FriendListManager::ErrorCode) { Failed(); }));
}

void PVL_MiniProfile::ShowMute() {
    const Ref<GameManager> match = GameManager::Instance();
    const bool voiced = MatchInHand::IsVoiceMatch();
    const bool visible = match && !match->HasGameEnded() && voiced;
    InGameMutePlayerRow->SetActive(visible);
    if (!visible) return;
    const std::optional<int> seat = match->SeatOfVoice(_profile->UserId);
    if (!seat || !match->IsSeat(*seat)) return;
    const int index = *seat;
    // The title names what the next change will do, not the present state: a muted seat reads
    // UnMute-Player.
    const auto title = [this](bool muted) {
        InGameMutePlayerTitle->SetText(Translation::Get(muted ? "UnMute-Player" : "Mute-Player"));
    };
    // The handler from an earlier call holds the seat of the player shown then. Left in place, it
    // would mute that seat along with the new one.
    InGameMutePlayer->OnValueChanged.Remove(*this);
    const bool muted = match->PlayerInfoUi[static_cast<std::size_t>(index)]->IsMuted();
    // Set without notifying, since this only mirrors the seat's present state and is not a choice
    // by the player.
    InGameMutePlayer->SetIsOnWithoutNotify(muted);
    title(muted);
    InGameMutePlayer->OnValueChanged.Add(*this, [index, title](bool on) {
        // The handler keeps the seat number but not the match, and looks the match up at each
        // change. If it is gone by then, only the title changes.
        if (const Ref<GameManager> running = GameManager::Instance()) {
            running->PlayerInfoUi[static_cast<std::size_t>(index)]->SetIsMuted(on);
        }
        title(on);
    });
}

}  // namespace Pelvar
