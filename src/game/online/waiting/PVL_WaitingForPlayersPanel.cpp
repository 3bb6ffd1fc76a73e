/*
 * Shows a wait in one of three forms and then turns it into a view of the players facing each
 * other. The public show methods all go through Open, which resets the shared widgets and starts
 * the caption loop that suits the form. Seat details are written to the search layout and the
 * facing layout together, so the second is ready when HideSearch slides the first away. The flag
 * _isClosing is true from Hide until the next Open, and keeps late taps and tween callbacks from
 * acting on a panel that is going away.
 */
#include "game/online/waiting/PVL_WaitingForPlayersPanel.h"

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/MatchInHand.h"
#include "game/online/hub/PhotonManager.h"
#include "game/online/invites/GameInvites.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"
#include "game/ui/motion/AnimationCurves.h"
#include "game/ui/motion/Slide.h"
#include "game/ui/text/Translation.h"
#include "hosted/rooms/RoomClient.h"

namespace Pelvar {
namespace {

// Update adds these once per frame, so the speed follows the frame rate: at 60 frames a second the
// radar turns once in 6 seconds and the stripes once in 120.
constexpr float RadarDegreesPerFrame = 1;
constexpr float StripeDegreesPerFrame = 0.05f;
// This is a place in the panel's arrays, not a hub seat: in a match of two the hub keeps the
// second player in entry 1.
constexpr int OpponentSeat = 2;

/// A caption over a number of seconds, which is ten units larger.
std::string TimeText(std::string_view captionKey, int captionSize, int seconds) {
    // Arabic has a form for two, and a plural of its own from three to ten.
    const char* unit = seconds == 1                    ? "Waiting-Second"
                       : seconds == 2                  ? "Waiting-Seconds-Two"
                       : seconds >= 3 && seconds <= 10 ? "Waiting-Seconds-Few"
                                                       : "Waiting-Seconds";
    return fmt::format("<size={}>{}</size><br><size={}><b>{}</b></size>", captionSize,
                       Translation::Get(captionKey), captionSize + 10, Translation::Format(unit, seconds));
}

// The nickname carries the player's details as JSON; one that cannot be parsed gives an empty
// description instead of an error.
PlayerBasicInfo Describe(const hosted::RoomPlayer& player) {
    return base::FromJson<PlayerBasicInfo>(player.NickName).value_or(PlayerBasicInfo{});
}

Tween FadeIn(CanvasGroup& group, float seconds) {
    return Tweens::Fade(group, 1, seconds).SetEase(AnimationCurves::ACCELERATE_EASE());
}

}  // namespace

REGISTER_COMPONENT(PVL_WaitingForPlayersPanel);

void PVL_WaitingForPlayersPanel::Awake() {
    CancelButton->OnClick.Add(*this, [this] { Cancel(); });
}

void PVL_WaitingForPlayersPanel::Show(const PVL_Tier& tier) {
    Open(tier, Kind::TwoSeats);
}

void PVL_WaitingForPlayersPanel::Show4PlayersFreeForAll(const PVL_Tier& tier) {
    Open(tier, Kind::FourSeats);
}

void PVL_WaitingForPlayersPanel::ShowInvite(const PVL_Tier& tier) {
    Open(tier, Kind::Invitation);
}

void PVL_WaitingForPlayersPanel::Open(const PVL_Tier& tier, Kind kind) {
    if (GetNode().ActiveSelf()) return;
    const bool searching = kind != Kind::Invitation;
    const bool fourSeats = kind == Kind::FourSeats;
    _isClosing = false;
    CancelButton->SetActive(searching);
    CancelButton->SetInteractable(true);
    TopTitle->SetActive(searching);
    _times->SetActive(searching);
    SettingUpRoomTitle->SetActive(!searching);
    PlayerVsPlayerHolder->SetActive(false);
    // Places 0 and 2 serve both sizes of table, so only 1, 3 and the extra holder are switched.
    for (Node* part : {PlayerHolders[1].Get(), PlayerHolders[3].Get(), FourPlayerHolder.Get()}) {
        part->SetActive(fourSeats);
    }
    ResetPlayerImages();

    const auto* look = GameStatics::AllData().Find<TierStats>(tier.TierStatId);
    _boardPreview->SetSprite(look ? look->BoardPreviewPrefab : Sprite());
    _vsBoardPreview->SetSprite(_boardPreview->GetSprite());
    PlayerProfilePicture->SetActive(!fourSeats);
    PlayerProfilePicture->SetPlayerPicture(PelvarPlayer::LocalMiniProfile().AvatarUrl, PelvarPlayer::UserId(),
                                           false);
    // The estimate is drawn at random from a fixed range and does not depend on how the search is
    // going.
    const int estimate = fourSeats ? Random::Range(20, 30) : Random::Range(19, 24);
    EstimatedTime->SetText(TimeText("Waiting-Estimated", 25, estimate));

    PVL_LevelThreePanel::Show();
    _backLock.Take(TypeName());
    StartStep(searching ? _TimeCounter() : _SettingUpRoom());
}

void PVL_WaitingForPlayersPanel::Cancel() {
    // BeginGame sets InGame before the panel starts to slide, so a tap that comes after it cannot
    // leave the room.
    if (_isClosing || MatchInHand::Instance()->InGame) return;
    PhotonManager::LeaveAndDisconnect();
    GameInvites::ResetVariables();
    MatchInHand::Instance()->ResetValues();
    PelvarPlayer::UpdatePlayerState(PlayerState::Online);
    PhotonManager::Instance()->CancelJoiningGame();
    Hide();
}

void PVL_WaitingForPlayersPanel::Hide() {
    // Set before anything else, so that a slide begun by HideSearch finds the flag when it
    // completes and does not reveal the facing layout again.
    _isClosing = true;
    _backLock.Release();
    PlayerVsPlayerHolder->SetActive(false);
    ResetPlayerImages();
    PVL_LevelThreePanel::Hide();
}

void PVL_WaitingForPlayersPanel::AddOnePlayer(int photonIndex, int index) {
    const auto& players = hosted::RoomClient::Instance().PlayerList();
    if (photonIndex < std::ssize(players)) ShowSeat(index, Describe(players[photonIndex]));
}

void PVL_WaitingForPlayersPanel::AddOneBot(int index) {
    ShowSeat(index, PhotonManager::Instance()->BufferedPlayers.at(index).BotInfo);
}

void PVL_WaitingForPlayersPanel::ShowSeat(int index, const PlayerBasicInfo& player) {
    SearchingForPlayer.at(index)->SetActive(false);
    // Both layouts are filled here, which is why ShowTeamVsTeamForTeams only has to fade its seats
    // in.
    for (const auto& picture : {Players[index], ConfirmedPlayers[index]}) {
        picture->SetPlayerPicture(player.AvatarUrl, player.UserId, player.IsVIP());
    }
    for (const auto& name : {PlayerNames[index], _confirmedNames[index]}) {
        name->SetUnshapedText(player.DisplayName);
    }
}

// Only the search layout is cleared. The facing pictures are reset by ResetPlayerImages, which
// also sets their groups to alpha 0, the state from which the reveal fades them in.
void PVL_WaitingForPlayersPanel::RemoveOnePlayer(int index) {
    SearchingForPlayer.at(index)->SetActive(true);
    Players[index]->SetDefault();
    PlayerNames[index]->SetText({});
}

void PVL_WaitingForPlayersPanel::ResetPlayerImages() {
    for (int seat = 0; seat < std::ssize(Players); ++seat) {
        RemoveOnePlayer(seat);
        ConfirmedPlayers[seat]->SetDefault();
        PlayersCavasGroup[seat]->SetAlpha(0);
    }
}

void PVL_WaitingForPlayersPanel::HideSearch() {
    if (!GetNode().ActiveSelf() || _isClosing) return;
    // An opponent who was waiting already is found before the panel has slid in.
    Tweens::Complete(*Holder);
    Slide::Out(*Holder).OnComplete(*this, [this] {
        // Checked again because the panel may have been hidden while the slide was running.
        if (_isClosing) return;
        Holder->SetActive(false);
        PhotonManager::Instance()->HasTwoSeats() ? ShowTeamVsTeam() : ShowTeamVsTeamForTeams();
    });
}

void PVL_WaitingForPlayersPanel::ShowTeamVsTeam() {
    RevealFacingLayout();
    SetPlayers();
    FadeIn(*PlayersCavasGroup[0], 0.3f);
    FadeIn(*PlayersCavasGroup[OpponentSeat], 0.3f).SetDelay(0.2f);
}

void PVL_WaitingForPlayersPanel::ShowTeamVsTeamForTeams() {
    RevealFacingLayout();
    for (int seat = 0; seat < std::ssize(Players); ++seat) {
        // A free seat is left at alpha 0, so it stays unseen.
        if (!PhotonManager::Instance()->BufferedPlayers[seat].IsFree())
            FadeIn(*PlayersCavasGroup[seat], 0.3f);
    }
}

void PVL_WaitingForPlayersPanel::RevealFacingLayout() {
    PlayerVsPlayerHolder->SetActive(true);
    PVL_UiAudioManager::PlaySound({"ui-found"});
    // The sign starts unseen at double size, and after one second it shrinks and fades in
    // together, settling at 1.15 seconds.
    VS->SetAlpha(0);
    VS->GetNode().SetLocalScale(2);
    Tweens::Scale(VS->GetNode(), 1, 0.15f).SetDelay(1).SetEase(AnimationCurves::ACCELERATE_EASE());
    FadeIn(*VS, 0.15f).SetDelay(1);
    AnimateGlowStripes();
}

void PVL_WaitingForPlayersPanel::SetPlayers() {
    // A player who has inherited the room gets a bot inside it.
    if (const auto& second = PhotonManager::Instance()->BufferedPlayers[1]; second.IsBot()) {
        ShowSeat(OpponentSeat, second.BotInfo);
    }
    // Each device shows its own player at the bottom, facing the other, as the board will.
    const hosted::RoomClient& rooms = hosted::RoomClient::Instance();
    if (const hosted::Room* room = rooms.CurrentRoom()) {
        for (const hosted::RoomPlayer& player : room->Players) {
            // The places are relative to the device: with actors 1 and 2 in the room, actor 2's
            // device shows 2 at place 0 and 1 at place 2, and actor 1's device shows the reverse.
            ShowSeat(player.ActorNumber == rooms.LocalActor() ? 0 : OpponentSeat, Describe(player));
        }
    }
    const auto& bot = MatchInHand::Instance()->BotInfo;
    // Written last, so this bot replaces whatever the steps above put in the opponent's place.
    if (PhotonManager::Instance()->OnlineAi && bot) ShowSeat(OpponentSeat, *bot);
}

void PVL_WaitingForPlayersPanel::AnimateGlowStripes() {
    GlowStripes->SetLocalScale(0);
    Tweens::Scale(*GlowStripes, 1, 1.5f).SetDelay(0.15f).SetEase(AnimationCurves::STANDARD_EASE_IN());
}

void PVL_WaitingForPlayersPanel::Update() {
    SearchRadar->SetLocalRotation(SearchRadar->LocalRotation() - RadarDegreesPerFrame);
    GlowStripes->SetLocalRotation(GlowStripes->LocalRotation() + StripeDegreesPerFrame);
}

Step PVL_WaitingForPlayersPanel::_TimeCounter() {
    for (int elapsed = 0;; ++elapsed) {
        ElpasedTime->SetText(TimeText("Waiting-Elapsed", 20, elapsed));
        co_await Seconds(1);
    }
}

Step PVL_WaitingForPlayersPanel::_SettingUpRoom() {
    for (std::size_t beat = 0;; ++beat) {
        // Beats 0, 1 and 2 give one, two and three dots, and beat 3 starts again with one. The
        // same dots stand on both sides of the text.
        const std::string dots(beat % 3 + 1, '.');
        SettingUpRoomTitle->SetText(dots + Translation::Get("Waiting-Setting-Up") + dots);
        co_await Seconds(0.5);
    }
}

}  // namespace Pelvar
