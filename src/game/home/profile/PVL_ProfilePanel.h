/*
 * Declares the profile tab and ties its widgets to layout nodes by name. UpdatePlayerStats is the
 * way in for a redraw and hands each section to a private method. SocialId and ClosePlayer group
 * widgets that must change together, and each serves two places on the tab. The methods that
 * change the name and the picture are defined in ProfileChanges.cpp, the others in
 * PVL_ProfilePanel.cpp.
 */
#pragma once

#include "engine/gui/Widgets.h"
#include "game/home/profile/ChangeCountryPopup.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"
#include "records/Stats.h"
#include "records/UserInfo.h"

namespace Pelvar {

/// The tab with the signed-in player's own profile. It keeps no copy of what it shows.
class PVL_ProfilePanel final : public Component {
public:
    /// Shows everything afresh. Call it after changing the player's records on this device.
    void UpdatePlayerStats();
    // Redraws the album slots alone. UpdatePlayerStats includes it, so there is no need to call
    // both.
    void UpdateAlbumImages();

    // Checks the connection and PlayerNameRule before it opens the popup for the name.
    void ChangePlayerName();
    // Opens that popup without the checks, so the button goes through ChangePlayerName instead.
    void ShowChangePlayerNamePopup();
    // Needs a connection. Its popup stays open after the upload is submitted, until the picture
    // has changed.
    void PickImage();

    void Start() override;
    void OnEnable() override;

private:
    // An account name together with the element that takes its place when the player has given
    // none.
    struct SocialId {
        Element<Label> Id;
        Element<Node> Missing;

        void Show(const std::string& id) const;
    };

    /// The best friend, or the nemesis.
    struct ClosePlayer {
        Element<PVL_PlayerPicture> Picture;
        Element<Label> Name;
        /// Opens the player's card.
        Element<Button> Opener;

        /// False if there is no such player.
        bool Show(const std::string& userId, const UserInfo& info) const;
    };

    // Also passes the avatar on to the navigation bar, if the player has one.
    void ShowIdentity();
    // Besides the numbers, this switches VIPElements and NonVIPElements.
    void ShowBalances();
    // Hides the holder when there is neither a best friend nor a nemesis.
    void ShowClosePlayers();
    // Also disables the preview buttons for discs that the item catalogue does not have.
    void ShowDiscs();
    /// Opens the store's preview of the striker or the pucks in use.
    void PreviewInUse(Stats::Type type) const;
    void ShowStatistics();

    Elements<Node> VIPElements{this, "VipOnly*"};
    Elements<Node> NonVIPElements{this, "NonVipOnly*"};
    Element<PVL_PlayerPicture> PlayerPicture{this, "ProfilePicture"};
    Element<Label> PlayerName{this, "ProfileName"};
    Element<Label> PlayerId{this, "ProfileId"};
    Element<Image> FlagImage{this, "ProfileFlag"};
    Element<Label> LikesCount{this, "LikesCount"};
    Element<Label> VIPCount{this, "VIPCount"};
    Element<Label> CoinsCount{this, "ProfileCoins"};
    SocialId _instagram{{this, "PlayerInstagramId"}, {this, "NoInstagramIdText"}};
    SocialId _snapchat{{this, "PlayerSnapchatId"}, {this, "NoSnapchatText"}};
    // This list and the next three run in parallel: index 2 in each belongs to the same slot.
    // AlbumSlotButtons sets the number of slots, and the others may be shorter.
    Elements<Image> AlbumImages{this, "AlbumImage*"};
    Elements<Button> AlbumSlotButtons{this, "AlbumSlotButton*"};
    Elements<Label> AlbumSlotLikes{this, "AlbumSlotLikes*"};
    Elements<Node> AlbumSlotVipBadges{this, "AlbumSlotVip*"};
    Element<Button> AlbumButton{this, "AlbumButton"};

    Element<Button> ChangeAvatarButton{this, "ChangeAvatarButton"};
    Element<Button> EditDetailsButton{this, "EditDetailsButton"};
    Element<Button> _changeNameButton{this, "ChangeNameButton"};
    Element<Button> _pickImageButton{this, "PickImageButton"};
    Element<Button> ChangeCountryButton{this, "ChangeCountryButton"};
    Element<Button> SharePlayerId{this, "SharePlayerId"};
    Element<Button> BuyVIPButton{this, "BuyVIPButton"};
    Element<Button> BuyCoinsButton{this, "BuyCoinsButton"};
    Element<Button> StrikerButton{this, "StrikerButton"};
    Element<Button> PucksButton{this, "PucksButton"};
    // Its SelectedCountry is read when a purchase succeeds, to bring the local profile up to date.
    Element<ChangeCountryPopup> _countryPopup{this, "/CountryPopup"};

    Element<Node> PlayersInteractionHolder{this, "PlayersInteractionHolder"};
    ClosePlayer _bestFriend{
        {this, "BestFriendPicture"}, {this, "BestFriendName"}, {this, "BestFriendButton"}};
    ClosePlayer _nemesis{{this, "NemesisPicture"}, {this, "NemesisName"}, {this, "NemesisButton"}};

    Element<Image> StrikerImage{this, "StrikerImage"};
    // Gets a colour from the striker's look, where the other disc images get a sprite.
    Element<Image> StrikerHighlightColor{this, "StrikerHighlight"};
    Element<Image> BlackPuckImage{this, "BlackPuckImage"};
    Element<Image> WhitePuckImage{this, "WhitePuckImage"};
    Element<Image> RedPuckImage{this, "RedPuckImage"};

    Element<Label> GamesPlayed{this, "GamesPlayed"};
    Element<Label> GamesWon{this, "GamesWon"};
    // The fill starts at 0.1, so a player without a win still sees a bit of the bar.
    Element<Image> WinsSlider{this, "WinsSlider/Fill"};
    Element<Label> CurrentWinningStreak{this, "CurrentWinningStreak"};
    Element<Label> MaxWinningStreak{this, "MaxWinningStreak"};
    Element<Image> WinningStreakSlider{this, "WinningStreakSlider/Fill"};
    Element<Label> PucksInPocket{this, "PucksInPocket"};
    Element<Label> MaxPucksInPocketPerTurn{this, "MaxPucksInPocketPerTurn"};
    Element<Label> FriendsCount{this, "FriendsCount"};
    Element<Label> MostCoinsCollected{this, "MostCoinsCollected"};
    Element<Label> AllTimeCoinsCollected{this, "AllTimeCoinsCollected"};
    Element<Label> AllTimeSpent{this, "AllTimeSpent"};
};

}  // namespace Pelvar
