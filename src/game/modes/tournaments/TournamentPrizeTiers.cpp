/*
 * Builds the list of prize tiers from a tournament's record. Show clears the old rows and calls
 * AddTier for each tier, which makes a row and calls AddPrize for each of its prizes. The labels
 * get callbacks instead of fixed text, and those callbacks hold copies of the tier's or prize's
 * values, so they stay valid after the record is gone.
 */
#include "game/modes/tournaments/TournamentPrizeTiers.h"

#include <algorithm>
#include <array>

#include "engine/gui/Layout.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/Unlockables.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/text/Translation.h"
#include "protocol/Items.h"

namespace Pelvar {
namespace {

/// Gold, silver and bronze, then bronze for the rest.
constexpr std::array MedalColours{"#ffd75e", "#c9d2e6", "#e0955a"};

/// Nothing for a prize whose kind the catalogue does not know.
Sprite PictureOf(const PrizeItem& prize) {
    // Coins and VIP time are tested by id first, as neither is looked up in the catalogue.
    if (prize.Id == protocol::items::Coins) return FeedbackManager::CoinSprite();
    if (prize.Id == protocol::items::Vip) return Sprite::Load("items/vip");
    const auto kind = Stats::TypeOf(prize.Id);
    if (!kind) return {};
    const Unlockables& catalogue = GameStatics::AllData();
    if (*kind == Stats::Type::Striker) {
        if (const auto* striker = catalogue.Find<StrikerStats>(prize.Id)) return striker->Sprite;
    } else if (*kind == Stats::Type::Puck) {
        if (const auto* pucks = catalogue.Find<PucksStats>(prize.Id)) return pucks->WhiteSprite;
    } else if (*kind == Stats::Type::Gift) {
        if (const auto* gift = catalogue.Find<GiftStats>(prize.Id)) return gift->Sprite;
    }
    // Reached also when the kind is known but the catalogue has no such item; AddPrize then leaves
    // the prize out.
    return {};
}

std::string WhoWins(const RewardTier& tier) {
    // Zero or fewer players means that the tier goes to everyone.
    if (tier.NumberOfPlayers <= 0) return Translation::Get("Tournament-Tier-Everyone");
    if (tier.NumberOfPlayers == 1) return Translation::Get("Tournament-Tier-One");
    return Translation::Format("Tournament-Tier-Players", tier.NumberOfPlayers);
}

}  // namespace

REGISTER_COMPONENT(TournamentPrizeTiers);

// A prize that is not coins has its amount read as days, so -1 becomes the permanent text.
std::string TournamentPrizeTiers::AmountOf(const PrizeItem& prize) {
    if (prize.Id == protocol::items::Coins) return Extensions::ToKFormat(prize.Amount);
    return DaysOf(prize.Amount);
}

std::string TournamentPrizeTiers::DaysOf(int days) {
    return days < 0 ? Translation::Get("Store-Permanent") : Extensions::ToAbsoluteDays(days);
}

void TournamentPrizeTiers::Show(const TournamentMetadata& data) {
    // Without this a second Show would add its rows below those of the first.
    for (Node* tier : GetNode().Children()) tier->Destroy();
    for (std::size_t index = 0; index < data.RewardTiers.size(); ++index) {
        AddTier(data.RewardTiers[index], index);
    }
}

void TournamentPrizeTiers::AddTier(const RewardTier& tier, std::size_t index) {
    Node& row = Layout::Instantiate("modes/tournaments/prize-tier", GetNode());
    // The position in the list picks the medal: index 0 is gold, 1 is silver, and 2, 3 and later
    // ones stop at 2, bronze.
    const char* medal = MedalColours[std::min<std::size_t>(index, MedalColours.size() - 1)];
    row.Find("PrizeTierMedal")->Get<Image>()->SetColor(Color::FromHex(medal).value_or(Color::White()));
    // Each follows a change of language while the lobby is open.
    row.Find("PrizeTierWho")->Get<Label>()->Follow([tier] { return WhoWins(tier); }, true);
    Label& target = *row.Find("PrizeTierTarget")->Get<Label>();
    const int score = tier.MinimumTargetScore;
    target.Follow([score] { return Translation::Format("Tournament-Tier-Target", score); }, true);
    // A tier without a target score keeps its row but hides this line.
    target.SetActive(tier.MinimumTargetScore > 0);
    Node& items = *row.Find("PrizeTierItems");
    for (const PrizeItem& prize : tier.Prizes) AddPrize(items, prize);
}

void TournamentPrizeTiers::AddPrize(Node& items, const PrizeItem& prize) {
    const Sprite picture = PictureOf(prize);
    if (!picture) return;
    Node& chip = Layout::Instantiate("modes/tournaments/prize-chip", items);
    chip.Find("PrizeChipImage")->Get<Image>()->SetSprite(picture);
    chip.Find("PrizeChipAmount")->Get<Label>()->Follow([prize] { return AmountOf(prize); }, true);
}

}  // namespace Pelvar
