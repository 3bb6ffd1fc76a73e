/*
 * Wires up the page's link buttons and contact form. Init attaches the presses: the social links
 * go through one helper that plays a sound and opens the address, while the product buttons open
 * theirs directly. The addresses are read from Deployment at the moment of the press. Send checks
 * the form, passes it to Reporter and shows the success notice.
 */
#include "game/account/menu/HarvelundePanel.h"

#include "engine/device/Device.h"
#include "game/account/PelvarPlayer.h"
#include "game/backend/reports/Reporter.h"
#include "game/services/manager/Deployment.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/text/Translation.h"

namespace Pelvar {
namespace {

void OpenSocialPage(const std::string& url) {
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
    Device::OpenUrl(url);
}

}  // namespace

REGISTER_COMPONENT(HarvelundePanel);

void HarvelundePanel::Init() {
    _facebookButton->OnClick.Replace(*this, FacebookLink);
    _instagramButton->OnClick.Replace(*this, InstagramLink);
    _twitterButton->OnClick.Replace(*this, TwitterLink);
    _youtubeButton->OnClick.Replace(*this, YouTubeLink);
    const auto& pages = Deployment::Instance().ProductPages;
    // Buttons without a page are hidden: with four buttons and two pages, the last two go. The
    // press looks the page up by index, so the list must still hold that index then.
    for (std::size_t i = 0; i < _productButtons.size(); ++i) {
        _productButtons[i]->SetActive(i < pages.size());
        _productButtons[i]->OnClick.Replace(*this,
                                            [i] { Device::OpenUrl(Deployment::Instance().ProductPages[i]); });
    }
    _sendButton->OnClick.Replace(*this, [this] { Send(); });
}

void HarvelundePanel::FacebookLink() {
    OpenSocialPage(Deployment::Instance().FacebookPage);
}

void HarvelundePanel::InstagramLink() {
    OpenSocialPage(Deployment::Instance().InstagramPage);
}

void HarvelundePanel::TwitterLink() {
    OpenSocialPage(Deployment::Instance().TwitterPage);
}

void HarvelundePanel::YouTubeLink() {
    OpenSocialPage(Deployment::Instance().YouTubePage);
}

void HarvelundePanel::Send() {
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
    bool isFilled = true;
    // Goes on after an empty field, so one press marks each field that is missing.
    for (InputField* field : {_name.Get(), _email.Get(), _message.Get()}) {
        if (!field->Text().empty()) continue;
        FeedbackManager::InputFieldWarning(*field);
        isFilled = false;
    }
    if (!isFilled) return;
    Reporter::SendContactUsMessage("Contact Us", _name->Text(), _email->Text(), _message->Text(),
                                   PelvarPlayer::UserId());
    FeedbackManager::Instance()->ShowSuccess(Feedback::FeedbackType::Success,
                                             Translation::Get("Message-Sent"));
    // Name and email stay filled in for a further message.
    _message->SetText({});
}

}  // namespace Pelvar
