#pragma once

#include <memory>
#include <string>

#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"
#include "game/ui/layers/PVL_LevelThreePanel.h"
#include "records/PlayerMiniProfile.h"
#include "records/Stats.h"

namespace Pelvar {

class ChallengeMode;
class FriendStatusSprites;
class FullProfilePicture;
class MiniProfileGifts;
class OnlineBadge;
class OtherPlayerProfile;
class PVL_PlayerPicture;

/// The popup that shows another player. The home scene has one under `PVL_LevelThreeParent`, the
/// gameplay scene one under `GameManager`. Every list of players opens it by user id.
class PVL_MiniProfile : public PVL_LevelThreePanel {
public:
    /// The profile is shared: the friend button and the like change it in place, and late answers may still
    /// hold it after another player is shown.
    using Profile = std::shared_ptr<PlayerMiniProfile>;

    /// The card of whichever scene is running, or nothing.
    static PVL_MiniProfile* Current();

    // Header
    Elements<Node> VIPElements{this, "CardVipOnly*"};
    Elements<Node> NonVIPElements{this, "CardNonVipOnly*"};
    Element<Button> ViewFullPictureButton{this, "ViewFullPictureButton"};
    Element<PVL_PlayerPicture> PlayerPicture{this, "CardPicture"};
    Element<Label> ProfileName{this, "CardName"};
    Element<Label> ProfileId{this, "CardId"};
    Element<Image> FlagImage{this, "CardFlag"};
    Element<OnlineBadge> OnlineBadgeUi{this, "CardOnlineBadge"};

    // Report and block
    Element<Button> ReportButton{this, "ReportButton"};
    Element<Node> ReportPopup{this, "ReportPopup"};
    Element<CanvasGroup> HolderCanvasGroup{this, "ReportSheet"};
    Element<ToggleGroup> ReasonsGroup{this, "ReportReasons"};
    Element<Button> ConfirmReport{this, "ConfirmReport"};
    Element<Node> BlockHolder{this, "BlockHolder"};
    Element<Node> LocalBlockHolder{this, "LocalBlockHolder"};
    Element<Node> OtherBlockHolder{this, "OtherBlockHolder"};
    Element<Button> UnblockButton{this, "UnblockButton"};

    // Social links
    Element<Node> SocialLinks{this, "SocialLinks"};
    Element<Button> InstagramLink{this, "InstagramLink"};
    Element<Label> InstagramId{this, "InstagramId"};
    Element<Button> SnapchatLink{this, "SnapchatLink"};
    Element<Label> SnapchatId{this, "SnapchatId"};

    // Likes
    Element<Button> LikeButton{this, "LikeButton"};
    Element<Label> LikeCount{this, "LikeCount"};
    Element<Image> LikeIcon{this, "LikeIcon"};

    /// The album row's thumbnails, filled by the album viewer's buttons.
    Elements<Button> AlbumImages{this, "CardAlbumImage*"};

    // The chat tab, which the private chat fills.
    Element<ScrollView> ChatScrollRect{this, "ChatScrollRect"};
    Element<Button> ChatButton{this, "ChatButton"};
    Element<Node> MessageElementsHolder{this, "MessageElementsHolder"};
    Element<Label> NoMessages{this, "NoMessages"};
    Element<Node> ChatGameObject{this, "ChatGameObject"};
    Element<InputField> NewMessageInput{this, "NewMessageInput"};
    Element<Button> SendMessageBttn{this, "SendMessageBttn"};
    /// Empty except while a chat with that player is open.
    std::string ActiveChatUserId;

    // Gifts and VIP
    Element<Label> VIPCount{this, "CardVIPCount"};
    Element<Button> GiftVIPButton{this, "GiftVIPButton"};
    Element<Label> CoinsCount{this, "CardCoinsCount"};
    Element<Button> GiftCoinsButton{this, "GiftCoinsButton"};
    Element<Node> GiftsGameObject{this, "GiftsGameObject"};
    Element<MiniProfileGifts> Gifts{this, "GiftTab"};

    // The body of the full card
    Element<ScrollView> ProfileScrollRect{this, "ProfileScrollRect"};
    Element<Pelvar::ChallengeMode> ChallengeMode{this, "ChallengeMode"};
    Element<Node> PlayersInteractionsHolder{this, "PlayersInteractionsHolder"};
    Element<PVL_PlayerPicture> BestFriendPlayerPicture{this, "BestFriendPicture"};
    Element<Node> BestFriendImageParent{this, "BestFriendImageParent"};
    Element<Button> BestFriendButton{this, "BestFriendButton"};
    Element<Label> BestFriendName{this, "BestFriendName"};
    Element<PVL_PlayerPicture> NemesisPlayerPicture{this, "NemesisPicture"};
    Element<Node> NemesisImageParent{this, "NemesisImageParent"};
    Element<Button> NemesisButton{this, "NemesisButton"};
    Element<Label> NemesisName{this, "NemesisName"};
    Element<Node> PlayerSelectionsHolder{this, "PlayerSelectionsHolder"};
    Element<Image> StrikerImage{this, "CardStrikerImage"};
    Element<Image> StrikerHighlightColor{this, "CardStrikerHighlight"};
    Element<Button> StrikerButton{this, "CardStrikerButton"};
    Element<Image> RedPuckImage{this, "CardRedPuckImage"};
    Element<Image> BlackPuckImage{this, "CardBlackPuckImage"};
    Element<Image> WhitePuckImage{this, "CardWhitePuckImage"};
    Element<Button> PucksButton{this, "CardPucksButton"};
    Element<Label> GamesCount{this, "CardGames"};
    Element<Label> WinsCount{this, "CardWins"};
    Element<Label> StreakCount{this, "CardStreak"};

    // Sub-views
    Element<Pelvar::FullProfilePicture> FullProfilePicture{this, "FullProfilePicture"};
    Element<Pelvar::OtherPlayerProfile> OtherPlayerProfile{this, "OtherPlayerProfile"};
    Element<FriendStatusSprites> FriendAction{this, "CardFriendAction"};

    // Frame
    Element<Button> CloseButton{this, "CardClose"};
    Element<Node> ProfileLayout{this, "ProfileLayout"};
    Element<Node> GiftsLayout{this, "GiftsGameObject"};
    Element<Node> ChatLayout{this, "ChatGameObject"};

    // The compact card of a match
    Element<FriendStatusSprites> InGameFriendAction{this, "InGameFriendAction"};
    Element<Button> InGameLikeButton{this, "InGameLikeButton"};
    Element<Label> InGameLikeCount{this, "InGameLikeCount"};
    Element<Image> InGameLikeIcon{this, "InGameLikeIcon"};
    Element<Node> InGameProfileGameObject{this, "InGameProfileGameObject"};
    Element<Toggle> InGameMutePlayer{this, "InGameMutePlayer"};
    Element<Node> InGameMutePlayerRow{this, "InGameMutePlayerRow"};
    /// The likes, VIP days, coins and friend button of the full card.
    Element<Node> CountsRow{this, "CardCounts"};
    Element<Label> InGameMutePlayerTitle{this, "InGameMutePlayerTitle"};

    /// Fetches the player's profile, then shows the full card, or the compact one in a match. `onFailed` runs
    /// when no card could be shown for want of a profile; `onHide` runs when the card closes, and at once for
    /// a player it refuses.
    /// Opens the match's card when a player's panel asks for it.
    static void ConnectToMatch();

    void Show(const std::string& userId, bool inMatch = false, Action onHide = {}, Action onFailed = {});
    void Show(Profile profile, Action onHide = {});
    void ShowInGame(Profile profile, Action onHide = {});
    /// The card opened on its gifts tab.
    void ShowGiftsOnly(const std::string& userId, Action onHide = {});
    void ShowGiftsOnly(Profile profile, Action onHide = {}, bool onCoins = false);
    /// The card opened on its private chat.
    void ShowChatOnly(const std::string& userId, Action onHide = {});
    void ShowChatOnly(Profile profile, Action onHide = {});
    void Hide();
    void CheckBlocks(const std::string& userId, const std::string& name, bool blocked, bool inMatch);

    /// The player shown last, or nothing.
    const Profile& Shown() const { return _profile; }
    /// The form of the card now open.
    enum class Form { Full, InMatch, GiftsOnly, ChatOnly };
    Form ShownForm() const { return _form; }
    /// Raised when the chat-only card has been filled; the private chat opens on it.
    Event<const Profile&> ChatOpened;

    void Awake() override;

private:
    enum class Fetch { Show, ShowInGame, GiftsOnly, ChatOnly };

    bool Refuses(const std::string& userId, const Action& onHide) const;
    void FetchAndShow(const std::string& userId, Fetch form, Action onHide, Action onFailed = {});
    void Begin(Profile profile, Form form);
    void ShowVIPState(bool withDays);
    void ShowLikes(Image& icon, Label& count, Button& button);
    void ShowHeader();
    void ResetFullPicture();
    void ShowAlbum();
    void ShowClosePlayers();
    void ShowClosePlayer(const UserInfo& info, PVL_PlayerPicture& picture, Label& name, Button& button,
                         Node& parent);
    void ShowDiscs();
    void ShowSocialIds();
    void ShowStatistics();
    void Open(Action onHide, Node& layout, Action beforeHide = {});
    void OpenReport();
    void CloseReport();

    // The actions behind the buttons.
    void Like(Label& count, Image& icon);
    void ViewFullPicture();
    void OpenClosePlayer(const UserInfo& info, Node& parent);
    void PreviewInUse(Stats::Type type);
    void OpenSocialLink(bool instagram);
    void ReportAndBlock();
    void Unblock();
    /// The friend button after a block or an unblock here.
    void ShowFriendship(FriendStatus status);
    /// On the match card: a blocked player is not heard either.
    void MuteSeatOf(const std::string& userId) const;
    void ShowMute();

    Profile _profile;
    Form _form = Form::Full;
    bool _inMatch = false;
    /// The full-size picture waits for the avatar.
    bool _playerAvaterSet = false;
    Sprite _avatar;
    /// Counts shows, so that an answer meant for an earlier one is dropped.
    int _showCount = 0;
    bool _liking = false;
};

}  // namespace Pelvar
