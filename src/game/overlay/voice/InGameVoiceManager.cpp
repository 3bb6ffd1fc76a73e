/*
 * Runs the voice chat of a match: it joins the channel named after the room, keeps the player's
 * own mute, and drives the speech meters. Start leads to OnJoinedChannel, at once if a channel is
 * already open or else through the JoinedChannel event, and from then on participants and energies
 * arrive as events. Energy events only store targets, and Update moves the meters toward them.
 * User ids are resolved to seat panels afresh at each event, because the match and its panels can
 * change in between.
 */
#include "game/overlay/voice/InGameVoiceManager.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/device/Prefs.h"
#include "game/account/PelvarPlayer.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/MatchInHand.h"
#include "game/match/driver/GameManager.h"
#include "game/match/driver/MatchEvents.h"
#include "game/match/seats/PVL_PlayerInfoUI.h"
#include "game/ui/audio/PVL_AudioManager.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"
#include "hosted/Backend.h"
#include "hosted/device/Permissions.h"
#include "hosted/rooms/RoomClient.h"

namespace Pelvar {
namespace {

hosted::VoiceClient& Voice() {
    return hosted::Backend::Instance().Voice;
}

bool MicrophoneAllowed() {
    return hosted::Permissions::Check(hosted::Permissions::RecordAudio) ==
           hosted::Permissions::State::Granted;
}

/// The seat panel of a player of the match, if the user id names one.
PVL_PlayerInfoUI* SeatOf(const std::string& userId) {
    // Null without a match, for an id that has no seat, and for a seat that has no panel, so
    // callers test the result.
    const auto match = GameManager::Instance();
    if (!match) return nullptr;
    const std::optional<int> seat = match->SeatOfVoice(userId);
    if (!seat) return nullptr;
    for (auto& panel : match->PlayerInfoUi) {
        if (panel->PlayerIndex == *seat) return &*panel;
    }
    return nullptr;
}

}  // namespace

REGISTER_COMPONENT(InGameVoiceManager);

// Does nothing without permission or a room, so a later grant has to call it again, as
// OnPermissionChanged does.
void InGameVoiceManager::JoinRoomChannel() {
    const hosted::Room* room = hosted::RoomClient::Instance().CurrentRoom();
    if (!MatchInHand::IsVoiceMatch() || !room || !MicrophoneAllowed()) return;
    Voice().JoinChannel(room->Name);
}

void InGameVoiceManager::ConnectToMatch() {
    MatchEvents::Get().PlayersGathered.Replace(World::Current().Service<Object>(), JoinRoomChannel);
}

void InGameVoiceManager::Start() {
    GetNode().SetActive(false);
    LocalAudioEnergy->SetLocalScale(0);
    Button->Button->OnClick.Add(*this, [this] { MicButton(); });
    if (!MatchInHand::IsVoiceMatch()) return GetNode().Destroy();
    GetNode().SetActive(true);
    // With `_firstUse` still true this applies the stored mute, or asks for permission. It has to
    // precede OnJoinedChannel, which passes `_localMuted` on to SetIsLocalMuted and would
    // otherwise store the default false over a stored mute.
    MicButton();
    // Every handler has this component as its owner, so none outlives it.
    if (MicrophoneAllowed() && Voice().CurrentChannel()) return OnJoinedChannel();
    Voice().JoinedChannel.Add(*this, [this](const std::string&) { OnJoinedChannel(); });
}

void InGameVoiceManager::SetIsLocalMuted(bool muted) {
    _localMuted = muted;
    Button->TurnButton(!muted);
    Prefs::SetInt(MicSetting, muted ? 1 : 0);
    if (const auto audio = PVL_AudioManager::Instance()) audio->OnVoiceChatMuteUpdate(muted);
    // Skipped without a channel or input device; OnJoinedChannel applies the mute again once there
    // is a channel.
    if (Voice().CurrentChannel() && Voice().HasInputDevice()) Voice().SetInputMuted(muted);
}

void InGameVoiceManager::MicButton() {
    if (MicrophoneAllowed()) {
        const bool storedMuted = Prefs::GetInt(MicSetting, 0) == 1;
        // With 1 stored, the first call keeps the player muted, the next reads 1 and goes live,
        // storing 0, and the one after mutes again.
        SetIsLocalMuted(_firstUse ? storedMuted : !storedMuted);
    } else {
        GenericPopUp::IconTextMessagePopUp()
            .SetTitle(Translation::Get("Request-Mic-Permission-Title"))
            .SetIcon(Sprite::Icon("mic"), Color{0.3f, 0.3f, 0.3f, 1})
            .SetMessage(Translation::GetRaw("Request-Mic-Permission-Message"))
            .SetType(ButtonType::TwoButtons)
            .OnSubmit(Translation::Get("Request-Button"), Guard([this] {
                          GameStatics::Instance()->StartStep(GameStatics::AskForPermissions(
                              Guard([this](bool granted) { OnPermissionChanged(granted); }),
                              {std::string(hosted::Permissions::RecordAudio)}));
                      }))
            .OnCancel(Translation::Get("Cancel"), Guard([this] { SetIsLocalMuted(true); }))
            .Show();
    }
    // Cleared on the permission path too, so that the next press with permission toggles the
    // stored value.
    _firstUse = false;
}

void InGameVoiceManager::OnPermissionChanged(bool granted) {
    if (!granted) return SetIsLocalMuted(true);
    // Added before the join is requested, so its event can't be missed. The player goes live only
    // once the channel is joined.
    Voice().JoinedChannel.Add(*this, [this](const std::string&) { SetIsLocalMuted(false); });
    JoinRoomChannel();
}

void InGameVoiceManager::OnJoinedChannel() {
    // The flag keeps a repeated join from adding the handlers twice, while the mute below is
    // applied at every join.
    if (!std::exchange(_listening, true)) {
        Voice().AudioEnergyChanged.Add(
            *this, [this](const std::string& userId, float energy) { UpdateVoiceEnergy(userId, energy); });
        Voice().ParticipantAdded.Add(*this, [this](const std::string& userId) { AddParticipant(userId); });
    }
    SetIsLocalMuted(_localMuted);
}

void InGameVoiceManager::AddParticipant(const std::string& userId) {
    PVL_PlayerInfoUI* seat = SeatOf(userId);
    if (!seat) return;
    seat->SetIsMuted(false);
    // Evaluated when the answer arrives, so a block made in the meantime counts. The callbacks
    // look the seat up again for the same reason: the panel found above may be gone by then.
    const auto blockedHere = [userId] { return PelvarPlayer::LocalPlayer().IsBlocked(userId); };
    PelvarCloudMethods::GetPlayerUserInfo(userId,
                                          Guard([userId, blockedHere](std::shared_ptr<UserInfo> info) {
                                              if (PVL_PlayerInfoUI* panel = SeatOf(userId))
                                                  panel->SetIsMuted(blockedHere() || (info && info->Blocked));
                                          }),
                                          Guard([userId, blockedHere](const std::string&) {
                                              // Without the server's answer, the local player's
                                              // own block list decides alone.
                                              if (PVL_PlayerInfoUI* panel = SeatOf(userId))
                                                  panel->SetIsMuted(blockedHere());
                                          }));
}

void InGameVoiceManager::UpdateVoiceEnergy(const std::string& userId, float energy) {
    if (userId == Voice().LocalUserId()) {
        TargetVoiceEnergyFill = energy;
    } else if (PVL_PlayerInfoUI* seat = SeatOf(userId)) {
        seat->TargetVoiceEnergyFill = energy;
    }
}

void InGameVoiceManager::Update() {
    Voice().Pump();
    if (!MatchInHand::IsVoiceMatch()) return;
    for (auto& panel : GameManager::Instance()->PlayerInfoUi) {
        // The player's own seat is left out, as his level is shown by LocalAudioEnergy below.
        if (!panel->IsMine()) panel->UpdateVoiceEnergy();
    }
    // An energy of 0.2 gives a scale of 0.3. Energies below about 0.07 give 0, and those above
    // about 0.96 stay at 2.
    const float target = std::clamp(TargetVoiceEnergyFill * 2.25f - 0.15f, 0.0f, 2.0f);
    // The share of the remaining distance covered in this frame: about a sixth at 60 frames a
    // second. The limit of 1 keeps a frame longer than 0.1 seconds from overshooting the target.
    const float step = std::clamp(Time::Delta() * 10, 0.0f, 1.0f);
    const Vec2 scale = LocalAudioEnergy->LocalScale();
    LocalAudioEnergy->SetLocalScale(scale + (Vec2{target, target} - scale) * step);
}

}  // namespace Pelvar
