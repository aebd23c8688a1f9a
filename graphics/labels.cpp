#include "graphics/labels.h"

#include <algorithm>
#include <numeric>

namespace beam {

bool Collide(const Rect& a, const Rect& b, std::int32_t gap)
{
    return a.Left < b.Right + gap && b.Left < a.Right + gap && a.Top < b.Bottom + gap && b.Top < a.Bottom + gap;
}

namespace {

Rect Shifted(const Rect& r, std::int32_t dy) { return {r.Left, r.Top + dy, r.Right, r.Bottom + dy}; }

bool Inside(const Rect& r, const Rect& bounds)
{
    return r.Left >= bounds.Left && r.Right <= bounds.Right && r.Top >= bounds.Top && r.Bottom <= bounds.Bottom;
}

}  // namespace

Rect KeptInside(const Rect& box, const Rect& bounds)
{
    const auto along = [](std::int32_t lo, std::int32_t hi, std::int32_t min, std::int32_t max) {
        if (lo < min) return min - lo;
        if (hi > max) return std::max(max - hi, min - lo);
        return 0;
    };
    const std::int32_t dx = along(box.Left, box.Right, bounds.Left, bounds.Right);
    const std::int32_t dy = along(box.Top, box.Bottom, bounds.Top, bounds.Bottom);
    return {box.Left + dx, box.Top + dy, box.Right + dx, box.Bottom + dy};
}

bool Crosses(const Segment& s, const Rect& box, std::int32_t gap)
{
    // Liang-Barsky clipping against the grown box, edges included.
    const long double x0 = s.A.x, y0 = s.A.y, dx = s.B.x - s.A.x, dy = s.B.y - s.A.y;
    const long double p[4] = {-dx, dx, -dy, dy};
    const long double q[4] = {x0 - (box.Left - gap), (box.Right + gap) - x0, y0 - (box.Top - gap),
                              (box.Bottom + gap) - y0};
    long double t0 = 0, t1 = 1;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const long double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

int Crossings(const std::vector<Segment>& drawn, const Rect& box, std::int32_t gap)
{
    return static_cast<int>(
        std::count_if(drawn.begin(), drawn.end(), [&](const Segment& s) { return Crosses(s, box, gap); }));
}

std::vector<std::optional<std::int32_t>> PlaceLabels(const std::vector<TextLabel>& labels,
                                                     const std::vector<Rect>& keepClear, const LabelRules& rules)
{
    std::vector<std::size_t> order(labels.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Equal magnitudes keep their drawing order, so the picture does not flicker.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return labels[a].Priority > labels[b].Priority; });

    std::vector<std::optional<std::int32_t>> shift(labels.size());
    std::vector<Rect> placed;
    placed.reserve(labels.size());
    const std::int32_t reach = 2 * std::max(rules.TextHeight, 1);
    for (const std::size_t i : order) {
        const TextLabel& label = labels[i];
        // Its own place, brought inside the picture first.
        const std::int32_t home = rules.Bounds ? KeptInside(label.Box, *rules.Bounds).Top - label.Box.Top : 0;
        const auto inside = [&](std::int32_t dy) {
            return !rules.Bounds || Inside(Shifted(label.Box, dy), *rules.Bounds);
        };
        const auto free = [&](std::int32_t dy) {
            const Rect r = Shifted(label.Box, dy);
            if (!inside(dy)) return false;
            for (const Rect& p : placed)
                if (Collide(r, p, rules.Gap)) return false;
            for (const Rect& k : keepClear)
                if (Collide(r, k)) return false;
            return true;
        };
        std::optional<std::int32_t> found;
        const std::int32_t first = label.Away < 0 ? -1 : 1;
        for (std::int32_t d = 0; d <= reach && !found; ++d)
            for (const std::int32_t dy : {home + first * d, home - first * d})
                if (free(dy)) {
                    found = dy;
                    break;
                }
        // The largest value is always written, at its own place if nowhere
        // else; cut by the picture's edge it would be misread, so not then.
        if (!found && placed.empty() && inside(home)) found = home;
        if (!found) continue;
        shift[i] = found;
        placed.push_back(Shifted(label.Box, *found));
    }
    return shift;
}

}  // namespace beam
