/*
 * Holds what one chat bubble displays and the report controls that go with it. SetThreadPost takes
 * a complete Post by value, and the id getters read back from the stored copy.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/gui/Widgets.h"
#include "engine/tween/Tween.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

class PVL_PlayerPicture;

/// One look of a public chat post: the player's own, or another player's.
class PVL_ThreadPostElement final : public Component {
public:
    // PVL_ThreadPostParent fills this with designated initialisers, which C++ accepts only in
    // declaration order. Reordering these fields breaks that call, so change both together.
    struct Post {
        std::string UserId;
        std::string AvatarUrl;
        std::string MessageId;
        std::string ProfileName;
        bool IsVIP = false;
        bool BubbleShine = false;
        std::string Message;
        Color BubbleColor;
        Color FontColor;
        /// Empty for no flag.
        std::string CountryCode;
        Action ReportMessage;
    };

    void SetThreadPost(Post post);
    void ShowReport();
    void HideReport(bool animated = false);

    // The reference points into _post, so copy the id if it must outlive the element or the post
    // it holds now.
    const std::string& UserId() const { return _post.UserId; }
    const std::string& MessageId() const { return _post.MessageId; }

    void Start() override;
    void OnDisable() override { HideReport(); }

private:
    void ConfirmReport();
    Tween FadeReport(float from, float to);

    Element<PVL_PlayerPicture> PlayerPicture{this, "PostPicture"};
    Element<Label> ProfileName{this, "PostName"};
    Element<Label> Message{this, "PostMessage"};
    Element<Button> ProfileButton{this, "PostProfile"};
    Element<Image> Border{this, "PostBubble"};
    Element<Shine> _shine{this, "PostBubble"};
    // Other players' posts only.
    Element<Image> FlagImage{this, "./PostFlag", Presence::Optional};
    // This and CloseReportButton name the same node, "./ReportBack": one fades it, the other makes
    // it pressable. Optional elements must be tested before use.
    Element<CanvasGroup> ReportBackCanvas{this, "./ReportBack", Presence::Optional};
    Element<Button> RevealReportButton{this, "./RevealReport", Presence::Optional};
    Element<Button> CloseReportButton{this, "./ReportBack", Presence::Optional};
    Element<Button> ReportButton{this, "./ReportPost", Presence::Optional};
    Element<Node> BlockedUser{this, "./PostBlocked", Presence::Optional};

    Post _post;
};

}  // namespace Pelvar
