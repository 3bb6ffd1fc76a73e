/*
 * Fills the profile tab from the local player's records and connects its buttons.
 * UpdatePlayerStats redraws the tab section by section, reading PelvarPlayer afresh. It runs when
 * the tab is enabled, and on the events for the language, the stats and the edited details. A
 * bought country is first written into those records and then shown by the same redraw. The album
 * also has an event of its own, which redraws only its slots.
 */
#include "game/home/profile/PVL_ProfilePanel.h"

#include "game/account/PelvarPlayer.h"
#include "game/account/details/PVL_EditPlayerDetails.h"
#include "game/account/location/LocationManager.h"
#include "game/account/sharing/Invitations.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/input/SeparatedInputField.h"
#include "game/services/manager/FirebaseManager.h"
#include "game/social/albums/PVL_AlbumEditor.h"
#include "game/social/albums/PVL_AlbumViewer.h"
#include "game/social/card/PVL_MiniProfile.h"
#include "game/store/shop/PVL_StorePanel.h"
#include "game/store/shop/StoreItemDetail.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/navigation/PVL_NavBar.h"
#include "game/ui/text/LanguageSelector.h"
#include "game/ui/text/Translation.h"

namespace Pelvar {
namespace {

std::string WithCommas(std::int64_t number) {
    return Extensions::ToFullFormat(number);
}

/// A bar is never quite empty.
float BarAmount(int part, int whole) {
    // The result runs from 0.1 to 1: 30 wins in 60 games give 0.1 + 0.9 * 0.5 = 0.55. A whole of 0
    // is caught before the division, and a part greater than the whole is held at a full bar.
    return 0.1f + 0.9f * (whole == 0 ? 0 : Clamp01(static_cast<float>(part) / static_cast<float>(whole)));
}

void ShowCaptioned(Label& label, std::string_view captionKey, int number) {
    const std::string bold = base::Format("<size=18><b>{0}</b></size>", number);
    const std::string caption = Translation::Get(captionKey);
    // For a right-to-left language the string itself is turned round, with the number first, then
    // the colon and the caption.
    label.SetText(LanguageSelector::IsLTR() ? caption + ": " + bold : bold + " :" + caption);
}

/// Opens the store on that category, through the store's tab unless it is already current.
void OpenStore(PVL_StorePanel::CATEGORIES category) {
    PVL_StorePanel* store = PVL_StorePanel::Find();
    if (!store) return;
    store->NavToCategory(category);
    PVL_NavBar& bar = *PVL_NavBar::Instance();
    if (bar.CurrentIndex() != PVL_NavBar::StoreTab) bar.Toggles[PVL_NavBar::StoreTab]->OnClick();
}

}  // namespace

REGISTER_COMPONENT(PVL_ProfilePanel);

void PVL_ProfilePanel::Start() {
    for (Button* button : {EditDetailsButton.Get(), ChangeAvatarButton.Get()}) {
        // The layer is looked up at the tap, so it need not exist yet when Start runs.
        button->OnClick.Add(*this, [] { PVL_LevelThreeParent::Instance()->EditPlayerDetails->Show(); });
    }
    _changeNameButton->OnClick.Add(*this, [this] { ChangePlayerName(); });
    _pickImageButton->OnClick.Add(*this, [this] { PickImage(); });
    SharePlayerId->OnClick.Add(*this, Invitations::ShareId);
    AlbumButton->OnClick.Add(*this, [this] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        PVL_LevelThreeParent::Instance()->AlbumEditor->Show();
        UpdateAlbumImages();
    });
    BuyCoinsButton->OnClick.Add(*this, [] { OpenStore(PVL_StorePanel::CATEGORIES::COINS); });
    BuyVIPButton->OnClick.Add(*this, [] { OpenStore(PVL_StorePanel::CATEGORIES::VIP); });
    StrikerButton->OnClick.Add(*this, [this] { PreviewInUse(Stats::Type::Striker); });
    PucksButton->OnClick.Add(*this, [this] { PreviewInUse(Stats::Type::Puck); });
    ChangeCountryButton->OnClick.Add(*this, [this] {
        _countryPopup->Show(Guard([this] {
            // The redraw takes the country from the local profile, so the new code has to be
            // stored there first.
            PelvarPlayer::LocalMiniProfile().CountryCode = _countryPopup->SelectedCountry;
            UpdatePlayerStats();
        }));
    });
    PVL_AlbumEditor::AlbumChanged.Add(*this, [this] { UpdateAlbumImages(); });
    // A change of language needs the full redraw too, because the captions are translated at the
    // moment they are set.
    for (Event<>* change : {&LanguageSelector::updateLanguage, &PelvarPlayer::PlayerStatsUpdated,
                            &PVL_EditPlayerDetails::OnDetailsChanged}) {
        change->Add(*this, [this] { UpdatePlayerStats(); });
    }
}

void PVL_ProfilePanel::OnEnable() {
    UpdatePlayerStats();
    FirebaseManager::CrashlyticsSetCustomKey("Level-One-Panel", GetNode().Name);
}

void PVL_ProfilePanel::UpdatePlayerStats() {
    // Each step reads the records for itself and takes nothing from the step before.
    ShowIdentity();
    ShowBalances();
    UpdateAlbumImages();
    ShowClosePlayers();
    ShowDiscs();
    ShowStatistics();
}

void PVL_ProfilePanel::ShowIdentity() {
    const MiniProfile& profile = PelvarPlayer::LocalMiniProfile();
    PlayerName->SetUnshapedText(profile.DisplayName);
    // While the profile has no id, the label keeps the text it had.
    if (!profile.PlayerId.empty()) {
        PlayerId->SetText(Translation::Format(
            "Player-Id", "<b>" + SeparatedInputField::SeparateString(profile.PlayerId, 3, "-") + "</b>"));
    }
    _instagram.Show(profile.InstagramID);
    _snapchat.Show(profile.SnapchatID);

    // The button depends on the code, the image on whether a flag was found. A player whose
    // country has no picture can therefore still change it.
    ChangeCountryButton->SetActive(!profile.CountryCode.empty());
    const Sprite flag = LocationManager::FlagOf(profile.CountryCode);
    FlagImage->SetSprite(flag);
    FlagImage->SetActive(static_cast<bool>(flag));

    // Only what needs an avatar may follow this line, since a player without one leaves here.
    if (profile.AvatarUrl.empty()) return;
    PlayerPicture->SetPlayerPicture(profile.AvatarUrl, profile.UserId, PelvarPlayer::LocalStats().IsVIP());
    PVL_NavBar::Instance()->UpdateAvatar();
}

void PVL_ProfilePanel::ShowBalances() {
    const ProfileStats& stats = PelvarPlayer::LocalStats();
    LikesCount->SetText(WithCommas(PelvarPlayer::LocalMiniProfile().LikeCount));
    CoinsCount->SetText(WithCommas(stats.Coins));

    const bool isVIP = stats.IsVIP();
    // The cast keeps the fraction for the rounding up below: 36 hours left are 1.5 days, shown as
    // 2. A division of whole numbers would give 1. For a player without VIP the value goes unused.
    const double daysLeft =
        static_cast<double>((stats.VIPUntil - JDateTime::Now()).Milliseconds) / MillisecondsPerDay;
    VIPCount->SetText(isVIP ? Extensions::ToDaysFormat(static_cast<int>(std::ceil(daysLeft)))
                            : Translation::Get("Not-VIP"));
    // Both groups are set on each redraw, so that VIP beginning or ending while the tab is open
    // changes them in either direction.
    for (const Ref<Node>& element : VIPElements) element->SetActive(isVIP);
    for (const Ref<Node>& element : NonVIPElements) element->SetActive(!isVIP);
}

void PVL_ProfilePanel::UpdateAlbumImages() {
    const MiniProfile& profile = PelvarPlayer::LocalMiniProfile();
    // Gives an empty value where a list is shorter than the index. A slot may thus lack a
    // thumbnail, a like count or a badge, without a read past the end.
    const auto part = [](const auto& elements, std::size_t i) {
        return i < elements.size() ? elements[i] : std::remove_cvref_t<decltype(elements[i])>{};
    };
    // The number of buttons decides the number of slots, and extra elements in the other lists are
    // ignored.
    std::vector<PVL_AlbumViewer::AlbumButtons> slots(AlbumSlotButtons.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        slots[i].Button = AlbumSlotButtons[i];
        slots[i].Thumbnail = part(AlbumImages, i);
        slots[i].LikeCount = part(AlbumSlotLikes, i);
        slots[i].VIPBadge = part(AlbumSlotVipBadges, i);
    }
    const bool isVIP = PelvarPlayer::LocalStats().IsVIP();
    PVL_AlbumViewer::ShowAlbum(slots, profile.UserId, profile.DisplayName,
                               PVL_PlayerPicture::GetPictureDetails(profile.AvatarUrl, profile.UserId, isVIP),
                               profile.Album, isVIP);
}

void PVL_ProfilePanel::ShowClosePlayers() {
    const MiniProfile& profile = PelvarPlayer::LocalMiniProfile();
    // Both calls are made before the results are joined, because each also fills its own widgets.
    // Written inside the `||`, the nemesis would be skipped whenever there is a best friend.
    const bool hasBestFriend = _bestFriend.Show(profile.BestFriend, profile.BestFriendUserInfo);
    const bool hasNemesis = _nemesis.Show(profile.Nemesis, profile.NemesisUserInfo);
    PlayersInteractionHolder->SetActive(hasBestFriend || hasNemesis);
}

void PVL_ProfilePanel::PreviewInUse(Stats::Type type) const {
    const MiniProfile& profile = PelvarPlayer::LocalMiniProfile();
    StoreItemDetail::PreviewInUse(type, profile.StrikerId, profile.PucksId);
}

void PVL_ProfilePanel::ShowDiscs() {
    const MiniProfile& profile = PelvarPlayer::LocalMiniProfile();
    const Unlockables& looks = GameStatics::AllData();
    // An empty id in the profile stands for the default striker, and likewise for the default
    // pucks below.
    const auto& striker =
        *looks.Find<StrikerStats>(profile.StrikerId.empty() ? "Striker_Default_0" : profile.StrikerId);
    StrikerImage->SetSprite(striker.Sprite);
    StrikerHighlightColor->SetColor(striker.HighlightColor);

    const auto& pucks = *looks.Find<PucksStats>(profile.PucksId.empty() ? "Puck_Default_0" : profile.PucksId);
    BlackPuckImage->SetSprite(pucks.BlackSprite);
    WhitePuckImage->SetSprite(pucks.WhiteSprite);
    RedPuckImage->SetSprite(pucks.RedSprite);

    // The default discs may be missing from the catalogue, and then there is nothing to preview.
    const ItemData& items = GameStatics::Data().Items;
    // The test uses the id of the look that was found and not the one in the profile, which is
    // empty for a player on the default.
    StrikerButton->SetInteractable(items.FindItemWithId(striker.Id, Stats::Type::Striker) != nullptr);
    PucksButton->SetInteractable(items.FindItemWithId(pucks.Id, Stats::Type::Puck) != nullptr);
}

void PVL_ProfilePanel::ShowStatistics() {
    const ProfileStats& stats = PelvarPlayer::LocalStats();
    ShowCaptioned(*GamesPlayed, "Stat-Games", stats.Games);
    ShowCaptioned(*GamesWon, "Stat-Wins", stats.Wins);
    WinsSlider->SetFillAmount(BarAmount(stats.Wins, stats.Games));
    ShowCaptioned(*CurrentWinningStreak, "Stat-Current", stats.WinningStreak());
    ShowCaptioned(*MaxWinningStreak, "Stat-Best", stats.MaxWinningStreak);
    // Compares the present streak with the best one: 3 of 12 gives 0.1 + 0.9 * 0.25 = 0.325, and a
    // streak that equals the best fills the bar.
    WinningStreakSlider->SetFillAmount(BarAmount(stats.WinningStreak(), stats.MaxWinningStreak));

    PucksInPocket->SetText(Extensions::ToKFormat(stats.TotalPucks));
    MaxPucksInPocketPerTurn->SetText(Extensions::ToKFormat(stats.MaxPucksPerTurn));
    FriendsCount->SetText(std::to_string(stats.Friends));
    MostCoinsCollected->SetText(Extensions::ToKFormat(stats.MaxCoinsCollected));
    AllTimeCoinsCollected->SetText(Extensions::ToKFormat(stats.AllTimeCoinsCollected));
    AllTimeSpent->SetText(Extensions::ToKFormat(stats.AllTimeSpent));
}

void PVL_ProfilePanel::SocialId::Show(const std::string& id) const {
    // The label is filled even when it is about to be hidden, so no old id stays in it. Just one
    // of the two elements is visible afterwards.
    Id->SetUnshapedText(id);
    Id->SetActive(!id.empty());
    Missing->SetActive(id.empty());
}

bool PVL_ProfilePanel::ClosePlayer::Show(const std::string& userId, const UserInfo& info) const {
    // Comes before the early return and before the Add below. Each redraw adds a handler, so
    // without this a tap would also open the cards of players shown earlier.
    Opener->OnClick.Clear();
    // The id and the details arrive separately and both are needed. An id whose details are empty
    // counts as no player.
    if (userId.empty() || info.UserId.empty()) {
        Name->SetText("-");
        Picture->SetDefault();
        Opener->SetInteractable(false);
        return false;
    }
    Name->SetUnshapedText(info.DisplayName);
    Picture->SetPlayerPicture(info.AvatarUrl, userId, info.IsVIP());
    Opener->SetInteractable(true);
    // The id is captured by value, since the handler outlives the reference passed in. This struct
    // is no component, so the button itself is named as the handler's owner, where the panel's own
    // handlers name the panel.
    Opener->OnClick.Add(*Opener, [userId] {
        if (PVL_MiniProfile* card = PVL_MiniProfile::Current()) card->Show(userId, false);
    });
    return true;
}

}  // namespace Pelvar
