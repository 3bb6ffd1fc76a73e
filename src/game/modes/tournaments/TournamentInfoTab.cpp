/*
 * Fills the info tab from a tournament and handles the claim of its prize. InitTab sets the rules,
 * logos, links and badges and ends in SetPrizes, which in turn sets the claim button. A claim goes
 * to the server, and on success the local stats are marked before the button is refreshed and the
 * prize panel opens. The player's stats and tier index are shared through TournamentPhotonHandler,
 * and the tournament to claim is the one selected in MatchInHand.
 */
#include "game/modes/tournaments/TournamentInfoTab.h"

#include "engine/device/Device.h"
#include "engine/gui/Layout.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/MatchInHand.h"
#include "game/modes/tournaments/PVL_TournamentPrizePanel.h"
#include "game/modes/tournaments/TournamentLobby.h"
#include "game/modes/tournaments/TournamentPictures.h"
#include "game/modes/tournaments/TournamentPrizeTiers.h"
#include "game/online/tournaments/TournamentPhotonHandler.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/LanguageSelector.h"
#include "game/ui/text/Translation.h"

namespace Pelvar {

REGISTER_COMPONENT(TournamentInfoTab);

void TournamentInfoTab::InitTab(const TournamentInfo& tournament) {
    const TournamentMetadata& data = tournament.Data;
    // Rows of the tournament shown before are removed, so that opening the tab again does not add
    // to them.
    for (Node* rule : Rules->Children()) rule->Destroy();
    for (auto& texts : TournamentLobby::RuleTexts(data)) {
        Node& rule = Layout::Instantiate("modes/tournaments/rule-row", *Rules);
        LanguageSelector::ShowTexts(*rule.GetInChildren<Label>(), std::move(texts));
    }

    // May be null, so each use below checks it; the logo is shown only when there is also a sprite
    // for it.
    const TournamentPictures* pictures = tournament.Pictures.get();
    TournamentLogo->SetActive(pictures && pictures->Logo);
    if (pictures) TournamentLogo->SetSprite(pictures->Logo);
    ProviderDataHolder->SetActive(data.IsProvidedBy);
    if (data.IsProvidedBy && pictures) TournamentProviderLogo->SetSprite(pictures->ProviderLogo);
    ShowLink(*Facebook, data.Social.Facebook);
    ShowLink(*Twitter, data.Social.Twitter);
    ShowLink(*Instagram, data.Social.Instagram);
    ShowLink(*Snapchat, data.Social.Snapchat);

    // The holder shows if at least one badge does: a free VIP tournament without voice shows the
    // holder and the VIP badge alone.
    FeaturesHolder->SetActive(data.EntryFee > 0 || data.IsVIPOnly || data.IsVoiceActivated);
    VipImage->SetActive(data.IsVIPOnly);
    VoiceImage->SetActive(data.IsVoiceActivated);
    FeesHolder->SetActive(data.EntryFee > 0);
    SetPrizes(tournament);
}

void TournamentInfoTab::ShowLink(Button& button, const std::string& link) {
    // The operators' links are opened only as web addresses.
    const bool usable = TournamentLobby::IsWebLink(link);
    button.SetActive(usable);
    // The link is captured by value, because the handler runs long after the reference has ended.
    // Replace keeps a second InitTab from leaving the former tournament's link on the button.
    button.OnClick.Replace(*this, [link] { Device::OpenUrl(link); });
}

void TournamentInfoTab::SetPrizes(const TournamentInfo& tournament) {
    PrizesHolder->SetActive(tournament.Data.HasReward);
    if (tournament.Pictures) RewardsImage->SetSprite(tournament.Pictures->Rewards);
    RewardsImage->SetActive(tournament.Pictures && tournament.Pictures->Rewards);
    PrizeTiers->Show(tournament.Data);
    // Written even for a fee of 0; InitTab hides its holder in that case.
    FeesText->SetText(Extensions::ToKFormat(tournament.Data.EntryFee));
    SetClaimRewardButton();
}

void TournamentInfoTab::SetClaimRewardButton() {
    using Handler = TournamentPhotonHandler;
    const auto& stats = Handler::PlayerStats;
    // Needs loaded stats, a prize not yet claimed and a tier. Tier 0 counts as one, while a
    // negative index means none and hides the button.
    ClaimRewardsButtonHolder->SetActive(stats && !stats->ClaimedPrize && Handler::RewardTierIndex >= 0);
    const auto& tournament = MatchInHand::Instance()->SelectedTournament;
    if (tournament && tournament->IsTournamentOver())
        ClaimRewardsButton->OnClick.Replace(*this, [this] { Claim(); });
}

void TournamentInfoTab::Claim() {
    const auto tournament = MatchInHand::Instance()->SelectedTournament;
    if (!tournament) return;
    GenericPopUp::ShowLoading(0.85f);
    PelvarCloudMethods::TournamentClaimRewards(
        tournament->TournamentId, Guard([this](const RewardTier& tier) {
            GenericPopUp::HideLoading();
            // Must come before SetClaimRewardButton, which reads this flag to hide the button.
            if (auto& stats = TournamentPhotonHandler::PlayerStats) stats->ClaimedPrize = true;
            SetClaimRewardButton();
            PrizePanel->Show(tier);
        }),
        Guard([](int) {
            // ClaimedPrize stays as it was, so the button remains and the player can try again.
            GenericPopUp::HideLoading();
            FeedbackManager::Instance()->ShowFaliure(Feedback::FeedbackType::Fail,
                                                     Translation::Get("General-Error-Occurred-Title"));
        }));
}

}  // namespace Pelvar
