/*
 * Checks how layout markup becomes nodes with rectangles, bound fields and texts, and how later
 * changes reach the next frame. A test typically shows markup written as a string, then compares
 * rectangles on a screen 520 wide and 924 high, with y growing upwards. The tests of a long list
 * change a shown list step by step and compare it with one built afresh in the changed state. The
 * translator is static and here refers to locals, so each test that sets one also clears it.
 */
#include "GuiTest.h"
#include "engine/text/Shaper.h"

namespace engine {
namespace {

using testing::AllOf;
using testing::HasSubstr;

// Records what binding gave it: Title must be found as a Label, the other two may be absent, and
// Awake copies the title's text to prove that the field was bound by then.
struct Probe : Component {
    void Configure(const Attributes& attributes) override {
        for (const Attributes& item : attributes.Items()) Sum += item.Int("n");
    }
    void Awake() override { TitleAtAwake = Title->Text(); }

    Element<Label> Title{this, "Title"};
    Element<Node> Extra{this, "Extra", Presence::Optional};
    Elements<Label> Lines{this, "Line*", Presence::Optional};
    std::string TitleAtAwake;
    int Sum = 0;
};
REGISTER_COMPONENT(Probe);

// Adds nothing to Button, so that a test can tell whether naming it in with takes the place of a
// piece's plain Button.
struct FancyButton : Button {};
REGISTER_COMPONENT(FancyButton);

using LayoutTest = GuiTest;

/// Counts its arrangements, to tell which rows a frame lays out.
struct CountedColumn : Column {
    void Arrange(Axis axis) override {
        // Called once for each axis, so one full layout of a row adds 2.
        ++Arrangements;
        Column::Arrange(axis);
    }
    static inline int Arrangements = 0;
};
REGISTER_COMPONENT(CountedColumn);

/// What differs in a list of posts from its first state; each number is a row's.
struct Posts {
    float Width = 250;
    // The rows count from 0, so -1 matches none and a default Posts describes the first state.
    int LongAt = -1;
    int TallAt = -1;
    int ShownAt = -1;
    int MadeAt = -1;
    int GoneAt = -1;
};

// Even without its text a row takes 5 + 20 + 4 + 5 = 34, and 10 of gap follows, so row 20 starts
// at least 880 down in a view 400 high. The changes at rows 20 to 26 therefore happen out of
// sight.
constexpr int PostCount = 40;
constexpr int KeyAt = 25;
constexpr std::string_view LongPost =
    "A much longer text that has to wrap over several lines in a bubble as narrow as this one";

/// As the public chat: a scroll view whose rows are columns of a box, a wrapped text and a line that starts
/// off. Names begin with the prefix.
std::string PostList(const std::string& prefix, float left, const Posts& posts) {
    std::string rows;
    for (int i = 0; i < PostCount; ++i) {
        const std::string n = std::to_string(i);
        rows += "<CountedColumn name=\"" + prefix + "Row" + n + "\" pad=\"5\" gap=\"4\">";
        if (i != posts.GoneAt)
            rows += "<Node name=\"" + prefix + "Box" + n + "\" size=\"20 " +
                    (i == posts.TallAt ? "50" : "20") + "\"/>";
        rows += "<Label name=\"" + prefix + "Text" + n + "\" text=\"" +
                (i == posts.LongAt ? std::string(LongPost) : "Post " + n) +
                "\" wrap=\"true\" font=\"18\" shrink=\"false\"/>";
        // This text comes from the translator, so the row can change its height when the language
        // does.
        if (i == KeyAt) rows += R"(<Label key="k" wrap="true" font="18" shrink="false"/>)";
        // Follows the box and the text, which is why a test reaches it as Children()[2]; rows
        // KeyAt and GoneAt differ in this.
        rows += "<Node h=\"30\" active=\"" + std::string(i == posts.ShownAt ? "true" : "false") + "\"/>";
        if (i == posts.MadeAt) rows += R"(<Label text="Made later" font="18" h="24"/>)";
        rows += "</CountedColumn>";
    }
    return "<ScrollView name=\"" + prefix + "List\" top=\"0\" left=\"" + std::to_string(left) + "\" w=\"" +
           std::to_string(posts.Width) + "\" h=\"400\"><Column name=\"" + prefix + "Rows\" gap=\"10\">" +
           rows + "</Column></ScrollView>";
}

/// Each row of the list with that prefix lies in its content where it lies in a list made afresh.
void ExpectAsIfMadeAfresh(Node& canvas, const std::string& prefix, const Posts& posts, const char* after) {
    SCOPED_TRACE(after);
    // The fresh list stands at 260, beside the tested one of at most 250, and its own prefix keeps
    // the names apart for FindNode.
    Layout::Define("fresh", "<Layout>" + PostList("fresh", 260, posts) + "</Layout>");
    Node& fresh = Layout::Instantiate("fresh", canvas);
    // Lays out only the fresh list, without a frame, so the tested list is judged as its own last
    // frame left it.
    Gui::LayOut(fresh);
    // Measures from the lower left corner of the column of rows, which cancels the lists'
    // different places and scroll positions.
    const auto inContent = [](const std::string& list, const std::string& name) {
        const Rect rect = Ref<Node>(FindNode(name))->WorldRect();
        const Vec2 origin = Ref<Node>(FindNode(list + "Rows"))->WorldRect().Min;
        return Rect{rect.Min - origin, rect.Max - origin};
    };
    EXPECT_THAT(inContent(prefix, prefix + "Rows"),
                Covers(0, 0, posts.Width, inContent("fresh", "freshRows").Max.y));
    for (int i = 0; i < PostCount; ++i) {
        for (const std::string part : {"Row", "Text"}) {
            const Rect wanted = inContent("fresh", "fresh" + part + std::to_string(i));
            EXPECT_THAT(inContent(prefix, prefix + part + std::to_string(i)),
                        Covers(wanted.Min.x, wanted.Min.y, wanted.Max.x, wanted.Max.y))
                << part << i;
        }
    }
    fresh.Destroy();
}

TEST_F(LayoutTest, PlacesAndMirrors) {
    // The second case is centred on 260 + 10, 462 + 20, hence 220 to 320 and 457 to 507. In the
    // fifth the inset reads left, top, right, bottom and wins over w. In the sixth the anchors
    // give an area of 260 by 462, so right 10 ends at 250 and top 2 at 460.
    const std::pair<const char*, Rect> cases[] = {
        {"", {{0, 0}, {520, 924}}},
        {R"(size="100 50" x="10" y="20")", {{220, 457}, {320, 507}}},
        {R"(size="100 50" left="10" top="20")", {{10, 854}, {110, 904}}},
        {R"(size="100 50" right="10" bottom="20" pivot="0.5 0.5")", {{410, 20}, {510, 70}}},
        {R"(w="100" inset="1 2 3 4")", {{1, 4}, {517, 922}}},
        {R"(anchors="0 0 0.5 0.5" right="10" h="40" top="2")", {{0, 420}, {250, 460}}},
        {R"(anchor="0.25 1" size="20" y="-10")", {{120, 904}, {140, 924}}},
    };
    for (const auto& [attributes, rect] : cases) {
        SCOPED_TRACE(attributes);
        const Node& node = *Show(std::string("<Node ") + attributes + "/>").Children().front();
        // The previous case leaves the direction mirrored. Both directions are read with no frame
        // in between, so WorldRect itself must follow the switch.
        Node::SetRightToLeft(false);
        EXPECT_THAT(node.WorldRect(), Covers(rect.Min.x, rect.Min.y, rect.Max.x, rect.Max.y));
        Node::SetRightToLeft(true);
        EXPECT_THAT(node.WorldRect(), Covers(520 - rect.Max.x, rect.Min.y, 520 - rect.Min.x, rect.Max.y));
    }
}

TEST_F(LayoutTest, AFaultNamesItsFileAndElementAndLeavesNothing) {
    // The Item case lacks a Title too but expects the complaint about m, so attributes are checked
    // before a missing field is reported. An Image called Title doesn't count, as the field asks
    // for a Label.
    const std::pair<const char*, const char*> cases[] = {
        {R"(<Lable name="Bad"/>)", "unknown tag"},
        {R"(<Node name="Bad" with="Nothing"/>)", "unknown component"},
        {R"(<Node name="Bad" style="nothing"/>)", "unknown style"},
        {R"(<GoldButton name="Bad" colour="gold"/>)", "unknown attribute \"colour\""},
        {R"(<Image name="Bad" color="mauve"/>)", "unknown colour"},
        {R"(<Image name="Bad" w="wide"/>)", "not a number"},
        {R"(<Label name="Bad" wrap="yes"/>)", "false, true"},
        {R"(<Probe name="Bad"/>)", "Probe needs \"Title\""},
        {R"(<Probe name="Bad"><Image name="Title"/></Probe>)", "Probe needs \"Title\""},
        {R"(<Probe name="Bad"><Item m="1"/></Probe>)", "unknown attribute \"m\""},
        {R"(<Include name="Bad" file="broken"/>)", "contains itself"},
    };
    for (const auto& [element, message] : cases) {
        Layout::Define("broken", std::string("<Layout><Node name=\"Bad\">\n") + element + "</Node></Layout>");
        EXPECT_THAT([] { Layout::Load("broken"); },
                    testing::ThrowsMessage<LayoutError>(
                        AllOf(HasSubstr("broken.xml:"), HasSubstr("\"Bad\""), HasSubstr(message))));
        _world.RunFrame();
        EXPECT_TRUE(_world.Roots().empty()) << element;
    }
    Layout::Define("broken", "<Layout>\n<Node>\n</Layout>");
    EXPECT_THAT([] { Layout::Load("broken"); },
                testing::ThrowsMessage<LayoutError>(HasSubstr("broken.xml:3")));
}

TEST_F(LayoutTest, FieldsAreBoundBeforeAwakeAndStayInTheirFile) {
    // Title stands beside Inner, not in it, and is switched off, yet Inner binds it: the search
    // reaches past the probe's own children.
    Layout::Define("part", R"(<Layout><Node>
        <Label name="Title" text="inner" active="false"/>
        <Probe name="Inner"><Item n="2"/><Item n="3"/>
          <Node><Label name="LineA" text="a"/></Node><Label name="LineB" text="b"/>
        </Probe></Node></Layout>)");
    // The outer file has an Extra of its own, which Inner must not pick up. Outer's Title
    // attribute points the field at the node called Heading, and being inactive doesn't keep Outer
    // from being bound.
    Show(R"(<Node name="Extra"/><Label name="Heading" text="outer"/>
            <Include file="part"/><Probe name="Outer" Title="Heading" active="false"/>)");

    const Probe& inner = The<Probe>("Inner");
    EXPECT_EQ(inner.TitleAtAwake, "inner");
    EXPECT_FALSE(inner.Extra);
    EXPECT_EQ(inner.Sum, 5);
    ASSERT_EQ(inner.Lines.size(), 2u);
    EXPECT_EQ(inner.Lines[0]->Text() + inner.Lines[1]->Text(), "ab");
    EXPECT_EQ(The<Probe>("Outer").Title->Text(), "outer");
    EXPECT_TRUE(The<Probe>("Outer").Extra);
}

TEST_F(LayoutTest, PiecesTakeParametersChildrenAndOverrides) {
    // The use of Box passes a name and a size but no text, so text keeps the piece's default, and
    // the size replaces the Button's own h and w. Child goes where the Slot stands.
    Layout::Define("pieces", R"(<Layout>
      <Style name="big" style="title" font="40"/>
      <Piece name="Box" text="plain" icon="">
        <Button h="64" w="10">
          <Image if="{icon}" name="Icon" icon="{icon}"/>
          <Node name="Inside"><Slot/></Node>
          <Label name="{name}Text" style="big" text="{text} {0}"/>
        </Button>
      </Piece>
      <Canvas><Box name="A" size="200 50" with="FancyButton"><Node name="Child"/></Box></Canvas>
    </Layout>)");
    Node& box = Layout::Instantiate<FancyButton>("pieces").GetNode();
    EXPECT_EQ(box.Size(), (Vec2{200, 50}));
    // FancyButton is a Button, so a count of 1 means it replaced the piece's Button instead of
    // joining it.
    EXPECT_EQ(box.GetAllInChildren<Button>().size(), 1u);
    EXPECT_FALSE(box.Find("Icon"));
    EXPECT_TRUE(box.Find("Inside/Child"));
    const Label& label = The<Label>("AText");
    EXPECT_EQ(label.Text(), "plain {0}");
    EXPECT_EQ(label.FontSize, 40);
    // Style big sets no weight, so this one comes from title, on which it builds.
    EXPECT_EQ(label.Weight, FontWeight::ExtraBold);
}

TEST_F(LayoutTest, GroupsShareRoomFitTheirChildrenAndMirror) {
    // The column leaves 320 - 20 = 300 inside. In the row, 40 for Fixed and two gaps of 10 leave
    // 240, shared 1 to 3 as 60 and 180; the inactive node takes neither room nor a gap. Grid cells
    // get (300 - 20) / 2 = 140.
    Show(R"(<Column name="All" top="0" w="320" left="0" fit="h" pad="10" gap="5">
              <Row h="40" gap="10">
                <Node name="Fixed" size="40 20"/><Node active="false" w="99"/>
                <Node name="One"/><Node name="Three" grow="3"/>
              </Row>
              <Grid cell="0 30" columns="2" gap="20 10"><Node/><Node/><Node name="Third"/></Grid>
            </Column>)");
    EXPECT_THAT(RectOf("Fixed"), Covers(10, 884, 50, 904));
    EXPECT_THAT(RectOf("One"), Covers(60, 874, 120, 914));
    EXPECT_THAT(RectOf("Three"), Covers(130, 874, 310, 914));
    EXPECT_THAT(RectOf("Third"), Covers(10, 799, 150, 829));
    EXPECT_THAT(RectOf("All"), Covers(0, 789, 320, 924));
    Node::SetRightToLeft(true);
    _world.RunFrame();
    EXPECT_THAT(RectOf("One"), Covers(400, 874, 460, 914));
}

// A grid of fixed cells that holds fewer members than fit in a row stands in the middle; a fuller one fills
// its rows from the start.
TEST_F(LayoutTest, AGridOfFewMembersStandsInTheMiddle) {
    // Three cells and two gaps fill the 320 exactly. Two cells take 210, so (320 - 210) / 2 = 55
    // is left on each side; with four, the last one starts a second row at the left.
    Show(R"(<Grid name="Few" top="0" left="0" w="320" h="100" cell="100 30" gap="10">
              <Node name="FewFirst"/><Node name="FewSecond"/>
            </Grid>
            <Grid top="200" left="0" w="320" h="100" cell="100 30" gap="10">
              <Node name="Full"/><Node/><Node/><Node name="FullFourth"/>
            </Grid>)");
    EXPECT_THAT(RectOf("FewFirst"), Covers(55, 894, 155, 924));
    EXPECT_THAT(RectOf("FewSecond"), Covers(165, 894, 265, 924));
    EXPECT_THAT(RectOf("Full"), Covers(0, 694, 100, 724));
    EXPECT_THAT(RectOf("FullFourth"), Covers(0, 654, 100, 684));
}

// A frame walks a tree again only once one has changed, so each kind of change must reach the next frame.
TEST_F(LayoutTest, EachFrameFollowsWhatChangedInTheTreesSinceTheLast) {
    Node& root = Show(R"(<Column name="All" top="0" w="320" left="0" fit="h" pad="10" gap="5">
                           <Node h="20"/><Node name="Row" h="30"/>
                         </Column>
                         <Label name="Later" active="false" text="Some words" font="20" fit="w" h="30"/>
                         <Label name="Words" text="Two" font="20" fit="w" h="20"/>)");
    const auto fits = [](std::string_view name) {
        return std::abs(RectOf(name).Width() - The<Label>(name).Preferred(Axis::Horizontal)) < 1;
    };
    // The height is 10 + 20 + 5 + 30 + 10 = 75; once Row is gone it is 10 + 20 + 10 = 40, with no
    // gap left over.
    EXPECT_THAT(RectOf("All"), Covers(0, 849, 320, 924));
    _world.RunFrame();
    EXPECT_THAT(RectOf("All"), Covers(0, 849, 320, 924)) << "a frame in which nothing changed";

    FindNode("Later")->SetActive(true);
    _world.RunFrame();
    EXPECT_TRUE(fits("Later")) << "switched on";

    Layout::Define("made",
                   R"(<Layout><Label name="Made" text="Made later" font="20" fit="w" h="20"/></Layout>)");
    Layout::Instantiate("made", root);
    _world.RunFrame();
    EXPECT_TRUE(fits("Made")) << "made";

    FindNode("Made")->Destroy();
    FindNode("Row")->Destroy();
    _world.RunFrame();
    EXPECT_THAT(RectOf("All"), Covers(0, 884, 320, 924)) << "gone";

    The<Label>("Words").SetText("Two words longer");
    _world.RunFrame();
    EXPECT_TRUE(fits("Words")) << "a plain field that no version follows";
}

TEST_F(LayoutTest, AFrameArrangesOnlyTheRowsOfAListThatAreInSight) {
    Show(PostList("a", 0, {}));
    _world.RunFrame();
    ASSERT_LT(RectOf("aRow20").Max.y, RectOf("aList").Min.y) << "the rows below are out of sight";
    // Starts the count after the list has settled. About ten rows fit in 400, each arranged on two
    // axes, so some 20 are expected, while laying out all the rows would give 80.
    CountedColumn::Arrangements = 0;
    _world.RunFrame();
    EXPECT_GT(CountedColumn::Arrangements, 0);
    EXPECT_LT(CountedColumn::Arrangements, PostCount) << "each row in sight, once along and once across";

    The<ScrollView>("aList").SetVerticalPosition(0);
    _world.RunFrame();
    CountedColumn::Arrangements = 0;
    _world.RunFrame();
    EXPECT_LT(CountedColumn::Arrangements, PostCount);
    EXPECT_NEAR(RectOf("aRow39").Min.y, RectOf("aList").Min.y, 0.01f);
    EXPECT_GT(RectOf("aRow0").Min.y, RectOf("aList").Max.y);
}

// Rows out of sight keep their arrangement until something in them changes: each kind of change must be
// followed there as in a list made afresh.
TEST_F(LayoutTest, RowsOutOfSightFollowEveryChangeInThem) {
    std::string language = "en";
    Label::SetTranslator(
        [&](std::string_view key) { return language == "en" ? std::string(key) : std::string(LongPost); });
    Node& canvas = Show(PostList("a", 0, {}));
    _world.RunFrame();
    ASSERT_LT(RectOf("aRow20").Max.y, RectOf("aList").Min.y);

    // Must name the same rows that the lines below change, since the fresh list is built from it.
    Posts posts{.LongAt = 20, .TallAt = 21, .ShownAt = 22, .MadeAt = 24, .GoneAt = 26};
    The<Label>("aText20").SetText(std::string(LongPost));
    FindNode("aBox21")->SetSize({20, 50});
    FindNode("aRow22")->Children()[2]->SetActive(true);
    Layout::Define("made", R"(<Layout><Label text="Made later" font="18" h="24"/></Layout>)");
    Layout::Instantiate("made", FindNode("aRow24"));
    FindNode("aBox26")->Destroy();
    _world.RunFrame();
    ExpectAsIfMadeAfresh(canvas, "a", posts, "changed");
    _world.RunFrame();

    language = "hi";
    Label::Retranslate();
    _world.RunFrame();
    ExpectAsIfMadeAfresh(canvas, "a", posts, "another language");
    _world.RunFrame();

    Node::SetRightToLeft(true);
    _world.RunFrame();
    ExpectAsIfMadeAfresh(canvas, "a", posts, "right to left");
    _world.RunFrame();

    posts.Width = 200;
    FindNode("aList")->SetSize({200, 400});
    _world.RunFrame();
    ExpectAsIfMadeAfresh(canvas, "a", posts, "narrower");
    _world.RunFrame();

    The<ScrollView>("aList").SetVerticalPosition(0);
    _world.RunFrame();
    ExpectAsIfMadeAfresh(canvas, "a", posts, "scrolled to the end");
    EXPECT_NEAR(RectOf("aRow39").Min.y, RectOf("aList").Min.y, 0.01f);
    Label::SetTranslator({});
}

TEST_F(LayoutTest, AWrappedTextSizesTheGroupsAboveItAfterEachChange) {
    // As a chat post: the text's height reaches the list through a column, a row and a column.
    Show(R"(<Column name="List" top="0" w="300" left="0" fit="h" gap="12">
              <Row name="Post" gap="8" valign="top">
                <Node size="52"/>
                <Column name="Bubble" grow="1" pad="14 8 14 10">
                  <Label name="Text" text="Short" wrap="true" font="18" shrink="false"/>
                </Column>
              </Row>
              <Node name="Below" h="10"/>
            </Column>)");
    Label& text = The<Label>("Text");
    // Expects Post to be as high as the larger of the node of 52 and the text with the bubble's
    // padding, 8 + 10 = 18; List then adds the gap of 12 and Below's 10. Returns the height so
    // that the steps can be compared.
    const auto expectFitted = [&](const char* shown) {
        SCOPED_TRACE(shown);
        const float post = std::max(52.0f, text.Preferred(Axis::Vertical) + 18);
        EXPECT_NEAR(RectOf("Post").Height(), post, 0.01f);
        EXPECT_NEAR(RectOf("Bubble").Height(), post, 0.01f);
        EXPECT_NEAR(RectOf("Below").Max.y, RectOf("Post").Min.y - 12, 0.01f);
        EXPECT_NEAR(RectOf("List").Height(), post + 12 + 10, 0.01f);
        return post;
    };
    const float one = expectFitted("one line");
    text.SetText("A much longer text that has to wrap over several lines in a bubble this narrow");
    _world.RunFrame();
    EXPECT_GT(expectFitted("several lines"), one + 40);
    text.SetText("Short");
    _world.RunFrame();
    EXPECT_EQ(expectFitted("one line again"), one);
}

TEST_F(LayoutTest, LabelsShrinkThenWrapThenEndInAnEllipsis) {
    Show(R"(<Label name="Text" text="A fairly long button text" font="24" size="400 30"/>)");
    Label& label = The<Label>("Text");
    const float full = label.Preferred(Axis::Horizontal);
    const auto fitted = [&](Vec2 size) {
        label.GetNode().SetSize(size);
        EXPECT_LE(label.Fitted().Size().x, size.x + 0.5f);
        return std::tuple(label.LineCount(), label.IsCutOff(), label.Fitted().PlainText().ends_with("…"));
    };
    // At 0.7 of its full width the text shrinks to stay on one line; at 0.5 it wraps; in a height
    // of 20 it gets no second line and is cut.
    EXPECT_EQ(fitted({full * 0.7f, 60}), std::tuple(1, false, false));
    EXPECT_EQ(fitted({full * 0.5f, 40}), std::tuple(2, false, false));
    EXPECT_EQ(fitted({full * 0.5f, 20}), std::tuple(1, true, true));
    EXPECT_NEAR(label.Fitted().Size().y, TextStyle{.Size = Label::SmallestSize}.LineHeight(), 1);
}

TEST_F(LayoutTest, ShapedAndUnshapedArabicBothStartOnTheRight) {
    Show(R"(<Label name="Text"/>)");
    Label& label = The<Label>("Text");
    // Byte 0 is the first letter of plain Arabic, read from the right, but the last letter of
    // shaped text, which is stored in the order seen from the left.
    const auto firstByteIsOnTheRight = [&](std::string text) {
        label.SetText(std::move(text));
        return label.Fitted().CaretAt(0).Min.x > label.Fitted().Size().x / 2;
    };
    EXPECT_TRUE(firstByteIsOnTheRight("ميرا"));
    for (const char* word : {"ميرا", "أب", "درس"})
        EXPECT_FALSE(firstByteIsOnTheRight(Shaper::Shape(word))) << word;
    // These are the two letters of the second word above in reverse; they are plain letters, yet
    // the label must take them as already shaped.
    EXPECT_FALSE(firstByteIsOnTheRight("بأ")) << "shaped, with its lone letters folded back";
}

TEST_F(LayoutTest, AKeyOrAFollowedTextFollowsTheLanguageUntilATextIsSet) {
    std::string language = "en";
    Label::SetTranslator([&](std::string_view key) { return std::string(key) + language; });
    Show(R"(<Label name="A" key="a-"/><Label name="B" key="b-"/>)");
    EXPECT_EQ(The<Label>("A").Text(), "a-en");
    The<Label>("B").SetText("own");
    language = "hi";
    Label::Retranslate();
    EXPECT_EQ(The<Label>("A").Text(), "a-hi");
    EXPECT_EQ(The<Label>("B").Text(), "own");

    int asked = 0;
    // The number in the text counts the calls. Reading twice gives hi1, so the answer is kept;
    // after the change B, read first, gets 2 and A gets 3, so the copy carries the function and
    // not the text.
    The<Label>("B").Follow([&] { return language + std::to_string(++asked); });
    The<Label>("A").CopyTextFrom(The<Label>("B"));
    EXPECT_EQ(The<Label>("B").Text(), "hi1");
    EXPECT_EQ(The<Label>("B").Text(), "hi1");
    language = "ar";
    Label::Retranslate();
    EXPECT_EQ(The<Label>("B").Text(), "ar2");
    EXPECT_EQ(The<Label>("A").Text(), "ar3");
    The<Label>("A").SetText("own");
    Label::Retranslate();
    EXPECT_EQ(The<Label>("A").Text(), "own");
    // The last Retranslate asks nothing by itself: B is not read after it, and A follows no more.
    EXPECT_EQ(asked, 3);
    Label::SetTranslator({});
}

}  // namespace
}  // namespace engine
