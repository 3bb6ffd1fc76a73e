/*
 * Declares the settings screen as a second-level panel that finds its controls by name. The four
 * OnOff pairs go through Bind, which ties each to its stored value, while the buttons and labels
 * are set up in Awake and OnEnable.
 */
#pragma once

#include "engine/gui/Widgets.h"
#include "game/account/menu/HarvelundePanel.h"
#include "game/ui/layers/PVL_LevelTwoPanel.h"

namespace Pelvar {

/// The settings screen. Its language chooser is a `UILanguageSelector`, and the sound switches are stored by
/// `SoundSettings`.
class PVL_Settings final : public PVL_LevelTwoPanel {
public:
    void Awake() override;
    void OnEnable() override;

private:
    /// Two toggles of one group.
    struct OnOff {
        // The toggle whose changes are stored; its partner acts through the group.
        Element<Toggle> On;
        Element<Toggle> Off;
    };

    // The setter is a plain function pointer, so only static setters or captureless functions fit.
    void Bind(const OnOff& toggles, bool isOn, void (*store)(bool));
    void ShowMakerPanel();
    void SendLogs();

    OnOff _sounds{{this, "SoundsOn"}, {this, "SoundsOff"}};
    OnOff _music{{this, "MusicOn"}, {this, "MusicOff"}};
    OnOff _vibrations{{this, "VibrationsOn"}, {this, "VibrationsOff"}};
    OnOff _effects{{this, "EffectsOn"}, {this, "EffectsOff"}};
    Element<Button> ShareButton{this, "ShareButton"};
    Element<Button> ClearChat{this, "ClearChat"};
    Element<Button> SignoutButton{this, "SignoutButton"};
    Element<Button> DeleteAccountButton{this, "DeleteAccountButton"};
    // Hidden unless the player's profile has debug logging enabled, and again after a successful
    // sending.
    Element<Button> SendLogsButton{this, "SendLogsButton"};
    Element<Button> BlockListButton{this, "BlockList"};
    Element<Label> EmailAddress{this, "EmailAddress"};
    Element<Label> GameVersion{this, "GameVersion"};
    // Opens the page below, which Awake initialises first.
    Element<Button> _makerButton{this, "SettingsMaker"};
    Element<HarvelundePanel> _makerPanel{this, "MakerPage"};
};

}  // namespace Pelvar
