#pragma once

#include "ui/image/Transform.h"

/// Turns a picture about an upright axis and shows it as an eye in front of it would see it.
/// The output's first row and first column stay black.
class ZQCPerspective final : public ZQCTransform {
public:
    struct View {
        POINT pivot;        ///< A point of the picture on the axis, straight ahead of the eye.
        int depth = 0;      ///< How far the picture is moved towards the eye after turning.
        float distance = 0; ///< Of the eye, in pixels. It must lie in front of the whole picture.
        float angle = 0;    ///< In degrees. A positive one brings the part right of the pivot nearer.

        bool operator==(const View&) const = default;
    };

    explicit ZQCPerspective(const View& view);

    bool SameParams(const ZQCTransform& other) const override;
    std::unique_ptr<ZQCTransform> Clone() const override;

protected:
    RECT CalcCorners() const override;
    void BuildTable(ZQCMapTable& table, const RECT& area) const override;

private:
    /// How far a column of the picture, `x` from the pivot, is from the eye: 1 when it has not moved.
    double Remoteness(double x) const;

    /// The column of the picture that is seen at `x`, both counted from the pivot.
    double Unproject(int x) const;

    void MapColumn(ZQCMapTable& table, const RECT& area, int column) const;
    void MapReflection(ZQCMapTable& table, POINT foot, std::span<const uint32_t> drawn) const;

    const View m_view;
    const double m_sine;
    const double m_cosine;
};
