/*
 * Declares the sheet that stands between a consent request from the hosted backend and its answer.
 * The elements are bound by name to nodes of the scene, and the widgets' events lead into the
 * private methods, so nothing outside calls them directly.
 */
#pragma once

#include <optional>

#include "engine/gui/Widgets.h"
#include "game/foundation/Instancer.h"
#include "game/ui/back/BackLock.h"
#include "hosted/signin/ProviderSession.h"

namespace Pelvar {

/// Stands where a sign-in provider's own screen would, and says that it is a test.
class ConsentSheet : public InstancerPersistant<ConsentSheet> {
public:
    void Awake() override;
    void Update() override;

private:
    void Show(const hosted::ConsentRequest& request);
    void Allow();
    void Answer(const std::optional<hosted::Consent>& consent);

    Element<Node> _holder{this, "Consent"};
    Element<Node> _body{this, "ConsentBody"};
    Element<Label> _title{this, "ConsentTitle"};
    Element<InputField> _name{this, "ConsentName"};
    Element<Node> _emailRow{this, "ConsentEmailRow"};
    Element<Toggle> _sharesEmail{this, "ConsentEmail"};
    Element<Button> _allow{this, "ConsentAllow"};
    Element<Button> _cancel{this, "ConsentCancel"};
    // Empty while no request is open; `Answer` clears it before calling back, so one request gets
    // one answer.
    std::optional<hosted::ConsentRequest> _request;
    BackLock _backLock;
};

}  // namespace Pelvar
