// The panels and the ways of signing in.

#include "game/account/signin/LoginScreen.h"

#include <fmt/format.h>

#include "base/Format.h"
#include "base/Regex.h"
#include "base/Utf8.h"
#include "engine/device/Device.h"
#include "engine/device/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/account/bans/BansHandler.h"
#include "game/account/signin/NewAccountPanel.h"
#include "game/services/analytics/FirebaseAnalyticsClient.h"
#include "game/services/auth/FirebaseAuthClient.h"
#include "game/services/config/FirebaseRemoteConfigClient.h"
#include "game/services/manager/Deployment.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/loading/OverScenesElement.h"
#include "game/ui/motion/AnimationCurves.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"
#include "records/GameData.h"

namespace Pelvar {
namespace {

// Shared by the main, email and reset panels, which replace one another through MovePanel.
constexpr float PanelSeconds = 0.2f;
constexpr float PanelDrop = 100;
constexpr int LongTutorialReward = 3000;

/// The coins are a new account's opening balance, so this only announces them.
void AnnounceLongTutorialReward() {
    const auto tutorial = FirebaseRemoteConfigClient::RemoteConfigValues::TutorialType.TutType();
    // ShowHideLoginPanels calls this at every change of panel. The stored value lets the events
    // and the reward box through once, for as long as the preferences are kept.
    if (tutorial != TutorialType::TutType_enum::LONG || Prefs::GetInt("Finished-Tutorial") != 0) return;
    LogEventEverywhere("finished_long_tutorial", false);
    LogEventEverywhere("finished_tutorial", false);
    Prefs::SetInt("Finished-Tutorial", 1);
    GenericPopUp::ShowReward(GenericRewardBox::GenericRewardType::Coins, LongTutorialReward,
                             Translation::Get("Tutorial-Long-Reward"));
}

}  // namespace

REGISTER_COMPONENT(LoginScreen);

// Accepts a bare address, or one in angle brackets with an optional name before it. Spaces around
// the text are ignored. The pattern is anchored at both ends, so an address inside a longer
// sentence fails, and so does empty text. It judges the form alone, not whether the mailbox
// exists.
bool LoginScreen::ValidateEmail(std::string_view text) {
    // Static, so the pattern is built on the first call and reused afterwards.
    static const base::Regex pattern = [] {
        const std::string atom = R"([\p{L}\p{N}!#$%&'*+/=?^_`{|}~-]+)";
        // Atoms joined by single dots: "a.b" fits, while "a..b", ".a" and "a." do not. Letters and
        // digits of other scripts count too.
        const std::string dotted = atom + R"((?:\.)" + atom + ")*";
        const std::string quoted = R"("(?:[^"\\]|\\.)*")";
        // Before the @ stands a dotted or a quoted part, after it a dotted name or something in
        // square brackets. A domain of one word, without a dot, passes.
        const std::string address =
            "(?:" + dotted + "|" + quoted + ")@(?:" + dotted + R"(|\[[^\[\]\\\s]*\]))";
        return base::Regex(R"(\A(?:)" + address + "|[^<>@]*<" + address + R"(>)\z)");
    }();
    return pattern.IsMatch(base::Trim(text));
}

void LoginScreen::Awake() {
    for (const Ref<Button>& button : _facebookButtons)
        button->OnClick.Add(*this, [this] { FacebookLogin(); });
    for (const Ref<Button>& button : _googleButtons) button->OnClick.Add(*this, [this] { GoogleLogin(); });
    _playGamesButton->OnClick.Add(*this, [this] { PlayGamesLogin(); });
    _guestButton->OnClick.Add(*this, [this] { LoginAnonymously(); });
    _emailButton->OnClick.Add(*this, [this] { ShowEmailLogin(); });
    _formSubmit->OnClick.Add(*this, [this] { SubmitEmailForm(); });
    _passwordInput->OnSubmit.Add(*this, [this](const std::string&) { SubmitEmailForm(); });
    _forgetPasswordButton->OnClick.Add(*this, [this] { ShowResetPassword(); });
    _resetButton->OnClick.Add(*this, [this] { ResetPassword(); });
    _backButton->OnClick.Add(*this, [] { BackManager::Instance().Back(); });
    _termsNPrivacy->OnClick.Add(*this, [] { Device::OpenUrl(Deployment::Instance().TermsPage); });

    // The main panel's resting height serves the other panels too. It has to be read before
    // MovePanel first shifts the main panel.
    _orgPanelPosY = _mainPanel->GetNode().AnchoredPosition().y;
    ListenToProfile();
}

// Either panel may be null, to show or to hide just one.
void LoginScreen::ShowHideLoginPanels(CanvasGroup* panelToShow, CanvasGroup* panelToHide) {
    AnnounceLongTutorialReward();
    if (panelToShow) MovePanel(*panelToShow, true);
    if (panelToHide) MovePanel(*panelToHide, false);
}

void LoginScreen::MovePanel(CanvasGroup& panel, bool show) {
    // A panel that is on its way out is still active, but can be called back.
    const bool isShown = panel.GetNode().ActiveSelf() && panel.Interactable;
    // Makes repeated calls harmless: BeginSignIn asks both panels to hide although one may be
    // hidden already, and that one doesn't flash up again.
    if (isShown == show) return;
    // Changed at the start of the movement, so a panel that is fading out takes no more presses.
    panel.Interactable = panel.BlocksTouches = show;
    panel.SetActive(true);

    // At 0 the panel is transparent and 100 below its rest, at 0.5 half visible and 50 below, at 1
    // fully in place.
    const auto pose = [&panel, restY = _orgPanelPosY](float shown) {
        panel.SetAlpha(shown);
        panel.GetNode().SetAnchoredPosition({0, restY - PanelDrop * (1 - shown)});
    };
    pose(show ? 0 : 1);
    // A hide that is still running would otherwise end by switching off a panel that has just been
    // called back.
    Tweens::Kill(panel);
    Tweens::Value(panel, 0, 1, PanelSeconds, pose)
        .SetEase(show ? AnimationCurves::STANDARD_EASE_IN() : AnimationCurves::STANDARD_EASE_OUT())
        .OnComplete(panel, [&panel, show] { panel.SetActive(show); });
}

void LoginScreen::ShowMainPanel() {
    ShowHideLoginPanels(_mainPanel.Get(), _emailPanel.Get());
    _backButton->SetActive(false);
    // The main panel is the first step of signing in, so no earlier step may remain to go back to.
    BackManager::ClearAllBacks();
}

void LoginScreen::ShowEmailLogin() {
    ShowHideLoginPanels(_emailPanel.Get(), _mainPanel.Get());
    // Going back runs ShowMainPanel, which also hides the back button and clears the entries.
    BackManager::RegisterBack(Guard([this] { ShowMainPanel(); }));
    _backButton->SetActive(true);
}

void LoginScreen::ShowResetPassword() {
    ShowHideLoginPanels(_resetPanel.Get(), _emailPanel.Get());
    // Lies on top of the entry from ShowEmailLogin: the first back leads to the email form, the
    // second to the main panel. The back button therefore stays visible.
    BackManager::RegisterBack(Guard([this] { ShowHideLoginPanels(_emailPanel.Get(), _resetPanel.Get()); }));
}

// Common start of the sign-ins: the loading display goes up, and panels and back entries go away,
// so the player can't start a second one meanwhile. The outcome has to come through
// OnAuthenticationSuccess or OnAuthenticationFailed, as the latter brings the main panel back.
void LoginScreen::BeginSignIn() {
    OverScenesElement::Instance()->ShowLoading();
    ShowHideLoginPanels(nullptr, _emailPanel.Get());
    ShowHideLoginPanels(nullptr, _mainPanel.Get());
    _backButton->SetActive(false);
    BackManager::ClearAllBacks();
}

void LoginScreen::GameCenterLogin() {
    GameData::CanShowAppleReviewItems ? ProviderLogin(AuthProvider::Apple, "Apple", "Apple")
                                      : ProviderLogin(AuthProvider::GameCenter, "Apple", "GameCenter");
}

// `label` names the button in the press event, `key` the account type in the stored preference and
// the login event. For Game Center these are "Apple" and "GameCenter".
void LoginScreen::ProviderLogin(AuthProvider provider, const std::string& label, const std::string& key) {
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
    LogEventEverywhere("LoginButtonPressed", true, label);
    BeginSignIn();

    // A guest stays signed in until the provider's account replaces theirs: signed out first, a cancelled
    // sign-in would lose that account for good.
    const auto onSuccess = [this, key] {
        // The login event is sent for the first success with this key, and later ones skip it
        // while the preference is kept.
        if (!Prefs::HasKey("Login_" + key)) {
            Prefs::SetInt("Login_" + key, 1);
            LogEventEverywhere("Login", true, key);
        }
        OnAuthenticationSuccess();
    };
    Authentication::ProviderAuthentication(
        provider, true, Guard(onSuccess),
        Guard([this](const std::string& error) { OnAuthenticationFailed(error); }));
}

void LoginScreen::LoginAnonymously() {
    // Otherwise the account would be replaced without a word.
    if (!Authentication::IsAuthenticated() && !FirebaseAuthClient::LostSignIn().empty())
        return WarnOfLostSignIn();
    SignInAsGuest();
}

void LoginScreen::WarnOfLostSignIn() {
    // Marked as left to right, so that a right-to-left message keeps the path in one piece.
    constexpr std::string_view LeftToRight = "\u200E";
    const std::string path = FirebaseAuthClient::LostSignIn().string();
    GenericPopUp::SimpleMessagePopUp()
        .SetTitle(Translation::Get("Sign-In-Lost-Title"))
        .SetMessage(base::Format(Translation::GetRaw("Sign-In-Lost-Message"),
                                 fmt::format("{0}{1}{0}", LeftToRight, path)))
        .SetType(ButtonType::TwoButtons)
        .OnSubmit(Translation::Get("Sign-In-Lost-New"), Guard([this] { SignInAsGuest(); }))
        .OnCancel(Translation::Get("Sign-In-Lost-Back"))
        .Show();
}

void LoginScreen::SignInAsGuest() {
    BeginSignIn();
    // A guest who is still signed in keeps that account and goes straight on to the profile.
    if (Authentication::IsAnonymous()) return OnAuthenticationSuccess();
    Authentication::AnonymousAuthentication(
        Guard([this] { OnAuthenticationSuccess(); }),
        Guard([this](const std::string& error) { OnAuthenticationFailed(error); }));
}

void LoginScreen::SubmitEmailForm() {
    const std::string email = base::Trim(_emailInput->Text());
    // An address without a password marks the password field, even if the address is malformed.
    // With both empty, the check below marks the email field instead.
    if (!email.empty() && _passwordInput->Text().empty())
        return FeedbackManager::InputFieldWarning(*_passwordInput);
    if (!ValidateEmail(email)) return FeedbackManager::InputFieldWarning(*_emailInput);
    // The trimmed address is sent, but the password goes exactly as typed, since spaces may belong
    // to it.
    EmailAndPasswordLogin(email, _passwordInput->Text());
}

void LoginScreen::EmailAndPasswordLogin(const std::string& email, const std::string& password) {
    BeginSignIn();
    Authentication::EmailPasswordAuthentication(
        email, password, Guard([this] { OnAuthenticationSuccess(); }),
        Guard([this](const std::string& error) { OnAuthenticationFailed(error); }));
}

void LoginScreen::ResetPassword() {
    const std::string email = base::Trim(_emailToReset->Text());
    if (!ValidateEmail(email)) return FeedbackManager::InputFieldWarning(*_emailToReset);
    // Hides the form while the request runs. Unlike BeginSignIn, this keeps the back entries, so
    // after a failure the form returns with its way back to the email panel.
    ShowHideLoginPanels(nullptr, _resetPanel.Get());
    OverScenesElement::Instance()->ShowLoading();
    _backButton->SetActive(false);

    const auto onSent = [this] {
        // The main panel is handed over as the callback of HideLoading, and showing it clears the
        // back entries kept until now.
        OverScenesElement::Instance()->HideLoading(Guard([this] { ShowMainPanel(); }));
        FeedbackManager::Instance()->ShowSuccess(Feedback::FeedbackType::Success,
                                                 Translation::Get("Reset-Password-Success"));
    };
    const auto onFailed = [this] {
        // Brings back the form and its back button, and marks the address, so the player can
        // correct it and try again.
        ShowHideLoginPanels(_resetPanel.Get(), nullptr);
        _backButton->SetActive(true);
        OverScenesElement::Instance()->HideLoading();
        FeedbackManager::ShowGeneralError();
        FeedbackManager::InputFieldWarning(*_emailToReset);
    };
    Authentication::ResetPassword(email, Guard(onSent), Guard(onFailed));
}

void LoginScreen::OnAuthenticationSuccess() {
    // Being authenticated isn't the end: the ban check and the profile come next. The loading
    // display is left up here.
    _bansHandler->CheckPlayerAndLoadProfile("[LoginScreen]::OnAuthenticationSuccess");
}

void LoginScreen::OnAuthenticationFailed(const std::string&) {
    // Ends on the main panel even after an email attempt, because BeginSignIn has cleared the way
    // back. The error text isn't used, so each failure shows the same general message.
    OverScenesElement::Instance()->HideLoading(Guard([this] { ShowMainPanel(); }));
    FeedbackManager::ShowGeneralError();
}

}  // namespace Pelvar
