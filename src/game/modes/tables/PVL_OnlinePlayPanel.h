#pragma once

#include <vector>

#include "game/ui/layers/PVL_LevelTwoPanel.h"
#include "records/PVL_Tier.h"

namespace Pelvar {

class PVL_BetOption;
class PVL_TableFriendsPage;

/// The table chooser: a carousel of the stake tables, cheapest first. A card's Play button starts the search
/// for a match of the hub's game type; its play-with-friends button opens the friends page of its table.
class PVL_OnlinePlayPanel final : public PVL_LevelTwoPanel {
public:
    /// The card whose button was pressed last.
    Ref<PVL_BetOption> SelectedTier;

    /// Builds the cards, unless that has been done.
    void Init();
    /// Opens at the dearest basic table that the player can afford.
    void Show(Action onCompleteCallback = {}, Action backCallback = {});
    void SwitchTiers(int nextIndex);
    /// Settles on the nearest card.
    void Snap();
    /// With friends, no coins are asked for: a challenge that the player cannot pay for is a free one.
    void SelectTier(const PVL_Tier& selectedTier, bool withFriends = false);
    void EnterGame();

private:
    int CardCount() const { return static_cast<int>(_cards.size()); }
    float PositionOf(int index) const;
    void AddCard(const PVL_Tier& tier);
    void Press(PVL_BetOption& card, bool withFriends);
    /// Shows each table's stakes as the game data now has them.
    void RefreshCards();
    void ArrangeCarousel();
    int StartingIndex() const;
    void MoveTo(int index);
    void ShowPlace(bool withArrows) const;
    void OpenFriendsPage();
    void BlueToGoldTransistion(Vec2 value) const;

    Element<Button> NextButton{this, "NextTable"};
    Element<Button> PrevButton{this, "PreviousTable"};
    Element<ScrollView> Scroll{this, "Tables"};
    Element<Row> ContentHorizontalGroup{this, "TableCards"};
    Element<CanvasGroup> BlueBackground{this, "BlueBackground"};
    Element<CanvasGroup> GoldBackground{this, "GoldBackground"};
    Element<Label> _gameType{this, "ChosenMode"};
    Element<Node> _dots{this, "TableDots"};
    Element<PVL_TableFriendsPage> FriendsPage{this, "TableFriendsPage"};

    std::vector<Ref<PVL_BetOption>> _cards;
    int _basicTiersCount = 0;
    int _vipTiersCount = 0;
    int _currentIndex = 0;
    bool horizontalGroupReady = false;
};

}  // namespace Pelvar
