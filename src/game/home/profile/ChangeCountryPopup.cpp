/*
 * Sells the player a new country flag. Show slides the popup in and starts FillList, which adds
 * the cells over several frames and then marks the player's own country. Choosing a cell sets
 * SelectedCountry and decides whether the accept button works. Accepting goes through Buy, which
 * checks the coins and the connection, to Purchase, which sends the order. The popup closes
 * through BackManager, to which Show has given Hide as the handler.
 */
#include "game/home/profile/ChangeCountryPopup.h"

#include "base/Utf8.h"
#include "engine/tween/Tweens.h"
#include "game/account/PelvarPlayer.h"
#include "game/account/location/LocationManager.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/backend/reports/Reporter.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/input/SeparatedInputField.h"
#include "game/services/analytics/FirebaseAnalyticsClient.h"
#include "game/services/connection/ConnectivityTest.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/motion/AnimationCurves.h"
#include "game/ui/navigation/PVL_NavBar.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"
#include "hosted/analytics/AppEvents.h"
#include "protocol/Items.h"
#include "protocol/Refusals.h"

namespace Pelvar {
namespace {

constexpr float SlideSeconds = 0.25f;
constexpr float OpenY = 50;
constexpr float ClosedY = -50;
constexpr int FlagsPerRow = 4;
// A multiple of FlagsPerRow, so that a frame ends on a full row: 44 / 4 is 11 rows.
constexpr int CellsPerFrame = 44;

namespace refusals = protocol::refusals::Store;

// Rounds up, so that a row just begun counts as a row: 9 flags / 4 is 2.25, which gives 3.
float RowsOf(std::ptrdiff_t flags) {
    return std::ceil(static_cast<float>(flags) / FlagsPerRow);
}

void ShowOutOfCoins() {
    GenericPopUp::ShowMessage("Insufficient-Money-Title", "Insufficient-Money-Message");
}

void ShowRefusal(int code, const std::string& itemId) {
    // The loading popup was raised in Buy and must go whatever the code is.
    GenericPopUp::HideLoading();
    if (code == refusals::TooFewCoins) {
        ShowOutOfCoins();
        Reporter::ReportPlayer(
            "Pelvar", PelvarPlayer::UserId(), "Insufficient Money",
            base::Format("Coins={0},ItemId={1}", PelvarPlayer::LocalStats().Coins, itemId));
    } else if (code == refusals::UnknownType || code == refusals::NotOnOffer ||
               code == PelvarCloudMethods::Failed) {
        GenericPopUp::ShowMessage("General-Error-Occurred-Title", "General-Error-Occurred-Message");
    }
}

}  // namespace

REGISTER_COMPONENT(ChangeCountryPopup);

void ChangeCountryPopup::AddCell(const std::string& code) {
    Node& cell = Layout::Instantiate("home/country-cell", _flags->GetNode());
    cell.Name = code;
    const Sprite flag = LocationManager::FlagOf(code);
    cell.Find("Flag")->Get<Image>()->SetSprite(flag);
    // Nobody should pay for a flag that has no picture.
    cell.Get<Toggle>()->SetInteractable(static_cast<bool>(flag));
    cell.Find("Code")->Get<Label>()->SetText(base::ToUpper(code));
    // The event also comes when a flag is switched off, and only the one switched on may set the
    // choice.
    cell.Get<Toggle>()->OnValueChanged.Add(*this, [this, code](bool active) {
        if (active) OnCountryChanged(code);
    });
}

// A few rows in each frame of the slide, since making all of them would stall it.
Step ChangeCountryPopup::FillList() {
    const std::vector<std::string>& codes = LocationManager::FlagIds();
    // The count outlives the call, so opening a filled popup again adds no cells and goes straight
    // on to the selection.
    while (_cellCount < codes.size()) {
        AddCell(codes[_cellCount]);
        if (++_cellCount % CellsPerFrame == 0) co_await NextFrame();
    }
    SelectOwnCountry();
}

void ChangeCountryPopup::Awake() {
    for (Button* button : {BackButton.Get(), CancelButton.Get()}) {
        button->OnClick.Add(*this, [] { BackManager::Instance().Back(); });
    }
}

void ChangeCountryPopup::Show(Action successCallback) {
    const std::vector<Item>& offers = GameStatics::Data().Items.ChangeCountry;
    // Without an offer there is nothing to sell, and front() below needs at least one. The test of
    // ActiveSelf also makes a call during the closing slide do nothing, as the node is still
    // active then.
    if (GetNode().ActiveSelf() || offers.empty()) return;
    SetActive(true);
    GetNode().SetAsLastSibling();
    // The tweens are given just their end values, so the alpha and the position they start from
    // are set here.
    _fade->SetAlpha(0);
    Holder->SetAnchoredPosition({0, ClosedY});
    Animate(1, OpenY).OnComplete(*this, [this] { _slideLock.Release(); });
    PVL_NavBar::AllowSwiping(false);

    // Stays off until OnCountryChanged sees a country other than the player's own.
    AcceptButton->SetInteractable(false);
    StartStep(FillList());
    const Item item = offers.front();
    Price->SetText(SeparatedInputField::SeparateString(base::Format("{0:0}", item.Price), 3, ","));
    BackManager::RegisterBack(Guard([this] { Hide(); }));
    // Replaced and not added, since the popup is used again. Added handlers would pile up, and one
    // tap would buy once for each opening.
    AcceptButton->OnClick.Replace(*this, [=, this] { Buy(item, successCallback); });
}

void ChangeCountryPopup::Hide() {
    // The node is switched off only after the slide, which would otherwise not be seen.
    Animate(0, ClosedY).OnComplete(*this, [this] {
        _slideLock.Release();
        SetActive(false);
    });
    PVL_NavBar::AllowSwiping(true);
}

// Takes the slide lock, which the caller must release when the returned tween completes. The fade
// lasts just as long as the move, so that one completion stands for both.
Tween ChangeCountryPopup::Animate(float alpha, float y) {
    const Curve& ease = AnimationCurves::STANDARD_EASE_IN();
    _slideLock.Take(TypeName());
    Tweens::Fade(*_fade, alpha, SlideSeconds).SetEase(ease);
    return Tweens::AnchorMoveY(*Holder, y, SlideSeconds).SetEase(ease);
}

void ChangeCountryPopup::SelectOwnCountry() {
    const std::vector<std::string>& codes = LocationManager::FlagIds();
    const auto own = std::ranges::find(codes, PelvarPlayer::LocalMiniProfile().CountryCode);
    const std::ptrdiff_t position = own == codes.end() ? 0 : own - codes.begin();
    // Drops what was picked in an earlier opening, so that the popup starts from the player's
    // present country.
    _flags->SetAllOff();
    SelectedCountry.clear();
    // With 40 flags and the own one at index 20, this is 1 - 5 / 10 = 0.5. Index 0, which also
    // stands for a country not in the list, gives 1.
    Scroll->SetVerticalPosition(1 - RowsOf(position) / RowsOf(std::ssize(codes)));
    if (own != codes.end()) {
        // FillList adds the cells in the order of the codes, so an index in one is an index in the
        // other. That holds only once the own country's cell exists, which is why this runs after
        // the last cell.
        Toggle& flag = *_flags->Toggles()[position];
        flag.SetIsOn(true);
        Scroll->Reveal(flag.GetNode());
    }
}

void ChangeCountryPopup::OnCountryChanged(const std::string& countryCode) {
    SelectedCountry = countryCode;
    // The player's own country can be selected, but not bought.
    AcceptButton->SetInteractable(countryCode != PelvarPlayer::LocalMiniProfile().CountryCode);
}

void ChangeCountryPopup::Buy(const Item& item, Action successCallback) {
    // Spares a request that would be refused. The server may still answer TooFewCoins, and
    // ShowRefusal then shows the same message.
    if (item.Price > static_cast<float>(PelvarPlayer::LocalStats().Coins)) return ShowOutOfCoins();
    // Raised before the check, so that a second tap meanwhile cannot pay twice.
    GenericPopUp::ShowLoading();
    ConnectivityTest::CheckInternetConnection(Guard([=, this](bool online) {
        if (online) return Purchase(item, successCallback);
        GenericPopUp::HideLoading();
        GenericPopUp::ShowMessage("Connection-Issue-Title", "Connection-Issue-Message");
    }));
}

void ChangeCountryPopup::Purchase(const Item& item, Action successCallback) {
    const auto onBought = [this, successCallback](const auto&, const auto&) {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::StoreBuyItem);
        // Runs before the popup closes, while SelectedCountry still holds the country that was
        // bought. PVL_ProfilePanel reads it from there.
        Call(successCallback);
        GenericPopUp::HideLoading();
        FirebaseAnalyticsClient::LogEvent("Changed_Country", "CountryCode", SelectedCountry);
        hosted::AppEvents::Log("Changed_Country", 1, {{"CountryCode", SelectedCountry}});
        BackManager::Instance().Back([] {
            GenericPopUp::SimpleMessagePopUp()
                .SetMessage(Translation::GetRaw("Country-Changed"))
                .OnSubmit(Translation::Get("Close"))
                .Show();
        });
    };
    // The id is copied for the failure handler, because `item` is a reference that may be gone
    // when the answer comes. That handler uses no member, so it goes without Guard.
    PelvarCloudMethods::BuyItem(item.Id, protocol::items::ChangeCountryPrefix + SelectedCountry, "",
                                Guard(onBought), [id = item.Id](int code) { ShowRefusal(code, id); });
}

}  // namespace Pelvar
