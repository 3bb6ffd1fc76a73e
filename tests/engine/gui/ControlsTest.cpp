/*
 * Drives the controls as a player would, with taps, drags, keys and the wheel on interfaces built
 * from short markup. The fixture's helpers feed one input and then run a frame, since the controls
 * act on input during the frame. Tests then read the control's state, the handlers' trace or the
 * list of visible elements. Where a press is held, later moves and the release belong to the same
 * gesture, so the order of the calls matters.
 */
#include "GuiTest.h"
#include "engine/device/Device.h"

namespace engine {
namespace {

class ControlsTest : public GuiTest {
protected:
    void CountClicks(std::string_view name) {
        The<Button>(name).OnClick.Add(Lifetime::Forever(), [this] { ++_clicks; });
    }
    void Type(std::string text) {
        Input::TypeText(std::move(text));
        _world.RunFrame();
    }
    void Hit(Key key, bool shift = false) {
        Input::PressKey(key, shift);
        _world.RunFrame();
    }
    // Tells whether the element is among those the interface reports as visible, which leaves out
    // list rows scrolled out of view.
    static bool IsListed(std::string_view name) {
        return std::ranges::any_of(Gui::VisibleElements(),
                                   [&](const auto& e) { return e.Target->Name == name; });
    }

    int _clicks = 0;
};

TEST_F(ControlsTest, ATapReachesOnlyAnUncoveredUsableButton) {
    // Later siblings lie on top, so an image that takes touches covers the button before it,
    // unless its group lets touches through, its canvas is off or the button's canvas has a higher
    // order. The other cases make the button itself unusable: hidden with an outer canvas, not
    // interactable, clipped away at x 100 in a node 50 wide, or closed to touch.
    const std::pair<const char*, int> cases[] = {
        {R"(<Button name="B"><Label text="x"/></Button><Image/>)", 1},
        {R"(<Button name="B"/><Image touch="true"/>)", 0},
        {R"(<Button name="B"/><Node blocksTouches="false"><Image touch="true"/></Node>)", 1},
        {R"(<Button name="B"/><Canvas enabled="false"><Image touch="true"/></Canvas>)", 1},
        {R"(<Canvas order="5"><Button name="B"/></Canvas><Image touch="true"/>)", 1},
        {R"(<Canvas enabled="false"><Canvas order="5"><Button name="B"/></Canvas></Canvas>)", 0},
        {R"(<Button name="B" interactable="false"/>)", 0},
        {R"(<Node groupInteractable="false"><Button name="B"/></Node>)", 0},
        {R"(<Node clip="true" size="50"><Button name="B" x="100"/></Node>)", 0},
        {R"(<Button name="B" color="white" touch="false"/>)", 0},
    };
    for (const auto& [elements, clicks] : cases) {
        Node& canvas = Show(elements);
        CountClicks("B");
        Tap("B");
        EXPECT_EQ(std::exchange(_clicks, 0), clicks) << elements;
        // The list of visible elements must agree with what a real tap did.
        EXPECT_EQ(std::ranges::count(Gui::VisibleElements(), true, &Gui::VisibleElement::Tappable), clicks)
            << elements;
        // The frame lets the destruction finish, so the next case does not find this button under
        // the same name.
        canvas.Destroy();
        _world.RunFrame();
    }
}

TEST_F(ControlsTest, TapsFollowComponentsThatComeAndAreSwitchedOnAndOff) {
    Show(R"(<Button name="B" size="40"/><Node name="Over" size="40"/>)");
    CountClicks("B");
    Node& over = *FindNode("Over");
    Tap("B");
    EXPECT_EQ(std::exchange(_clicks, 0), 1);
    Button& cover = over.Add<Button>();
    Tap("B");
    EXPECT_EQ(std::exchange(_clicks, 0), 0) << "a new button on top takes the tap";
    cover.SetEnabled(false);
    Tap("B");
    EXPECT_EQ(std::exchange(_clicks, 0), 1) << "a switched-off one lets it through";
    cover.SetEnabled(true);
    Tap("B");
    EXPECT_EQ(std::exchange(_clicks, 0), 0);
}

TEST_F(ControlsTest, APressThatLeavesIsCancelledOrLosesItsButtonIsNoClick) {
    Show(R"(<Button name="B" size="20"/>)");
    CountClicks("B");
    const Vec2 centre = RectOf("B").Center();
    Press(centre);
    EXPECT_TRUE(The<Button>("B").IsPressed() && Gui::OwnsTouch());
    // Released 100 away from where it was pressed, which is no click.
    Move(centre + Vec2{100, 0});
    Release();
    Press(centre);
    Input::CancelPointer();
    _world.RunFrame();
    EXPECT_FALSE(The<Button>("B").IsPressed());
    EXPECT_EQ(_clicks, 0);

    // 20 from the centre is outside the drawn half width of 10 but inside the touch half width of
    // 22.
    Press(centre + Vec2{20, 0});
    Release();
    EXPECT_EQ(_clicks, 1) << "a small button is 44 wide to the finger";

    // The button goes while the finger is still down, so the release has nothing left to click.
    Press(centre);
    FindNode("B")->Destroy();
    _world.RunFrame();
    Release();
    EXPECT_EQ(_clicks, 1);
}

TEST_F(ControlsTest, AGroupKeepsOneToggleOnAndTellsTheOldOneFirst) {
    Show(R"(<Tabs><Tab name="A" on="true"/><Tab name="B"/></Tabs>)");
    std::string trace;
    for (const std::string name : {"A", "B"}) {
        // The name is captured by value because the handler outlives this turn of the loop.
        The<Toggle>(name).OnValueChanged.Add(Lifetime::Forever(),
                                             [&, name](bool on) { trace += name + (on ? "+" : "-"); });
    }
    Tap("A");
    Tap("B");
    The<Toggle>("B").SetIsOn(true);
    // Tapping the toggle that is already on changes nothing, and neither does setting B on again.
    // Only the switch itself is told, the old toggle before the new.
    EXPECT_EQ(trace, "A-B+");
    EXPECT_TRUE(FindNode("B/On")->ActiveSelf());
    EXPECT_FALSE(FindNode("A/On")->ActiveSelf());
}

TEST_F(ControlsTest, ASliderFollowsTheFingerFromTheStartSide) {
    Show(R"(<SliderBar name="S" w="230" max="10" whole="true"/>)");
    Press({222, 462});
    EXPECT_EQ(The<Slider>("S").Value(), 3);
    // The finger is at 222, but the handle rests at 220, the place of the whole value 3.
    EXPECT_NEAR(RectOf("Handle").Center().x, 220, 0.01f);
    Node::SetRightToLeft(true);
    // Right to left, the start is on the right, so the far left is the maximum. The finger is well
    // off the bar by now, yet a held slider keeps following it.
    Move({20, 100});
    EXPECT_EQ(The<Slider>("S").Value(), 10);
}

TEST_F(ControlsTest, AListScrollsSpringsBackAndPassesSidewaysDragsOn) {
    std::string rows;
    for (int i = 0; i < 20; ++i) rows += "<Button h=\"100\" name=\"Row" + std::to_string(i) + "\"/>";
    Show(R"(<ScrollView name="Pages" scroll="horizontal"><Node w="1040">
              <List name="L" gap="0" size="520 400" left="0" inertia="false">)" +
         rows + "</List></Node></ScrollView>");
    ScrollView& list = The<ScrollView>("L");
    const auto offset = [&] { return list.Content().AnchoredPosition().y; };
    CountClicks("Row2");
    EXPECT_FALSE(IsListed("Row5"));

    Press({200, 400});
    Move({200, 560});
    Release();
    EXPECT_EQ(offset(), 160);
    // 20 rows of 100 in a view of 400 leave 1600 to scroll, and the position counts down from 1 at
    // the top: 1 - 160 / 1600 = 0.9. The view now covers 160 to 560, which brings in Row5 at 500.
    EXPECT_NEAR(list.NormalizedPosition().y, 0.9f, 1e-4f);
    EXPECT_EQ(_clicks, 0);
    EXPECT_TRUE(IsListed("Row5"));

    // Far more than the 160 there is to go back. The wheel stops at the edge, while a drag may
    // pull past it.
    Input::TurnWheel(9);
    _world.RunFrame();
    EXPECT_EQ(offset(), 0);
    Press({200, 500});
    Move({200, 300});
    // Past the end the list resists: 200 of finger travel moves it by less than 150. Once
    // released, it springs back.
    EXPECT_THAT(offset(), testing::AllOf(testing::Lt(-50), testing::Gt(-150)));
    Release();
    _world.RunFor(1);
    EXPECT_EQ(offset(), 0);

    Press({400, 500});
    // 260 sideways against 10 down, so the outer view takes the drag. Its content is 1040 wide in
    // a view of 520, and 260 is half of the 520 it can travel.
    Move({140, 490});
    EXPECT_EQ(offset(), 0);
    EXPECT_NEAR(The<ScrollView>("Pages").NormalizedPosition().x, 0.5f, 1e-4f);
    Release();

    list.Content().CreateChild("Late").SetSize({10, 100});
    list.SetVerticalPosition(0);
    // The late child makes the content 2100 tall, and the bottom is at 2100 - 400. No frame has
    // run since it was added, so the layout must be brought up to date on demand.
    EXPECT_EQ(offset(), 1700);
    list.Reveal(*FindNode("Row3"));
    EXPECT_NEAR(offset(), 300, 0.01f);
}

TEST_F(ControlsTest, AFieldEditsWholeCharactersWithinItsLimit) {
    Show(R"(<Field name="F" limit="6"/>)");
    InputField& field = The<InputField>("F");
    std::string trace;
    field.OnSubmit.Add(Lifetime::Forever(), [&](const std::string& text) { trace += "submit " + text; });
    field.OnEndEdit.Add(Lifetime::Forever(), [&](const std::string&) { trace += " end"; });
    Type("ignored");
    Tap("F");
    Type("a😀b");
    Hit(Key::Left);
    // The caret stands between the emoji and `b`. One backspace removes the whole emoji, not one
    // of its bytes.
    Hit(Key::Backspace);
    EXPECT_EQ(field.Text(), "ab");
    Device::SetClipboard("1\n23😀4");
    Hit(Key::Paste);
    // The line break is dropped. After "123" the text has 5 of its 6 places filled and the emoji
    // needs more than one, so pasting stops there and the 4 behind it does not slip in.
    EXPECT_EQ(field.Text(), "a123b");
    // Selects from the caret, which stands after the pasted text, back to the start: "a123".
    Hit(Key::Home, true);
    Hit(Key::Cut);
    EXPECT_EQ(Device::Clipboard(), "a123");
    Type("<b>");
    // Typed markup is shown letter by letter and not read as a tag.
    EXPECT_EQ(field.TextLabel().Fitted().PlainText(), "<b>b");
    Hit(Key::Enter);
    EXPECT_EQ(trace, "submit <b>b end");
}

TEST_F(ControlsTest, FieldsValidateHideAndDecorate) {
    Show(R"(<Column><Field name="Pin" content="digits"/><Field name="Word" password="true"/></Column>)");
    InputField& pin = The<InputField>("Pin");
    pin.Decorate = [](std::string text) { return text.size() > 3 ? text.insert(1, "-") : text; };
    Tap("Pin");
    Type("1x٢३4");
    // The letter is refused, and the Arabic and Devanagari digits are stored as 2 and 3. The
    // decoration below changes only what the label shows.
    EXPECT_EQ(pin.Text(), "1234");
    EXPECT_EQ(pin.TextLabel().Text(), "1-234");

    Hit(Key::Tab);
    Type("pass");
    Device::SetClipboard("kept");
    Hit(Key::SelectAll);
    Hit(Key::Copy);
    EXPECT_EQ(The<InputField>("Word").Text(), "pass");
    // Copying from a password field leaves the clipboard as it was.
    EXPECT_EQ(Device::Clipboard(), "kept");
    for (const auto& element : Gui::VisibleElements()) EXPECT_NE(element.Text, "pass");
}

TEST_F(ControlsTest, AFieldKeepsItsCaretInSightInBothDirections) {
    Show(R"(<Field name="F" w="160"/>)");
    InputField& field = The<InputField>("F");
    const Label& label = field.TextLabel();
    Tap("F");
    for (const std::string text : {"a text far wider than the field", "نص أعرض بكثير من هذا الحقل الصغير"}) {
        Hit(Key::SelectAll);
        Type(text);
        // The caret is asked for by byte offset, here the end of the text, and comes in the
        // label's own space. It has to be taken to the world before it is compared with the text
        // area.
        const Vec2 caret = label.TopLeft() + label.Fitted().CaretAt(static_cast<int>(text.size())).Center();
        EXPECT_TRUE(RectOf("TextArea").Contains(label.GetNode().LocalToWorld() * caret)) << text;
        EXPECT_FALSE(label.IsCutOff());
    }
}

}  // namespace
}  // namespace engine
