/*
 * Ties the names that a layout writes to the component types made for them. The camera, sprite,
 * line and particle types read no attributes themselves, so thin subclasses add a Configure that
 * copies attributes into the inherited fields, and the table lists each subclass under the plain
 * name. The subclasses add no fields of their own.
 */
#include "engine/gui/ComponentTypes.h"

#include "engine/gui/Spin.h"
#include "engine/gui/Widgets.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Particles.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Animator.h"

namespace engine {
namespace {

// The board's components know nothing of layouts, so their attributes are read here.

void ConfigureDrawable(Drawable& drawable, const Attributes& attributes) {
    // The current colour and order are not passed as fallbacks, so what the drawable had before is
    // replaced even if the layout names neither.
    drawable.SetColor(attributes.GetColor("color"));
    drawable.SortingOrder = attributes.Int("sorting");
}

struct LaidCamera : Camera {
    void Configure(const Attributes& attributes) override {
        OrthographicSize = attributes.Number("zoom", OrthographicSize);
    }
};

struct LaidSprite : SpriteRenderer {
    void Configure(const Attributes& attributes) override {
        ConfigureDrawable(*this, attributes);
        // Loads only when a sprite is named; otherwise the one already set stays.
        if (attributes.Has("sprite")) SetSprite(Sprite::Load(attributes.Text("sprite")));
        Size = attributes.Vector("extent", Size);
    }
};

struct LaidLine : LineRenderer {
    void Configure(const Attributes& attributes) override {
        ConfigureDrawable(*this, attributes);
        // One vector holds both ends: 4 and 1 give a line that starts 4 wide and ends 1 wide.
        // Without the attribute both widths stay.
        const Vec2 width = attributes.Vector("width", {StartWidth, EndWidth});
        StartWidth = width.x;
        EndWidth = width.y;
        DotSpacing = attributes.Number("dots");
    }
};

struct LaidParticles : Particles {
    void Configure(const Attributes& attributes) override {
        ConfigureDrawable(*this, attributes);
        if (attributes.Has("sprite")) Picture = Sprite::Load(attributes.Text("sprite"));
        // The named colours replace the default list rather than extend it, so it is emptied
        // first, and only if there are some to read.
        if (attributes.Has("colors")) Colors.clear();
        for (const std::string& word : attributes.Words("colors"))
            Colors.push_back(attributes.ParseColor(word));
        Burst = attributes.Int("burst", Burst);
        Rate = attributes.Number("rate");
        Duration = attributes.Number("duration");
        PlayOnEnable = attributes.Flag("play");
        Area = attributes.Vector("area");
        Gravity = attributes.Vector("gravity");
        Drag = attributes.Number("drag");
        EndScale = attributes.Number("endScale", EndScale);
        // Reads a range as a vector, x for the least and y for the most. The current limits are
        // the fallback, so a range that the layout leaves out is unchanged.
        const auto read = [&](const char* name, Range& range) {
            const Vec2 limits = attributes.Vector(name, {range.Min, range.Max});
            range = {limits.x, limits.y};
        };
        read("seconds", Seconds);
        read("speed", Speed);
        read("particleSize", Size);
        read("degrees", Degrees);
        // Inside this struct the name means the inherited range, not the Spin component that the
        // table below lists.
        read("spin", Spin);
    }
};

}  // namespace

std::map<std::string, Layout::ComponentType, std::less<>>& ComponentTypes() {
    using Layout::TypeOf;
    // Built on the first call, so code that registers a type during static initialisation finds
    // the table ready whatever the order of the source files.
    static std::map<std::string, Layout::ComponentType, std::less<>> types{
        {"Animator", TypeOf<Animator>()},
        {"Blur", TypeOf<Blur>()},
        {"Button", TypeOf<Button>()},
        {"Camera", TypeOf<LaidCamera>()},
        {"Canvas", TypeOf<Canvas>()},
        {"CanvasGroup", TypeOf<CanvasGroup>()},
        {"Column", TypeOf<Column>()},
        {"GradientEffect", TypeOf<GradientEffect>()},
        {"Grid", TypeOf<Grid>()},
        {"Image", TypeOf<Image>()},
        {"InputField", TypeOf<InputField>()},
        {"Label", TypeOf<Label>()},
        {"LayoutItem", TypeOf<LayoutItem>()},
        {"LineRenderer", TypeOf<LaidLine>()},
        {"ListStates", TypeOf<ListStates>()},
        {"Mask", TypeOf<Mask>()},
        {"Outline", TypeOf<Outline>()},
        {"Particles", TypeOf<LaidParticles>()},
        {"Row", TypeOf<Row>()},
        {"ScrollView", TypeOf<ScrollView>()},
        {"Shadow", TypeOf<Shadow>()},
        {"Shine", TypeOf<Shine>()},
        {"Slider", TypeOf<Slider>()},
        {"Spin", TypeOf<Spin>()},
        {"SpriteRenderer", TypeOf<LaidSprite>()},
        {"Toggle", TypeOf<Toggle>()},
        {"ToggleGroup", TypeOf<ToggleGroup>()},
    };
    // The caller gets the table itself, so an entry added through the reference is there for later
    // lookups.
    return types;
}

}  // namespace engine
