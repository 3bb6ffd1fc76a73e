#pragma once

#include <string>
#include <string_view>

#include "engine/gui/Widgets.h"
#include "game/foundation/HvDebugLogger.h"
#include "game/foundation/Prelude.h"
#include "game/services/auth/Authentication.h"

namespace Pelvar {

class BansHandler;
class NewAccountPanel;

/// The sign-in scene: its panels, and the way from a sign-in through the profile's load to the next scene.
class LoginScreen : public Component {
public:
    /// An address alone, or in angle brackets after a name.
    static bool ValidateEmail(std::string_view text);

    /// Either may be null.
    void ShowHideLoginPanels(CanvasGroup* panelToShow, CanvasGroup* panelToHide);
    void ShowMainPanel();
    void ShowEmailLogin();
    void ShowResetPassword();

    void FacebookLogin() { ProviderLogin(AuthProvider::Facebook, "Facebook", "Facebook"); }
    void GoogleLogin() { ProviderLogin(AuthProvider::GoogleAccount, "Google", "Google"); }
    void PlayGamesLogin() { ProviderLogin(AuthProvider::PlayGames, "PlayGames", "PlayGames"); }
    /// The other phone platform's; no button leads here.
    void GameCenterLogin();
    void LoginAnonymously();
    void EmailAndPasswordLogin(const std::string& email, const std::string& password);
    void ResetPassword();

    void OnAuthenticationSuccess();
    void OnAuthenticationFailed(const std::string& error);

    /// After a failed load: has the server bring an old profile up to date, and loads it again.
    void CheckAndUpdateProfileVersion();
    void OnPlayerProfileNewlyCreated(bool oldPlayer, const std::string& oldPlayerName);
    void OnProfileLoaded();
    void OnProfileFailedToLoad();
    static void LoadNextScene();

    void Awake() override;

private:
    static constexpr HvDebugLogger DebugLogger{"[LoginScreen]:"};

    void MovePanel(CanvasGroup& panel, bool show);
    void SubmitEmailForm();
    void BeginSignIn();
    void ProviderLogin(AuthProvider provider, const std::string& label, const std::string& key);
    /// Before a new guest account replaces one whose sign-in this device could not read.
    void WarnOfLostSignIn();
    void SignInAsGuest();
    void ListenToProfile();
    void PostProfileUpdate();

    Element<CanvasGroup> _mainPanel{this, "MainLoginScreen"};
    Element<Button> _backButton{this, "LoginBack"};
    Elements<Button> _facebookButtons{this, "FacebookLogin EmailFacebookLogin"};
    Elements<Button> _googleButtons{this, "GoogleLogin EmailGoogleLogin"};
    Element<Button> _playGamesButton{this, "PlayGamesLogin"};
    Element<Button> _emailButton{this, "EmailLogin"};
    Element<Button> _guestButton{this, "GuestLogin"};
    Element<Button> _termsNPrivacy{this, "TermsNPrivacy"};

    Element<CanvasGroup> _emailPanel{this, "EmailLoginScreen"};
    Element<InputField> _emailInput{this, "EmailInput"};
    Element<InputField> _passwordInput{this, "PasswordInput"};
    Element<Button> _formSubmit{this, "EmailSubmit"};
    Element<Button> _forgetPasswordButton{this, "ForgotPassword"};

    Element<CanvasGroup> _resetPanel{this, "ResetPasswordScreen"};
    Element<InputField> _emailToReset{this, "EmailToReset"};
    Element<Button> _resetButton{this, "ResetSubmit"};

    Element<NewAccountPanel> _newAccountUi{this, "NewAccount"};
    Element<BansHandler> _bansHandler{this, "."};

    float _orgPanelPosY = 0;
    /// Owns the handlers of the profile's events.
    std::optional<Object> _profileEvents;
    int _versionRounds = 0;
};

}  // namespace Pelvar
