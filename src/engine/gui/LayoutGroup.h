#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Node.h"
#include "engine/gui/Insets.h"
#include "engine/gui/Measurable.h"

namespace engine {

/// Places its node's active children, in every frame after the late calls; `Gui::LayOut` does it at once.
class LayoutGroup : public Component, public Measurable {
public:
    Insets Pad;
    /// Between columns and between rows.
    Vec2 Gap;
    /// Where the children stand when there is room to spare.
    Align Horizontal = Align::Center;
    Align Vertical = Align::Center;
    bool Reversed = false;

    /// All widths in a tree are settled before any height.
    virtual void Arrange(Axis axis) = 0;
    /// Worked out once in a pass.
    float Preferred(Axis axis) const final;
    /// What this pass has worked out along the axis so far, if anything.
    std::optional<float> PreferredInPass(Axis axis) const;
    /// Gives this pass that preferred length along the axis, for a group in which nothing it measures has
    /// changed since it gave that length.
    void KeepPreferred(Axis axis, float length) const;
    void Configure(const Attributes& attributes) override;

    /// While one lasts, each group's preferred length along the pass's axis is worked out once. Arranging
    /// along an axis changes no preferred length along it: a group sets only its own members' lengths, keeps
    /// those that are fixed, and a label's height depends on its width alone, which the pass across settled
    /// first.
    class Pass {
    public:
        Pass();
        ~Pass();
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;

    private:
        std::uint32_t _outer;
    };

protected:
    virtual float Measure(Axis axis) const = 0;
    /// Listed once in a pass, which switches nothing on or off. Valid until the next call.
    const std::vector<Node*>& Members() const;
    float Room(Axis axis) const;
    /// The distance from the padding at which content of that length starts.
    float Lead(Axis axis, float length) const;
    /// `offset` counts from the padding at the top or the start side.
    void Put(Node& child, Axis axis, float offset, float length) const;

private:
    /// The pass in which each axis was last measured, and what it gave.
    mutable std::uint32_t _measuredIn[2] = {};
    mutable float _measured[2] = {};
    mutable std::uint32_t _listedIn = 0;
    mutable std::vector<Node*> _members;
};

/// Children in a line. A child keeps the size it was given. Without one it stretches across the line, and
/// along it takes its natural size or, if it has none, a share of what is left.
class LinearLayout : public LayoutGroup {
public:
    void Arrange(Axis axis) override;

protected:
    explicit LinearLayout(Axis direction) : _direction(direction) {}

    float Measure(Axis axis) const override;

private:
    void ArrangeAlong();
    void ArrangeAcross(Axis axis);

    Axis _direction;
};

class Row : public LinearLayout {
public:
    Row() : LinearLayout(Axis::Horizontal) { Horizontal = Align::Start; }
};

class Column : public LinearLayout {
public:
    Column() : LinearLayout(Axis::Vertical) { Vertical = Align::Start; }
};

/// Children in equal cells, row by row.
class Grid : public LayoutGroup {
public:
    Grid() { Vertical = Align::Start; }

    /// A width of 0 shares the room among `Columns`.
    Vec2 Cell{0, 100};
    /// 0 takes as many as fit.
    int Columns = 0;

    void Configure(const Attributes& attributes) override;
    void Arrange(Axis axis) override;

protected:
    float Measure(Axis axis) const override;

private:
    int ColumnCount() const;
};

}  // namespace engine
