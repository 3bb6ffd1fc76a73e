// Small components that only layouts use, by `with="Name"`.

#include "engine/gui/Widgets.h"
#include "game/foundation/GameStatics.h"

namespace Pelvar {
namespace {

/// Outlines a form field while it is selected, and gives it a shadow once it has been left.
class FormSelection : public Component, public SelectHandler {
public:
    void Start() override { Enable<Shadow>(false); }
    void OnSelect() override { Show(true); }
    void OnDeselect() override { Show(false); }

private:
    void Show(bool selected) {
        Enable<Outline>(selected);
        Enable<Shadow>(!selected);
    }

    template <class Effect>
    void Enable(bool enabled) {
        if (auto* effect = GetNode().Get<Effect>()) effect->SetEnabled(enabled);
    }
};
REGISTER_COMPONENT(FormSelection);

/// Keeps its node's orientation while the parents turn.
class DontRotate : public Component {
public:
    void Start() override { _angle = GetNode().Rotation(); }
    void LateUpdate() override { GetNode().SetRotation(_angle); }

private:
    float _angle = 0;
};
REGISTER_COMPONENT(DontRotate);

/// Keeps the child that `LastChild` names first, whatever joins the list.
class TransformChildrenChanged : public Component {
public:
    void OnChildrenChanged() override {
        if (_lastChild && _lastChild->SiblingIndex() != 0) _lastChild->SetAsFirstSibling();
    }

private:
    Element<Node> _lastChild{this, "LastChild"};
};
REGISTER_COMPONENT(TransformChildrenChanged);

/// The home screen's holiday decoration: each "EidLine" turns half a degree a frame less than the one before.
class PVL_EidHomeTheme : public Component {
public:
    void Update() override {
        for (float turn = -1; const Ref<Node>& line : _eidRoundedLines) {
            line->SetRotation(line->Rotation() + turn);
            turn += 0.5f;
        }
    }

private:
    Elements<Node> _eidRoundedLines{this, "EidLine*"};
};
REGISTER_COMPONENT(PVL_EidHomeTheme);

/// Shows its node only while effects are on or, with `highQuality="false"`, only while they are off.
class PVL_EffectsController : public Component {
public:
    void Configure(const Attributes& attributes) override {
        _isHighQuality = attributes.Flag("highQuality", true);
    }
    // Not in `Start`, which a node that is switched off at once never reaches.
    void Awake() override {
        GameStatics::OnUpdateEffects.Add(*this, [this] { Apply(); });
    }
    void OnEnable() override { Apply(); }

private:
    void Apply() { SetActive(GameStatics::EffectsEnabled() == _isHighQuality); }

    bool _isHighQuality = true;
};
REGISTER_COMPONENT(PVL_EffectsController);

}  // namespace
}  // namespace Pelvar
