/*
 * Fills one seat's panel from PlayerInfo and keeps its display in step with the match. Init clears
 * the old state, then branches on who sits there: a bot, a player on this device or someone
 * elsewhere. The branch settles the picture and what a tap opens, and the striker's look goes to
 * StrikeController last. PlayerInfo, PlayerIndex and PlayerTurn must be set before Init runs.
 * During play other code calls the score, emphasis and voice methods, while GetSyncData and
 * RestoreScoredPucks carry the scored pucks as indices.
 */
#include "game/match/seats/PVL_PlayerInfoUI.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>

#include "base/Utf8.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/MatchInHand.h"
#include "game/match/board/StrikerSlider.h"
#include "game/match/discs/StrikeController.h"
#include "game/match/discs/TargetPuck.h"
#include "game/match/driver/GameManager.h"
#include "game/match/driver/MatchEvents.h"
#include "game/match/driver/MatchRoom.h"
#include "game/match/driver/MatchSeats.h"
#include "game/match/tutorial/TutorialManager.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/motion/AnimationCurves.h"
#include "game/ui/text/Translation.h"
#include "hosted/Backend.h"
#include "hosted/rooms/RoomClient.h"

namespace Pelvar {
namespace {

constexpr float DimmedAlpha = 0.7f;
constexpr float DimmedScale = 0.95f;

bool IsVipMatch() {
    return MatchInHand::Instance()->GameMode == MatchInHand::OnlineGameMode::VIP;
}

/// The same for a name on every device and in every match.
std::string MadeUpId(const std::string& name) {
    // The seed is the name's length in UTF-16 units, and the standard fixes this generator's
    // output, so devices agree without exchanging anything. Each part lies between 0 and 998.
    std::mt19937 generator(base::Utf16Length(name));
    const std::array parts{generator() % 999, generator() % 999, generator() % 999};
    return fmt::format("{}-{}-{}", parts[0], parts[1], parts[2]);
}

/// For play without a connection, and for the guest of a game on this device. The first player keeps the face
/// that the tutorial gave him.
Sprite BuiltInAvatar(bool firstPlayer) {
    const auto& avatars = GameStatics::AllData().Characters;
    const int kept = TutorialManager::LongTutorialPlayerAvatar;
    // A negative index means that the tutorial kept no face, and then the draw is random, as it is
    // for the guest. The bounds-checked at() throws if the kept index lies outside the catalogue.
    return avatars.at(firstPlayer && kept >= 0 ? kept : Random::Range(0, static_cast<int>(avatars.size())))
        .Sprite;
}

}  // namespace

REGISTER_COMPONENT(PVL_PlayerInfoUI);

void PVL_PlayerInfoUI::Configure(const Attributes& attributes) {
    NemesisColor = attributes.GetColor("nemesisColor");
}

bool PVL_PlayerInfoUI::IsMine() const {
    return MatchSeats::Current().IsOwnPanel(*this);
}

void PVL_PlayerInfoUI::Init() {
    const MatchRoom& room = MatchRoom::Current();
    // A bot's items must be chosen before DressStriker reads the striker's id further down.
    if (PlayerInfo.IsAI) PlayerInfo.Init();
    ResetDisplay();
    MineButtonIcon->SetActive(IsMine() || room.IsLocalGame());
    ShowTeam();
    ShowVoiceMeter();
    DimForStart();

    // A repeated Init in a match that looks online leaves name, picture and tap handler as they
    // are. In other matches they are built again, so the old handlers are cleared first; otherwise
    // one tap would run several.
    if (!AlreadyInit || !room.LooksOnline()) {
        profileButton->OnClick.Clear();
        profileButton->SetEnabled(false);
        ShowName();
        if (PlayerInfo.IsAI) {
            ShowBot();
        } else if (IsMine() || room.IsLocalGame()) {
            ShowLocalPlayer();
        } else {
            ShowOtherPlayer();
        }
    }
    // The striker's look is handed over on the first Init only.
    if (!AlreadyInit) DressStriker();
    AlreadyInit = true;
    SetActive(true);
}

void PVL_PlayerInfoUI::ResetDisplay() const {
    Timer->SetActive(true);
    // The ring stays active and is hidden by its alpha alone, so that its fill amount can still be
    // used.
    Timer->SetAlpha(0);
    PlayerPuckDisplaySprite->SetAlpha(0);
    PlayerRedPuckDisplay->SetAlpha(0);
    TurnIndicator->SetAlpha(0);
    PlayerTextDeductedScore->SetAlpha(0);
}

void PVL_PlayerInfoUI::ShowTeam() {
    const bool teams = MatchRoom::Current().Type() == GamePlayType::Teams;
    // Partners sit two places apart. With four seats, seat 3 gets (3 + 2) % 4 = 1, and seat 1 gets
    // 3.
    if (teams) TeamMateIndex = (PlayerIndex + 2) % GameManager::MaxSeats;
    TeamFlag->SetActive(teams);
}

void PVL_PlayerInfoUI::ShowVoiceMeter() const {
    const bool hasVoice = !IsMine() && !PlayerInfo.IsAI && MatchInHand::IsVoiceMatch();
    _voiceMeter->SetActive(hasVoice);
    // Voice levels are reported by user, so the match must know which seat a user id belongs to.
    if (hasVoice) GameManager::Instance()->SetSeatOfVoice(PlayerInfo.UserId, PlayerIndex);
}

void PVL_PlayerInfoUI::DimForStart() const {
    // Seat 0 opens the match, so its indicator lights up. The other seats have their sliders half
    // faded, or hidden entirely when one device is shared and the board turns.
    if (PlayerIndex == 0) {
        Tweens::Fade(*TurnIndicator, 0.5f, 0.3f);
        return;
    }
    const bool turnedAway = MatchRoom::Current().IsLocalGame() && GameManager::RotateBoardEnabled();
    Slider->Fade(turnedAway ? 0 : 0.5f, 0.3f);
}

std::string PVL_PlayerInfoUI::ShortName() const {
    return base::Split(base::Trim(PlayerInfo.Name), ' ').front();
}

void PVL_PlayerInfoUI::ShowName() const {
    if (GameStatics::IsPrevUser(PlayerInfo.UserId)) {
        PlayerName->SetKey("Admin-Badge");
    } else {
        PlayerName->SetUnshapedText(ShortName());
    }
    for (const char* key : {"You", "Player 2"}) {
        // This runs last, so a name equal to one of these translated texts is shown by its key
        // instead of as plain text.
        if (PlayerInfo.Name == Translation::GetRaw(key)) PlayerName->SetKey(key);
    }
}

void PVL_PlayerInfoUI::ShowBot() {
    // Only here does a bot get a profile picture and a card to open. In a VIP match, or one that
    // doesn't look online, it gets the plain CPU picture and the button stays disabled.
    if (MatchRoom::Current().LooksOnline() && !IsVipMatch()) {
        const PlayerBasicInfo& bot = PlayerInfo.BotInfo;
        PlayerProfilePicture->SetPlayerPicture(bot.AvatarUrl, bot.UserId, bot.IsVIP());
        OpenCardOnTap();
    } else {
        PlayerProfilePicture->SetDefault(FeedbackManager::DefaultCPUAvatar());
    }
    id = MadeUpId(PlayerInfo.Name);
}

void PVL_PlayerInfoUI::ShowLocalPlayer() {
    // This replaces what ShowName has just written, so the player's own seat reads as "You" or
    // "Player 1".
    if (IsMine()) PlayerName->SetKey(MatchRoom::Current().IsLocalGame() ? "Player 1" : "You");
    // The second player on this device is a guest: the signed-in player's picture and frame are not his.
    if (MatchInHand::Instance()->IsOffline || !IsMine()) {
        PlayerProfilePicture->SetDefault(BuiltInAvatar(IsMine()));
    } else {
        const auto match = GameManager::Instance();
        const PelvarPlayerInfo& me = match->PlayerInfoUi[match->MyIndex()]->PlayerInfo;
        PlayerProfilePicture->SetPlayerPicture(me.AvatarUrl, me.UserId, me.IsVIP);
    }
    profileButton->SetEnabled(true);
    // Init has emptied OnClick and disabled the button just before, so this is its one handler.
    profileButton->OnClick.Add(*this, [this] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        ShowSendingOptions();
    });
}

void PVL_PlayerInfoUI::ShowOtherPlayer() {
    PlayerProfilePicture->SetPlayerPicture(PlayerInfo.AvatarUrl, PlayerInfo.UserId, PlayerInfo.IsVIP);
    id = PlayerInfo.UserId;
    OpenCardOnTap();
}

void PVL_PlayerInfoUI::OpenCardOnTap() {
    profileButton->SetEnabled(true);
    profileButton->OnClick.Add(*this, [this] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        ShowMiniProfile();
    });
}

void PVL_PlayerInfoUI::ShowMiniProfile() const {
    // A bot has an identity of its own, which the server answers for like any player's.
    const std::string& userId = PlayerInfo.IsAI ? PlayerInfo.BotInfo.UserId : PlayerInfo.UserId;
    // A seat without a user id has no card to ask for, and the tap then only makes its sound.
    if (!userId.empty()) MatchEvents::Get().CardAsked(userId, true);
}

void PVL_PlayerInfoUI::DressStriker() const {
    const auto striker = StrikeController::Instance();
    // A bot's striker is drawn at random by each device that runs Init, so the devices may differ.
    // The master's choice alone is sent out; a human's id is already known and is set directly.
    if (!PlayerInfo.IsAI) {
        striker->SetStrikers(PlayerTurn, PlayerInfo.SelectedStrikerId);
    } else if (hosted::RoomClient::Instance().IsMasterClient()) {
        striker->SendBotStriker(PlayerTurn, PlayerInfo.SelectedStrikerId);
    }
}

void PVL_PlayerInfoUI::ShowSendingOptions() const {
    if (!IsMine() && !MatchRoom::Current().IsLocalGame()) return;
    MatchEvents::Get().SendingOptionsAsked(PlayerTurn);
}

void PVL_PlayerInfoUI::RefreshScore() const {
    PlayerScore->SetText(std::to_string(PlayerTotalScore));
}

void PVL_PlayerInfoUI::ShowDeduction(int points) const {
    Label& label = *PlayerTextDeductedScore;
    // The flight starts from the score's present place each time, so repeated deductions don't
    // drift further away. The tweens of an earlier one are stopped first, or they would go on
    // moving and fading the new text.
    const Vec2 start = PlayerScore->GetNode().AnchoredPosition();
    Tweens::Kill(label);
    Tweens::Kill(label.GetNode());
    label.SetText(fmt::format("-{}", points));
    label.SetAlpha(1);
    label.GetNode().SetAnchoredPosition(start);
    Tweens::Fade(label, 0, 0.5f).SetEase(AnimationCurves::STANDARD_EASE_IN());
    Tweens::AnchorMoveY(label.GetNode(), start.y - 25, 0.5f).SetEase(AnimationCurves::STANDARD_EASE_IN());
}

void PVL_PlayerInfoUI::Emphasise(bool onTurn, float fadeSeconds) const {
    const float alpha = onTurn ? 1 : DimmedAlpha;
    const float scale = onTurn ? 1 : DimmedScale;
    // An inactive panel takes the final values at once, so it looks right when it is next shown.
    if (!GetNode().ActiveInHierarchy()) {
        CanvasGroup->SetAlpha(alpha);
        GetNode().SetLocalScale(scale);
        return;
    }
    Tweens::Fade(*CanvasGroup, alpha, fadeSeconds).SetEase(AnimationCurves::STANDARD_EASE_IN());
    Tweens::Scale(GetNode(), scale, 0.25f).SetEase(AnimationCurves::STANDARD_EASE_IN());
}

void PVL_PlayerInfoUI::SetIsMuted(bool muted) {
    _muted = muted;
    _mutedIcon->SetActive(muted);
    // The voice service knows participants by user id, not by seat.
    hosted::Backend::Instance().Voice.SetParticipantMuted(PlayerInfo.UserId, muted);
}

void PVL_PlayerInfoUI::UpdateVoiceEnergy() const {
    // Quiet noise is cut off: a level below about 0.067 gives 0, while 0.4 gives 0.4 * 2.25 - 0.15
    // = 0.75.
    const float target = std::clamp(TargetVoiceEnergyFill * 2.25f - 0.15f, 0.0f, 2.0f);
    // The meter glides to its target. At 60 frames a second it covers about a sixth of the
    // remaining distance in each frame.
    VoiceFill->SetFillAmount(Lerp(VoiceFill->FillAmount(), target, Time::Delta() * 10));
}

SyncInfoUI PVL_PlayerInfoUI::GetSyncData() const {
    SyncInfoUI data{.PlayerScore = PlayerTotalScore,
                    .PlayerTimer = Timer->FillAmount(),
                    .IsRedScored = IsRedScored,
                    .IsRedPreScored = IsRedPreScored};
    // Pucks travel as their indices, since a reference means nothing on another device.
    for (const auto& puck : PlayerScoredPucks) data.PlayerScoredPucks.push_back(puck->Index);
    return data;
}

void PVL_PlayerInfoUI::RestoreScoredPucks(int index) {
    const auto& pucks = GameManager::Instance()->Pucks();
    const auto found = std::ranges::find(pucks, index, [](const auto& puck) { return puck->Index; });
    // Call this once per index and in the recorded order: it appends, without clearing the list or
    // looking for duplicates. An index that no puck has is ignored.
    if (found != pucks.end()) PlayerScoredPucks.push_back(*found);
}

}  // namespace Pelvar
