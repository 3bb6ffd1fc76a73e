#pragma once

#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

/// The maker's page of the side menu: links to its pages on the web, and a contact form.
class HarvelundePanel : public Component {
public:
    void Init();

    static void FacebookLink();
    static void InstagramLink();
    static void TwitterLink();
    static void YouTubeLink();

private:
    void Send();

    Element<Button> _facebookButton{this, "MakerFacebook"};
    Element<Button> _twitterButton{this, "MakerTwitter"};
    Element<Button> _instagramButton{this, "MakerInstagram"};
    Element<Button> _youtubeButton{this, "MakerYoutube"};
    Elements<Button> _productButtons{this, "MakerProduct*"};
    Element<InputField> _name{this, "ContactName"};
    Element<InputField> _email{this, "ContactEmail"};
    Element<InputField> _message{this, "ContactMessage"};
    Element<Button> _sendButton{this, "ContactSend"};
};

}  // namespace Pelvar
