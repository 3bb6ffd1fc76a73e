/*
 * Fills and opens the card of another player in one of four forms: full, in a match, gifts only or
 * chat only. The calls that take a user id fetch the profile and pass it to the overload that
 * takes one. That overload calls Begin, which stores the profile and switches the sections, then
 * the fillers that read it, and last Open, which shows the panel and registers the back handler.
 * Closing by button goes through the back manager, so that handler also runs the caller's onHide.
 * The show count ties late answers to the show that asked for them.
 */
#include "game/social/card/PVL_MiniProfile.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/account/PelvarPlayer.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/foundation/GameStatics.h"
#include "game/match/driver/GameManager.h"
#include "game/match/driver/MatchEvents.h"
#include "game/social/albums/PVL_AlbumViewer.h"
#include "game/social/card/CardText.h"
#include "game/social/card/ChallengeMode.h"
#include "game/social/card/FriendStatusSprites.h"
#include "game/social/card/FullProfilePicture.h"
#include "game/social/card/OnlineBadge.h"
#include "game/social/card/OtherPlayerProfile.h"
#include "game/social/gifts/MiniProfileGifts.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/motion/AnimationCurves.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"

namespace Pelvar {
namespace {

constexpr Color LikedColour{1, 0, 0.15f, 1};
constexpr Color NotLikedColour{0, 0, 0, 0.75f};
constexpr float ReportSeconds = 0.15f;
constexpr float ReportScale = 1.1f;

// A fetch can succeed and still bring no player, with an empty id or the Unknown one.
bool IsUsable(const PlayerMiniProfile* profile) {
    return profile && !profile->UserId.empty() && profile->UserId != PlayerMiniProfile::Unknown;
}

// Takes the loading spinner down before raising the error, so the message does not appear beneath
// a spinner that nothing else would remove.
void FetchFailed(std::string_view reason, std::string_view error) {
    Log::Error(fmt::format("[miniProfile]::error loading : Error occured while {}, error={}", reason, error));
    GenericPopUp::HideLoading();
    FeedbackManager::ShowGeneralError();
}

/// The match's own card, which its scene holds once.
PVL_MiniProfile* MatchCard() {
    Node* card = FindNode("MiniProfile");
    return card ? card->Get<PVL_MiniProfile>() : nullptr;
}

}  // namespace

REGISTER_COMPONENT(PVL_MiniProfile);

void PVL_MiniProfile::ConnectToMatch() {
    // The subscription belongs to a world service and not to a card, and Replace keeps a repeated
    // call from adding a second handler. The card itself is looked up each time the event is
    // raised.
    MatchEvents::Get().CardAsked.Replace(World::Current().Service<Object>(),
                                         [](const std::string& userId, bool fromSeat) {
                                             if (!GameManager::Instance()) return;
                                             if (PVL_MiniProfile* card = MatchCard())
                                                 card->Show(userId, fromSeat);
                                         });
}

PVL_MiniProfile* PVL_MiniProfile::Current() {
    // During a match the answer is the match's card or nothing; it does not fall back to the home
    // scene's card.
    if (GameManager::Instance()) return MatchCard();
    if (const Ref<PVL_LevelThreeParent> popups = PVL_LevelThreeParent::Instance())
        return popups->MiniProfile.Get();
    return nullptr;
}

// Wires the buttons whose action is the same for every player. Those that depend on the player are
// set again on each show.
void PVL_MiniProfile::Awake() {
    SetBackButton();
    // Asks the back manager instead of calling Hide, because only the handler registered in Open
    // also runs beforeHide and onHide.
    const auto back = [] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MinorActionButton);
        BackManager::Instance().Back();
    };
    CloseButton->OnClick.Add(*this, back);
    FullProfilePicture->CloseButton->OnClick.Add(*this, back);
    ReportButton->OnClick.Add(*this, [this] { OpenReport(); });
    // Each handler copies its own onCoins, as the loop variable is gone by the time of a click.
    for (const bool onCoins : {false, true}) {
        (onCoins ? GiftCoinsButton : GiftVIPButton)->OnClick.Add(*this, [this, onCoins] {
            // There is no player to give to before the first show, and the match card does not
            // lead to gifts.
            if (!_profile || _inMatch) return;
            PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
            ShowGiftsOnly(_profile, {}, onCoins);
        });
    }
}

// Refuses the local player and the ids that IsPrevUser accepts. It runs onHide at once, so a
// caller that covered its own view while waiting for the card gets its signal to uncover it.
bool PVL_MiniProfile::Refuses(const std::string& userId, const Action& onHide) const {
    if (!GameStatics::IsPrevUser(userId) && userId != PelvarPlayer::UserId()) return false;
    Call(onHide);
    return true;
}

void PVL_MiniProfile::Show(const std::string& userId, bool inMatch, Action onHide, Action onFailed) {
    FetchAndShow(userId, inMatch ? Fetch::ShowInGame : Fetch::Show, std::move(onHide), std::move(onFailed));
}

void PVL_MiniProfile::ShowGiftsOnly(const std::string& userId, Action onHide) {
    FetchAndShow(userId, Fetch::GiftsOnly, std::move(onHide));
}

void PVL_MiniProfile::ShowChatOnly(const std::string& userId, Action onHide) {
    FetchAndShow(userId, Fetch::ChatOnly, std::move(onHide));
}

void PVL_MiniProfile::FetchAndShow(const std::string& userId, Fetch form, Action onHide, Action onFailed) {
    // Refusal and the empty id are settled before the spinner goes up, so neither path has one to
    // take down.
    if (Refuses(userId, onHide)) return;
    // The fetch never answers for an empty id, so asking would leave the spinner up for good.
    if (userId.empty()) {
        FetchFailed("fetching MiniProfile", "empty user id");
        return Call(onFailed);
    }

    GenericPopUp::ShowLoading(0.85f);
    // A view is enough for the later callback, since both texts are literals that live as long as
    // the program.
    const std::string_view failure =
        form == Fetch::Show || form == Fetch::ShowInGame ? "fetching MiniProfile" : "creating a new thread";
    PelvarCloudMethods::GetPlayerMiniProfile(
        userId, Guard([this, form, onHide](Profile profile) {
            GenericPopUp::HideLoading();
            if (!IsUsable(profile.get())) {
                Log::Error(
                    "[miniProfile]::error loading : Error occured while fetching MiniProfile, error = "
                    "miniProfile is null");
                FeedbackManager::ShowGeneralError();
                return;
            }
            // Each overload checks Refuses again, this time with the id in the profile that came
            // back.
            switch (form) {
                case Fetch::Show: return Show(std::move(profile), onHide);
                case Fetch::ShowInGame: return ShowInGame(std::move(profile), onHide);
                case Fetch::GiftsOnly: return ShowGiftsOnly(std::move(profile), onHide);
                case Fetch::ChatOnly: return ShowChatOnly(std::move(profile), onHide);
            }
        }),
        Guard([failure, onFailed](const std::string& error) {
            FetchFailed(failure, error);
            Call(onFailed);
        }),
        true);
}

// Must come first in every form: the fillers read _profile, and ShowHeader copies the count raised
// here.
void PVL_MiniProfile::Begin(Profile profile, Form form) {
    _profile = std::move(profile);
    _form = form;
    _inMatch = form == Form::InMatch;
    // Makes answers to earlier shows stale. An avatar asked for by show 5 that arrives during show
    // 6 compares 5 with 6 and is dropped.
    ++_showCount;
    _liking = false;
    // A sub-view of the player shown before has no business over this one.
    if (FullProfilePicture->IsUp()) FullProfilePicture->Hide();
    ReportPopup->SetActive(false);
    // Every section is set on every show, because the same card is reused. After a full card, a
    // match card must turn the scroll view, layout and counts off as well as turning its own
    // section on.
    GiftsGameObject->SetActive(form == Form::GiftsOnly);
    ChatGameObject->SetActive(form == Form::ChatOnly);
    ProfileScrollRect->SetActive(form == Form::Full);
    ProfileLayout->SetActive(form == Form::Full);
    CountsRow->SetActive(form == Form::Full);
    InGameProfileGameObject->SetActive(form == Form::InMatch);
    // Hide disables this button, so a card shown again while closing would otherwise have no
    // working close button.
    CloseButton->SetInteractable(true);
}

void PVL_MiniProfile::Show(Profile profile, Action onHide) {
    // The null test has to come first, since Refuses needs the id. A null profile ends here
    // without calling onHide.
    if (!profile || Refuses(profile->UserId, onHide)) return;
    Begin(std::move(profile), Form::Full);
    // Read through the member from here on, because the parameter has been moved from.
    const PlayerMiniProfile& shown = *_profile;

    ShowVIPState(true);
    ShowLikes(*LikeIcon, *LikeCount, *LikeButton);
    ProfileScrollRect->SetVerticalPosition(1);
    CoinsCount->SetText(CardText::Count(shown.Coins));
    ShowHeader();
    ShowAlbum();
    ShowClosePlayers();
    ShowDiscs();
    ShowSocialIds();
    ShowStatistics();
    FriendAction->Refresh(_profile);
    OnlineBadgeUi->UpdateStatus(static_cast<int>(shown.State));
    // Only a player who is online and not in a room gets the challenge section.
    ChallengeMode->ChallengeHolder->SetActive(shown.State == PlayerState::Online);
    ChallengeMode->Init(_profile);
    CheckBlocks(shown.UserId, shown.DisplayName, shown.Blocked, false);
    Open(std::move(onHide), *ProfileLayout);
}

void PVL_MiniProfile::ShowInGame(Profile profile, Action onHide) {
    if (!profile || Refuses(profile->UserId, onHide)) return;
    Begin(std::move(profile), Form::InMatch);
    ShowVIPState(false);
    ShowLikes(*InGameLikeIcon, *InGameLikeCount, *InGameLikeButton);
    ShowHeader();
    InGameFriendAction->Refresh(_profile);
    // Everyone the match card shows is at the table.
    OnlineBadgeUi->UpdateStatus(static_cast<int>(PlayerState::InRoom));
    CheckBlocks(_profile->UserId, _profile->DisplayName, _profile->Blocked, true);
    ShowMute();
    Open(std::move(onHide), *InGameProfileGameObject);
}

// A fetched profile arrives with onCoins false and opens on the VIP toggle; the card's own coins
// button passes true.
void PVL_MiniProfile::ShowGiftsOnly(Profile profile, Action onHide, bool onCoins) {
    if (!profile || Refuses(profile->UserId, onHide)) return;
    Begin(std::move(profile), Form::GiftsOnly);
    Gifts->Reset(_profile->UserId);
    (onCoins ? Gifts->CoinsToggle : Gifts->VIPToggle)->SetIsOn(true);
    ShowVIPState(false);
    ShowHeader();
    OnlineBadgeUi->UpdateStatus(static_cast<int>(_profile->State));
    CheckBlocks(_profile->UserId, _profile->DisplayName, _profile->Blocked, false);
    // Runs before Hide, so the profile's scroll view has replaced the gifts while the panel
    // closes.
    Open(std::move(onHide), *GiftsLayout, [this] {
        ProfileScrollRect->SetVerticalPosition(0);
        ProfileScrollRect->SetActive(true);
        GiftsGameObject->SetActive(false);
    });
}

void PVL_MiniProfile::ShowChatOnly(Profile profile, Action onHide) {
    // Stricter than the other forms: an empty or Unknown id is turned away here too, with an error
    // shown, before a chat can be opened on it.
    if (!IsUsable(profile.get())) {
        Log::Error(
            "[miniProfile]::error loading : Error occured while fetching MiniProfile, error = "
            "miniProfile is null");
        return FeedbackManager::ShowGeneralError();
    }
    if (Refuses(profile->UserId, onHide)) return;
    Begin(std::move(profile), Form::ChatOnly);
    ShowVIPState(false);
    ShowHeader();
    OnlineBadgeUi->UpdateStatus(static_cast<int>(_profile->State));
    CheckBlocks(_profile->UserId, _profile->DisplayName, _profile->Blocked, false);
    // Clearing the id as the card closes keeps the rule that it is empty unless a chat is open.
    Open(std::move(onHide), *ChatLayout, [this] { ActiveChatUserId.clear(); });
    // Raised last, when the sections are filled, the panel is up and the back handler is
    // registered, so a listener finds the card ready.
    ChatOpened(_profile);
}

// The common end of every form. The layout must be a node of the card itself, because the rebuild
// handed to Invoke below keeps a reference to it.
void PVL_MiniProfile::Open(Action onHide, Node& layout, Action beforeHide) {
    // Read before the panel is shown, since afterwards the node would be active in either case.
    const bool wasOpen = GetNode().ActiveSelf();
    PVL_LevelThreePanel::Show(Guard([this] { CloseButton->SetInteractable(true); }));
    // Showing over an open card changes what it shows; its back handler is the old one's.
    if (wasOpen) BackManager::ConsumeBackOf(*this);
    // The order matters: beforeHide still finds the card as it was, and onHide runs only after
    // Hide has been called.
    BackManager::RegisterBack(Guard([this, onHide = std::move(onHide), beforeHide = std::move(beforeHide)] {
                                  Call(beforeHide);
                                  Hide();
                                  Call(onHide);
                              }),
                              this);
    Invoke(0, [&layout] { GameStatics::ForceRebuildLayoutImmediate(layout); });
}

void PVL_MiniProfile::Hide() {
    // Stops a second press during the closing from asking the back manager to go back once more.
    // Begin enables the button again.
    CloseButton->SetInteractable(false);
    if (OtherPlayerProfile->IsOpen()) OtherPlayerProfile->GetNode().SetActive(false);
    PVL_LevelThreePanel::Hide();
}

// Works for every form; only the full card asks for the count of VIP days.
void PVL_MiniProfile::ShowVIPState(bool withDays) {
    const bool isVIP = _profile->PlayerStats.IsVIP();
    for (const Ref<Node>& element : VIPElements) element->SetActive(isVIP);
    for (const Ref<Node>& element : NonVIPElements) element->SetActive(!isVIP);
    if (withDays) VIPCount->SetText(CardText::VIPDays(_profile->PlayerStats.VIPUntil));
}

// The full card and the match card have their own like widgets and share this code. The handler
// keeps references to them, which holds because they belong to the card.
void PVL_MiniProfile::ShowLikes(Image& icon, Label& count, Button& button) {
    icon.SetColor(_profile->IsLiked ? LikedColour : NotLikedColour);
    count.SetText(CardText::Count(_profile->LikeCount));
    // Replaced and not added, or a card shown three times would send three likes for one tap.
    button.OnClick.Replace(*this, [this, &count, &icon] { Like(count, icon); });
}

void PVL_MiniProfile::ShowHeader() {
    const PlayerMiniProfile& shown = *_profile;
    CardText::ShowFlag(*FlagImage, shown.CountryCode);
    CardText::ShowName(*ProfileName, shown.DisplayName);
    ProfileId->SetText(CardText::PlayerId(shown.PlayerId));
    // Puts the default avatar in first, so the previous player's face is not seen at full size
    // while the new one loads.
    ResetFullPicture();
    ViewFullPictureButton->OnClick.Replace(*this, [this] { ViewFullPicture(); });

    // Cleared before the request, because a picture that came back at once would otherwise be
    // wiped again.
    _playerAvaterSet = false;
    _avatar = {};
    // Copied by value into the callback, to be compared with the member as it stands when the
    // picture arrives.
    const int show = _showCount;
    PlayerPicture->SetPlayerPicture(shown.AvatarUrl, shown.UserId, shown.PlayerStats.IsVIP(),
                                    Guard([this, show](const Sprite& picture) {
                                        if (show != _showCount) return;
                                        _playerAvaterSet = true;
                                        _avatar = picture;
                                        FullProfilePicture->SetPicture(picture);
                                    }));
}

void PVL_MiniProfile::ResetFullPicture() {
    FullProfilePicture->SetPicture(FeedbackManager::DefaultProfileAvatar());
}

// Builds one entry for each image of the row, in order.
void PVL_MiniProfile::ShowAlbum() {
    const PlayerMiniProfile& shown = *_profile;
    std::vector<PVL_AlbumViewer::AlbumButtons> row;
    for (std::size_t i = 0; i < AlbumImages.size(); ++i) {
        PVL_AlbumViewer::AlbumButtons& button = row.emplace_back();
        button.Button = AlbumImages[i];
        // The thumbnail is found by the index of its button: the third one, with i = 2, looks for
        // CardAlbumPicture2. Without such a child the entry keeps its default thumbnail.
        if (Node* picture = AlbumImages[i]->GetNode().Find("CardAlbumPicture" + std::to_string(i)))
            button.Thumbnail = picture->Get<Image>();
    }
    // Another player's pictures open for a VIP; the others keep the click that offers VIP.
    PVL_AlbumViewer::ShowAlbum(
        row, shown.UserId, shown.DisplayName,
        PVL_PlayerPicture::GetPictureDetails(shown.AvatarUrl, shown.UserId, shown.PlayerStats.IsVIP()),
        shown.Album, PelvarPlayer::LocalStats().IsVIP());
}

void PVL_MiniProfile::ShowClosePlayers() {
    const PlayerMiniProfile& shown = *_profile;
    // The section disappears only when both are missing. With just one of them, the other slot
    // shows a dash.
    PlayersInteractionsHolder->SetActive(!shown.BestFriend.UserId.empty() || !shown.Nemesis.UserId.empty());
    ShowClosePlayer(shown.BestFriend, *BestFriendPlayerPicture, *BestFriendName, *BestFriendButton,
                    *BestFriendImageParent);
    ShowClosePlayer(shown.Nemesis, *NemesisPlayerPicture, *NemesisName, *NemesisButton, *NemesisImageParent);
}

void PVL_MiniProfile::ShowClosePlayer(const UserInfo& info, PVL_PlayerPicture& picture, Label& name,
                                      Button& button, Node& parent) {
    // The slot is reused for each player, so the old click goes before the early return; otherwise
    // an empty slot would still open the previous player's friend.
    button.OnClick.Remove(*this);
    if (info.UserId.empty()) {
        picture.SetDefault();
        name.SetText("-");
        button.SetInteractable(false);
        return;
    }
    const bool isMe = info.UserId == PelvarPlayer::UserId();
    if (isMe) {
        name.SetText(Translation::Get("You"));
    } else {
        CardText::ShowName(name, info.DisplayName);
    }
    picture.SetPlayerPicture(info.AvatarUrl, info.UserId, info.IsVIP());
    // The button is closed only when the entry is the local player and is marked blocked. For
    // anyone else the mark alone does not disable it.
    const bool opens = !(isMe && info.Blocked);
    button.SetInteractable(opens);
    // The info is copied because the profile it comes from may be replaced before the click; the
    // parent is a node of the card and can be held by reference.
    if (opens) button.OnClick.Add(*this, [this, info, &parent] { OpenClosePlayer(info, parent); });
}

void PVL_MiniProfile::ShowDiscs() {
    const PlayerMiniProfile& shown = *_profile;
    const Unlockables& looks = GameStatics::AllData();
    // An empty id becomes the default here, and an id the loaded data does not know becomes the
    // default after the lookup. If even the default is absent, the images stay as they are and the
    // button is disabled.
    const std::string strikerId = shown.StrikerId.empty() ? "Striker_Default_0" : shown.StrikerId;
    const std::string pucksId = shown.PucksId.empty() ? "Puck_Default_0" : shown.PucksId;
    const ItemData& items = GameStatics::Data().Items;

    const StrikerStats* striker = looks.Find<StrikerStats>(strikerId);
    if (!striker) striker = looks.Find<StrikerStats>("Striker_Default_0");
    if (striker) {
        StrikerImage->SetSprite(striker->Sprite);
        StrikerHighlightColor->SetColor(striker->HighlightColor);
    }
    const PucksStats* pucks = looks.Find<PucksStats>(pucksId);
    if (!pucks) pucks = looks.Find<PucksStats>("Puck_Default_0");
    if (pucks) {
        BlackPuckImage->SetSprite(pucks->BlackSprite);
        WhitePuckImage->SetSprite(pucks->WhiteSprite);
        RedPuckImage->SetSprite(pucks->RedSprite);
    }
    // A preview needs the store of the home scene, and an item it sells.
    const bool hasStore = static_cast<bool>(PVL_LevelThreeParent::Instance());
    // Looks up the id of the item actually found, so after a fallback the store is asked about the
    // default on display and not about the id in the profile. The null test before it guards that
    // access.
    StrikerButton->SetInteractable(hasStore && striker &&
                                   items.FindItemWithId(striker->Id, Stats::Type::Striker) != nullptr);
    PucksButton->SetInteractable(hasStore && pucks &&
                                 items.FindItemWithId(pucks->Id, Stats::Type::Puck) != nullptr);
    StrikerButton->OnClick.Replace(*this, [this] { PreviewInUse(Stats::Type::Striker); });
    PucksButton->OnClick.Replace(*this, [this] { PreviewInUse(Stats::Type::Puck); });
}

void PVL_MiniProfile::ShowSocialIds() {
    const PlayerMiniProfile& shown = *_profile;
    const auto showOne = [this](const std::string& id, Button& link, Label& text, bool instagram) {
        // An account that was never given may come as an empty id or as the Unknown marker, and
        // both hide the link.
        const bool present = !id.empty() && id != PlayerMiniProfile::Unknown;
        link.SetActive(present);
        text.SetUnshapedText(present ? id : "");
        link.OnClick.Replace(*this, [this, instagram] { OpenSocialLink(instagram); });
        return present;
    };
    // Both results are taken before they are combined. Calling showOne inside the test below would
    // skip Snapchat whenever Instagram is present.
    const bool instagram = showOne(shown.InstagramID, *InstagramLink, *InstagramId, true);
    const bool snapchat = showOne(shown.SnapchatID, *SnapchatLink, *SnapchatId, false);
    SocialLinks->SetActive(instagram || snapchat);
}

void PVL_MiniProfile::ShowStatistics() {
    CardText::ShowStatistics(_profile->PlayerStats, *GamesCount, *WinsCount, *StreakCount);
}

// Chooses between three states: blocked by the local player, blocked by the other one, or neither.
// The report button remains only in the last.
void PVL_MiniProfile::CheckBlocks(const std::string& userId, const std::string& name, bool blocked,
                                  bool inMatch) {
    (void)name;
    // Tested first, so when both have blocked each other the local block is the one shown.
    if (PelvarPlayer::LocalPlayer().IsBlocked(userId)) {
        ReportButton->SetActive(false);
        BlockHolder->SetActive(true);
        LocalBlockHolder->SetActive(true);
        OtherBlockHolder->SetActive(false);
    } else if (blocked) {
        ReportButton->SetActive(false);
        BlockHolder->SetActive(true);
        LocalBlockHolder->SetActive(false);
        OtherBlockHolder->SetActive(true);
    } else {
        ReportButton->SetActive(true);
        BlockHolder->SetActive(false);
    }
    ConfirmReport->OnClick.Replace(*this, [this] { ReportAndBlock(); });
    UnblockButton->OnClick.Replace(*this, [this] { Unblock(); });
    // Unblocking is offered on the cards outside a match only.
    UnblockButton->SetActive(!inMatch);
}

void PVL_MiniProfile::OpenReport() {
    ReportButton->SetActive(false);
    ReportPopup->SetActive(true);
    // Clears the reason picked for an earlier report; the group itself may be absent.
    if (ToggleGroup* reasons = ReasonsGroup.Get()) reasons->SetAllOff();
    CanvasGroup& sheet = *HolderCanvasGroup;
    // A closing animation may still be running on this sheet. Left alone, it would fade the sheet
    // out again and its completion would switch the popup off.
    Tweens::Kill(sheet);
    Tweens::Kill(sheet.GetNode());
    sheet.SetAlpha(0);
    // Starts transparent and a tenth too large, then settles to full opacity and scale 1 within
    // 0.15 s.
    sheet.GetNode().SetLocalScale(ReportScale);
    const Curve& ease = AnimationCurves::ACCELERATE_EASE();
    Tweens::Fade(sheet, 1, ReportSeconds).SetEase(ease);
    Tweens::Scale(sheet.GetNode(), 1, ReportSeconds).SetEase(ease);
    BackManager::RegisterBack(Guard([this] { CloseReport(); }), this);
}

// Plays the opening in reverse. The popup stays active until the scale tween completes, as
// switching it off sooner would cut the fade short.
void PVL_MiniProfile::CloseReport() {
    CanvasGroup& sheet = *HolderCanvasGroup;
    const Curve& ease = AnimationCurves::ACCELERATE_EASE();
    Tweens::Fade(sheet, 0, ReportSeconds).SetEase(ease);
    Tweens::Scale(sheet.GetNode(), ReportScale, ReportSeconds).SetEase(ease).OnComplete(*this, [this] {
        // A block made meanwhile keeps the report button away.
        if (!BlockHolder->ActiveSelf()) ReportButton->SetActive(true);
        ReportPopup->SetActive(false);
    });
}

}  // namespace Pelvar
