#include "model/loads.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "model/limits.h"
#include "model/validation.h"

namespace beam {

namespace {

constexpr long double kKgPerKN = 101.9716212978L;  // ForceUnitFactor("kg")

const char* const kLoadReadError = "Ошибка заполнения массива нагрузок! ";

TLoadItem ReadRow(const Units& u, const LoadRow& row, std::size_t index)
{
    if (row.SubItems.empty()) throw std::out_of_range("Индекс списка вне границ (0)");
    TLoadItem item;
    item.Row = index;
    item.Nagr = static_cast<TNagrType>(row.ImageIndex);
    item.SnapN = CoordMM(u, row.SubItems[0]);
    const auto endCoord = [&]() {
        if (row.SubItems.size() < 2) throw std::out_of_range("Индекс списка вне границ (1)");
        return CoordMM(u, row.SubItems[1]);
    };
    // Distributed intensity: display units to kN/m.
    const auto dist = [&](long double v) { return v * u.edL.val * 1000 / u.edS.val; };
    switch (item.Nagr) {
    case TNagrType::ntF: item.ValueN = LoadValue(u, row.Caption) / u.edS.val; break;
    case TNagrType::ntM: item.ValueN = LoadValue(u, row.Caption) / (u.edS.val * u.edL.val) / 1000; break;
    case TNagrType::ntQ:
        item.ValueN = item.ValueK = dist(LoadValue(u, row.Caption));
        item.SnapK = endCoord();
        break;
    case TNagrType::ntQtr: {
        // Anything but "a : b" reads as 0 : 0, as it always has.
        const auto [vn, vk] = row.Caption.Pair().value_or(std::pair<long double, long double>{0, 0});
        item.ValueN = dist(vn);
        item.ValueK = dist(vk);
        item.SnapK = endCoord();
        if (item.SnapK == item.SnapN) throw std::domain_error("Деление на ноль");
        break;
    }
    }
    return item;
}

}  // namespace

std::vector<TLoadItem> ReadLoads(const TBeamTask& task)
{
    std::vector<TLoadItem> items;
    items.reserve(task.Loads.size());
    for (std::size_t i = 0; i < task.Loads.size(); ++i) {
        const int kind = task.Loads[i].ImageIndex;
        if (kind < 0 || kind > 3) continue;  // unknown kinds are not loads
        items.push_back(ReadRow(task.U, task.Loads[i], i));
    }
    return items;
}

TQ OwnWeight(std::int32_t L, const TS& section, std::int32_t FSgn)
{
    const long double w = -section.q.Value() * FSgn / kKgPerKN;
    return {0, L, w, w, 0};
}

std::optional<TBeamInput> ReadBeamInput(const TBeamTask& task, MessageLog& log)
{
    TBeamInput in;
    in.L = task.L;
    in.LeftFix = FixingOf(task.LeftFix);
    in.RightFix = FixingOf(task.RightFix);
    in.FSgn = task.FSgn;
    in.E = task.E;
    in.SelfWeight = task.SelfWeight;
    // Beyond these the solve would take minutes or all the memory.
    const std::size_t supportsAndHinges = task.Supports.size() + task.Hinges.size();
    if (supportsAndHinges > static_cast<std::size_t>(kMaxSupportsAndHinges)) {
        log.push_back({"Ошибка! Слишком много опор и шарниров: " + std::to_string(supportsAndHinges) + " (не более " +
                           std::to_string(kMaxSupportsAndHinges) + ")",
                       MsgStyle::Error});
        return std::nullopt;
    }
    if (task.Loads.size() > static_cast<std::size_t>(kMaxLoads)) {
        log.push_back({"Ошибка! Слишком много нагрузок: " + std::to_string(task.Loads.size()) + " (не более " +
                           std::to_string(kMaxLoads) + ")",
                       MsgStyle::Error});
        return std::nullopt;
    }
    try {
        in.Loads = ReadLoads(task);
    } catch (const std::exception& e) {
        log.push_back({kLoadReadError + std::string(e.what()), MsgStyle::Error});
        return std::nullopt;
    }
    for (const TLoadItem& l : in.Loads) {
        switch (l.Nagr) {
        case TNagrType::ntF: in.ForceLoads.push_back({l.SnapN, l.ValueN}); break;
        case TNagrType::ntM: in.MomentLoads.push_back({l.SnapN, l.ValueN}); break;
        case TNagrType::ntQ: in.DistLoads.push_back({l.SnapN, l.SnapK, l.ValueN, l.ValueK, 0}); break;
        case TNagrType::ntQtr: {
            const long double len = static_cast<long double>(static_cast<std::int64_t>(l.SnapK) - l.SnapN);
            in.DistLoads.push_back({l.SnapN, l.SnapK, l.ValueN, l.ValueK, (l.ValueK - l.ValueN) / len * 1000});
            break;
        }
        }
    }
    try {
        const Units& u = task.U;
        for (const TNumText& s : task.Supports) in.SupportCoords.push_back(CoordMM(u, s));
        for (const TNumText& s : task.Hinges) in.HingeCoords.push_back(CoordMM(u, s));
    } catch (const std::exception& e) {
        log.push_back({"Ошибка! " + std::string(e.what()), MsgStyle::Error});
        return std::nullopt;
    }
    std::sort(in.SupportCoords.begin(), in.SupportCoords.end());
    std::sort(in.HingeCoords.begin(), in.HingeCoords.end());
    const std::string misplaced = CheckPlaces(in);
    if (!misplaced.empty()) {
        log.push_back({"Ошибка! " + misplaced, MsgStyle::Error});
        return std::nullopt;
    }
    return in;
}

}  // namespace beam
