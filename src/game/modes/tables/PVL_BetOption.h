#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"
#include "records/PVL_Tier.h"

namespace Pelvar {

/// The card of one stake table. A layout may leave out any of its parts.
class PVL_BetOption final : public Component {
public:
    /// May be called again with another table.
    void SetTierInfo(const PVL_Tier& tier, Action playButtonCallback = {},
                     Action friendPlayButtonCallback = {});
    /// Shows the table's stakes and looks; the buttons keep what they do.
    void ShowTier(const PVL_Tier& tier);
    const PVL_Tier& Tier() const { return _tierStats; }
    /// For a table that one side cannot pay for: no stake and no prize.
    void ShowFree();
    /// For a carousel: the further the card is from the middle of the screen, the smaller and darker.
    void Transition();

    /// Turns the gold ring.
    void Update() override;

    Element<Image> BoardPreview{this, "./BoardPreview", Presence::Optional};
    Element<Button> PlayButton{this, "./PlayTable", Presence::Optional};
    Element<Button> PlayWithFriendsButton{this, "./PlayWithFriends", Presence::Optional};

private:
    void ShowName() const;
    void Bind(Ref<Button> button, const AudioClip& sound, Action callback);

    PVL_Tier _tierStats;
    Element<Label> _name{this, "./TableName", Presence::Optional};
    Element<Label> PrizeText{this, "./Prize", Presence::Optional};
    Element<Label> PriceText{this, "./Price", Presence::Optional};
    Element<Node> GoldRadial{this, "./GoldRadial", Presence::Optional};
    Elements<GradientEffect> Gradients{this, "./Tinted*", Presence::Optional};
    Element<Image> BlackFade{this, "./BlackFade", Presence::Optional};
};

}  // namespace Pelvar
