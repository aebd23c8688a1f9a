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
        const auto free = [&](std::int32_t dy) {
            const Rect r = Shifted(label.Box, dy);
            if (dy != 0 && rules.Bounds && !Inside(r, *rules.Bounds)) return false;
            for (const Rect& p : placed)
                if (Collide(r, p, rules.Gap)) return false;
            for (const Rect& k : keepClear)
                if (Collide(r, k)) return false;
            return true;
        };
        std::optional<std::int32_t> found;
        const std::int32_t first = label.Away < 0 ? -1 : 1;
        for (std::int32_t d = 0; d <= reach && !found; ++d)
            for (const std::int32_t dy : {first * d, -first * d})
                if (free(dy)) {
                    found = dy;
                    break;
                }
        // The largest value is always written, at its own place if nowhere else.
        if (!found && placed.empty()) found = 0;
        if (!found) continue;
        shift[i] = found;
        placed.push_back(Shifted(label.Box, *found));
    }
    return shift;
}

}  // namespace beam
