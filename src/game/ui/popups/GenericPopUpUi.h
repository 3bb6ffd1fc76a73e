#pragma once

#include <memory>
#include <string>

#include "engine/gui/Widgets.h"
#include "game/foundation/Instancer.h"
#include "game/ui/avatar/DefaultAvatarPicker.h"
#include "game/ui/layers/ScreenSlot.h"
#include "game/ui/popups/BlockingPanel.h"
#include "game/ui/popups/PopUpWindow.h"
#include "game/ui/rewards/GenericRewardBox.h"
#include "game/ui/rewards/RewardList.h"

namespace Pelvar {

class PersonaRewarded;

/// The popup canvas, which lives across scenes. `GenericPopUp` and its builders fill and show it.
class GenericPopUpUi : public InstancerPersistant<GenericPopUpUi> {
public:
    Element<Canvas> GenericPopupCanvas{this, "."};
    Element<Node> RootPanel{this, "PopUp"};
    Element<Node> PopUpBlur{this, "PopUpBlur"};
    Element<Button> AcceptButton{this, "PopUpAccept"};

    // The contents of the five kinds.
    Element<Label> SimpleMessageText{this, "PopUpMessage"};
    Element<Node> IconTextMessagePanel{this, "IconMessagePanel"};
    Element<Image> MessageIcon{this, "MessageIcon"};
    Sprite DefaultMessageIcon;
    Element<Label> IconTextMessageText{this, "IconMessageText"};
    Element<InputField> SingleLineInput{this, "SingleLineInput"};
    Element<InputField> MultiLineInput{this, "MultiLineInput"};
    Element<Node> ImageSelecorPanel{this, "ImageSelectorPanel"};
    Element<Node> DummyPreviewImage{this, "DummyPreviewImage"};
    Element<Image> PreviewImage{this, "PreviewImage"};
    Element<Button> SelectImageButton{this, "SelectImageButton"};
    Element<Button> SelectAvatarButton{this, "SelectAvatarButton"};

    // What else lives on the canvas.
    Element<BlockingPanel> LoadingPanel{this, "LoadingPanel"};
    Element<Image> LoadingBackground{this, "LoadingBackground"};
    Element<Node> LoadingBlur{this, "LoadingBlur"};
    Element<BlockingPanel> SessionConflictPanel{this, "SessionConflictPanel"};
    Element<Button> SessionConflictSignoutButton{this, "ConflictSignOut"};
    Element<Button> SessionConflictUseHere{this, "ConflictUseHere"};
    Element<RewardList> GenericRewardPanel{this, "RewardList"};
    Element<Pelvar::GenericRewardBox> GenericRewardBox{this, "RewardBox"};
    Element<Pelvar::DefaultAvatarPicker> DefaultAvatarPicker{this, "AvatarPicker"};
    ScreenSlot<Pelvar::PersonaRewarded> PersonaRewarded{this};

    /// Slides the popup in with that content, in place of any that is open. Returns the showing's number.
    int Open(std::string kind, Node& content, PopUpSettings settings);
    /// Slides that showing out, or whichever is open for 0, and then runs `next`.
    void Close(int showing, Action next);
    /// The number of the showing that is open and not on its way out, or 0.
    int OpenShowing() const;

    /// Shapes an Arabic message and breaks it into lines that fit the popup.
    std::string WrapMessage(std::string_view message) const;
    /// Shows the choice of the picture popup, which can be accepted once there is one.
    void ShowPreview(const Sprite& picture);
    /// Whether effects are on and nothing else, the popup included, blurs the screen.
    bool NeedsBlur() const;

    void Awake() override;

private:
    struct Showing;

    void ShowButtons(const PopUpSettings& settings);
    void InAnimation();
    void OutAnimation();
    void FinishClose(Showing& showing);
    /// The open popup's settings, unless it is on its way out.
    const PopUpSettings* Answerable() const;
    void Submit(bool byAcceptButton);
    void Reject();
    void TapOutside();

    Element<Button> _backBack{this, "PopUpBackdrop"};
    Element<Image> _backFade{this, "PopUpBackdrop"};
    Element<Node> _panelHolder{this, "PopUpBody"};
    Element<Node> _titleSection{this, "TitleSection"};
    Element<Label> _panelTitle{this, "PopUpTitle"};
    Elements<Node> _contents{this, "PopUpContent/*"};
    Element<Button> _singleButton{this, "PopUpOk"};
    Element<Label> _singleButtonText{this, "PopUpOk/Label"};
    Element<Node> _acceptRejectPanel{this, "AcceptRejectPanel"};
    Element<Label> _acceptButtonText{this, "PopUpAccept/Label"};
    Element<Button> _rejectButton{this, "PopUpReject"};
    Element<Label> _rejectButtonText{this, "PopUpReject/Label"};

    std::shared_ptr<Showing> _open;
    float _backFadeAlpha = 1;
    int _showings = 0;
};

}  // namespace Pelvar
