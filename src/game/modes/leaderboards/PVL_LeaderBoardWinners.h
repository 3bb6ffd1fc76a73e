#pragma once

#include <functional>
#include <vector>

#include "engine/gui/Widgets.h"
#include "game/modes/leaderboards/TopWinnerEntry.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"
#include "game/ui/layers/PVL_LevelThreePanel.h"
#include "game/ui/rewards/PVL_ItemPrefab.h"
#include "records/Rewards.h"

namespace Pelvar {

/// Last week's three best on the weekly coins board, then the signed-in player's prize or a word of
/// comfort. A week of fewer winners shows fewer cards; a prize shows as many of its items as there are slots.
class PVL_LeaderBoardWinners final : public PVL_LevelThreePanel {
public:
    static constexpr int Places = 3;
    using WinnersCallback = std::function<void(const std::vector<TopWinnerEntry>&)>;
    /// Home's page, which holds the list and answers once it has it; nothing while the page is away. Home
    /// sets it at start-up.
    static inline std::function<void(WinnersCallback)> FetchWinners;

    /// Marks the winners seen, and opens once the list is in hand; without one it stays closed.
    void Show();
    void ShowWinner();
    void ShowNotWinner();
    /// The bundle's items on the prize slots, after the golden striker for the first.
    void PopulateGifts();

    void Update() override;

private:
    void SetUp(const std::vector<TopWinnerEntry>& winners);
    /// `TopWinner.Set` for card k.
    void SetCard(std::size_t k, const TopWinnerEntry& winner);
    /// `TopWinner.Show`: from under the screen up to its place.
    void ShowCard(std::size_t k, float delay);
    Step FlyIn();
    void OnNext();
    /// False for an item without a look.
    static bool ShowItem(PVL_ItemPrefab& slot, const std::string& itemId, int days);

    Element<Label> Title{this, "WinnersTitle"};
    Element<Label> HardLuckTitle{this, "WinnersHardLuck"};
    Element<Node> GlowRectTransform{this, "WinnersGlow"};
    Element<Button> NextButton{this, "WinnersNext"};
    Element<engine::CanvasGroup> NextButtonCanvasGroup{this, "WinnersNext"};
    Element<Node> GiftsHolder{this, "WinnersGifts"};
    Element<engine::CanvasGroup> GiftsFade{this, "WinnersGifts"};
    Element<Node> BottomItemsHolder{this, "WinnersBottomGifts"};
    Elements<PVL_ItemPrefab> Gifts{this, "WinnersGift0 WinnersGift1 WinnersGift2 WinnersGift3"};
    // The cards of places 1 to 3.
    Elements<Node> _cards{this, "WinnersCard0 WinnersCard1 WinnersCard2"};
    Elements<engine::CanvasGroup> _cardFades{this, "WinnersCard0 WinnersCard1 WinnersCard2"};
    Elements<PVL_PlayerPicture> _pictures{this, "WinnersPicture0 WinnersPicture1 WinnersPicture2"};
    Elements<Label> _names{this, "WinnersName0 WinnersName1 WinnersName2"};
    Elements<Label> _wins{this, "WinnersWins0 WinnersWins1 WinnersWins2"};
    Elements<Button> _profileButtons{this, "WinnersProfile0 WinnersProfile1 WinnersProfile2"};
    std::array<std::string, Places> _bundleIds;
    std::array<float, Places> _restY{};

    std::optional<LeaderboardRewardBundle> _rewardBundle;
    int _localTopWinnerPlace = -1;
    int _shownCards = 0;
    bool _glowing = false;
    bool _secondView = false;
    /// The cards' places in the layout are known.
    bool _placed = false;
};

}  // namespace Pelvar
