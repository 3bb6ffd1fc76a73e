#pragma once

#include "engine/gui/Widgets.h"
#include "game/foundation/Instancer.h"
#include "game/overlay/menus/TurnButtons.h"

namespace Pelvar {

/// The microphone button of the match's top bar, the player's own mute, and the speech meters of a voice
/// match. Its node is destroyed in any other match.
class InGameVoiceManager : public Instancer<InGameVoiceManager> {
public:
    /// The stored setting that holds the player's mute: 1 muted, 0 or absent live.
    static constexpr std::string_view MicSetting = "Mic-Enabled";

    /// Joins the channel of the present room, when the microphone is allowed.
    static void JoinRoomChannel();
    /// Joins it whenever the match has its players together.
    static void ConnectToMatch();

    bool IsLocalMuted() const { return _localMuted; }
    void SetIsLocalMuted(bool muted);
    float TargetVoiceEnergyFill = 0;

    void MicButton();
    void OnPermissionChanged(bool granted);
    void OnJoinedChannel();
    void AddParticipant(const std::string& userId);
    void UpdateVoiceEnergy(const std::string& userId, float energy);

    void Start() override;
    void Update() override;

private:
    Element<TurnButtons> Button{this, "MicButton"};
    Element<Node> LocalAudioEnergy{this, "LocalAudioEnergy"};

    bool _localMuted = false;
    bool _firstUse = true;
    bool _listening = false;
};

}  // namespace Pelvar
