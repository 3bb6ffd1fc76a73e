/*
 * Declares the component that fills a tournament's info page. InitTab and SetPrizes both take the
 * tournament record, while SetClaimRewardButton deals with the claim button on its own. The fields
 * tie the class to nodes of the layout by name.
 */
#pragma once

#include <vector>

#include "engine/gui/Widgets.h"
#include "records/Tournaments.h"

namespace Pelvar {

// The names are enough for the Element fields below, so the two panels' headers are needed only
// where their members are used.
class PVL_TournamentPrizePanel;
class TournamentPrizeTiers;

/// The lobby's info tab: rules, provider, features, prizes, and the claim of a finished tournament's prize.
class TournamentInfoTab final : public Component {
public:
    void InitTab(const TournamentInfo& tournament);
    void SetPrizes(const TournamentInfo& tournament);
    /// Shown while the local player has a prize tier to claim.
    void SetClaimRewardButton();

private:
    void Claim();
    void ShowLink(Button& button, const std::string& link);

    // The string has to match the node's name in the layout, so a node renamed there needs the
    // same change here.
    Element<Node> FeaturesHolder{this, "InfoFeatures"};
    Element<Node> VipImage{this, "InfoVipBadge"};
    Element<Node> VoiceImage{this, "InfoVoiceBadge"};
    Element<Node> FeesHolder{this, "InfoFee"};
    Element<Label> FeesText{this, "InfoFeeText"};
    Element<Node> PrizesHolder{this, "InfoPrizes"};
    Element<Image> RewardsImage{this, "InfoPrizesImage"};
    Element<TournamentPrizeTiers> PrizeTiers{this, "InfoPrizeTiers"};
    Element<Node> ClaimRewardsButtonHolder{this, "ClaimRewardsButtonHolder"};
    Element<Button> ClaimRewardsButton{this, "ClaimRewardsButton"};
    Element<PVL_TournamentPrizePanel> PrizePanel{this, "/TournamentPrizePanel"};
    Element<Node> Rules{this, "TournamentRules"};
    Element<Node> ProviderDataHolder{this, "ProviderDataHolder"};
    Element<Image> TournamentLogo{this, "InfoLogo"};
    Element<Image> TournamentProviderLogo{this, "ProviderLogo"};
    Element<Button> Facebook{this, "ProviderFacebook"};
    Element<Button> Twitter{this, "ProviderTwitter"};
    Element<Button> Instagram{this, "ProviderInstagram"};
    Element<Button> Snapchat{this, "ProviderSnapchat"};
};

}  // namespace Pelvar
