/*
 * Looks up a friend by player id and has the server link that friend as the referrer in return for
 * a reward. An id comes from the search button, from the input field once it is full, or from the
 * link the app was opened with. Search reads the profile from the database and shows either that
 * player or the not-found text. Accept then sends the found user id to the server, and its success
 * shows the reward and closes the popup. Closing stores the setting that IsDue checks, so the
 * offer at start-up ends there.
 */
#include "game/store/referral/PVL_ReferralPopup.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "game/account/PelvarPlayer.h"
#include "game/account/sharing/Invitations.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/foundation/StoredSettings.h"
#include "game/services/links/FirebaseDynamicLinksClient.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/motion/AnimationCurves.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/StringExtension.h"
#include "game/ui/text/Translation.h"
#include "hosted/Backend.h"
#include "protocol/tree/Nodes.h"
#include "protocol/tree/Path.h"

namespace Pelvar {

namespace db = protocol::tree;

REGISTER_COMPONENT(PVL_ReferralPopup);

bool PVL_ReferralPopup::IsPlayerId(std::string_view text) {
    // The ranges are spelled out, so only ASCII passes: "ab_12-XYZ" is accepted, "ab/12-XYZ" is
    // not. An accented letter in UTF-8 takes several bytes, and each of them fails.
    const auto isIdCharacter = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_';
    };
    return text.size() == PlayerIdLength && std::ranges::all_of(text, isIdCharacter);
}

bool PVL_ReferralPopup::IsDue() {
    return PelvarPlayer::LocalMiniProfile().ReferreeUserId.empty() && !StoredSettings::REFERRAL_NEVER_SHOW();
}

void PVL_ReferralPopup::Awake() {
    SkipButton->OnClick.Add(*this, [this] { Hide(); });
    SearchButton->OnClick.Add(*this, [this] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        // Copied before the field is cleared, because Search still needs the text. A text that is
        // too short gets its warning from Search.
        const std::string typed = SearchInputField->Text();
        SearchInputField->SetTextWithoutNotify("");
        Search(typed);
    });
    SearchInputField->CharacterLimit = PlayerIdLength;
    SearchInputField->OnValueChanged.Add(*this, [this](const std::string& text) {
        // Eight characters do nothing and the ninth starts the lookup, with no button press.
        if (text.size() == PlayerIdLength) Search(text);
    });
    _inviteButton->OnClick.Add(*this, [this] { Refer(); });
    HolderResult->SetActive(false);
}

void PVL_ReferralPopup::Start() {
    const std::string& referrer = FirebaseDynamicLinksClient::Parameters.ReferrerId;
    // A player who opened their own link gets no prefilled id, as Search would refuse it.
    if (!referrer.empty() && referrer != PelvarPlayer::LocalMiniProfile().PlayerId)
        SearchInputField->SetText(referrer);
}

void PVL_ReferralPopup::Show() {
    ShowWithBack([this] { Hide(); });
}

void PVL_ReferralPopup::Hide() {
    // Set on every close, whether by skip, by back or after a reward.
    StoredSettings::SetREFERRAL_NEVER_SHOW(true);
    // Closed by its own buttons too, which leave no way back behind.
    BackManager::ConsumeBackOf(*this);
    PVL_LevelThreePanel::Hide();
}

void PVL_ReferralPopup::Search(const std::string& playerId) {
    // Checked before the read because the id becomes a part of the database path below.
    if (!IsPlayerId(playerId) || playerId == PelvarPlayer::LocalMiniProfile().PlayerId)
        return FeedbackManager::InputFieldWarning(*SearchInputField);
    hosted::Backend::Instance().Database.Get(
        db::Join({db::UniqueIds, playerId}), Guard([this](const hosted::Result<hosted::Snapshot>& read) {
            // A failed read and an id without a record both end as an empty optional, so the
            // player sees "not found" for either.
            const auto profile = read && read.Value.Exists() ? read.Value.As<PlayerMiniProfile>()
                                                             : std::optional<PlayerMiniProfile>();
            ShowResult(profile.has_value());
            if (profile) ShowFound(*profile);
        }));
}

void PVL_ReferralPopup::ShowFound(const PlayerMiniProfile& profile) {
    _foundName->SetText(StringExtension::FixRtlLetters(profile.DisplayName));
    _foundPicture->SetPlayerPicture(profile.AvatarUrl, profile.UserId, profile.PlayerStats.IsVIP());
    // Replace, not Add: every search binds these buttons again, and a handler left from an earlier
    // result would accept that player too. The user id is copied into the handler because the
    // profile is gone by the time of the click.
    for (Button* button : {_acceptButton.Get(), _profileButton.Get()})
        button->OnClick.Replace(*this, [this, userId = profile.UserId] { Accept(userId); });
}

void PVL_ReferralPopup::ShowResult(bool found) {
    // Only the first result unfolds; later ones just swap what is shown. The full size is read
    // before the height is set to zero, since it is the target of the tween.
    if (!HolderResult->ActiveSelf()) {
        // The body grows to make room for the result.
        const Vec2 full = HolderResult->SizeDelta();
        HolderResult->SetSizeDelta({full.x, 0});
        Tweens::SizeDelta(*HolderResult, full, 0.3f).SetEase(AnimationCurves::STANDARD_EASE_IN());
    }
    HolderResult->SetActive(true);
    NotFoundText->SetActive(!found);
    FindFriendElement->SetActive(found);
}

void PVL_ReferralPopup::Refer() {
    Invitations::Refer(Guard([this](const std::string& message) {
        _message = message;
        Invoke(0.3f, [this] { InvokePopUp(); });
    }));
}

void PVL_ReferralPopup::InvokePopUp() {
    GenericPopUp::ShowMessage("Invite-a-friend", "Invite-Friend-Desc");
}

void PVL_ReferralPopup::Accept(const std::string& userId) {
    GenericPopUp::ShowLoading(0.85f);
    PelvarCloudMethods::SetReferral(
        userId, Guard([this](const RewardInfo& reward) {
            StoredSettings::SetREFERRAL_NEVER_SHOW(true);
            using Type = GenericRewardBox::GenericRewardType;
            // Any type other than "vip" is shown as coins.
            GenericPopUp::ShowReward(reward.RewardType == "vip" ? Type::VIP : Type::Coins, reward.Amount,
                                     Translation::Get("Refer-Reward-Title"));
            GenericPopUp::HideLoading();
            Hide();
        }),
        Guard([] {
            // The popup stays open with the result and its buttons, so the player can try again.
            GenericPopUp::HideLoading();
            FeedbackManager::Instance()->ShowFaliure(Feedback::FeedbackType::Fail,
                                                     Translation::Get("General-Error-Occurred-Title"));
        }));
}

}  // namespace Pelvar
