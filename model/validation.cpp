#include "model/validation.h"

#include <algorithm>

#include "model/limits.h"

namespace beam {

std::int32_t CheckOporaOrSharnir(const TBeamTask& task, std::int32_t coord, bool isOpora, MessageLog& log)
{
    std::string reason;
    if (coord <= 0) {
        reason = "Координата не может быть <= 0";
    } else if (!InsideBeam(coord, task.L)) {
        reason = "Координата не может быть >= L " + task.U.MMToStr(task.L) + " " + task.U.edL.txt;
    } else {
        // Duplicates are found by their display strings, as the list shows them.
        const auto& list = isOpora ? task.Supports : task.Hinges;
        const std::string text = task.U.MMToStr(coord);
        if (std::any_of(list.begin(), list.end(), [&](const TNumText& s) { return s.Text() == text; }))
            reason = "Элемент существует!";
    }
    if (reason.empty()) return coord;
    log.push_back({"Ошибка! " + reason, MsgStyle::Error});
    return -1;
}

std::string CheckPlaces(const TBeamInput& in)
{
    const auto mm = [](std::int64_t v) { return std::to_string(v) + " мм"; };
    const auto beam = [&in, &mm] { return " вне балки " + mm(in.L); };
    for (std::int32_t x : in.SupportCoords)
        if (!InsideBeam(x, in.L)) return "опора " + mm(x) + beam();
    for (std::int32_t x : in.HingeCoords)
        if (!InsideBeam(x, in.L)) return "шарнир " + mm(x) + beam();
    for (std::size_t k = 0; k < in.Loads.size(); ++k) {
        const TLoadItem& l = in.Loads[k];
        // The message only for a load that fails: this runs on every analysis.
        const auto which = [k] { return "нагрузка " + std::to_string(k + 1) + ": "; };
        const bool distributed = l.Nagr == TNagrType::ntQ || l.Nagr == TNagrType::ntQtr;
        if (!LoadPointOnBeam(l.SnapN, in.L)) return which() + "привязка " + mm(l.SnapN) + beam();
        if (!distributed) continue;
        if (!LoadPointOnBeam(l.SnapK, in.L)) return which() + "привязка " + mm(l.SnapK) + beam();
        if (!SpanOfLoad(l.SnapN, l.SnapK)) return which() + "конец " + mm(l.SnapK) + " не правее начала " + mm(l.SnapN);
    }
    // The grouped loads the sums take, for an input made without the table.
    for (const auto* group : {&in.ForceLoads, &in.MomentLoads})
        for (const TFM& f : *group)
            if (!LoadPointOnBeam(f.x, in.L)) return "нагрузка: привязка " + mm(f.x) + beam();
    for (const TQ& q : in.DistLoads) {
        if (!LoadPointOnBeam(q.xn, in.L)) return "нагрузка: привязка " + mm(q.xn) + beam();
        if (!LoadPointOnBeam(q.xk, in.L)) return "нагрузка: привязка " + mm(q.xk) + beam();
        if (!SpanOfLoad(q.xn, q.xk)) return "нагрузка: конец " + mm(q.xk) + " не правее начала " + mm(q.xn);
    }
    return {};
}

std::string CheckNagr(std::int32_t L, TNagrType nagr, long double valueN, long double valueK, std::int32_t snapN,
                      std::int32_t snapK)
{
    if (IsZero(valueN) && IsZero(valueK)) return "Нагрузка не должна быть = 0";
    if (valueN > kMaxLoadValue || valueK > kMaxLoadValue) return "Недопустимое значение нагрузки";
    std::string reason;
    if (nagr == TNagrType::ntF || nagr == TNagrType::ntM) snapK = L;
    if (snapN < 0 || snapK < 0) reason = "Привязка не должна быть < 0";
    if (snapN > L || snapK > L) reason = "Привязка не может быть > L";
    if ((nagr == TNagrType::ntQ || nagr == TNagrType::ntQtr) && !SpanOfLoad(snapN, snapK))
        reason = "Конечная привязка не может быть <= начальной";
    return reason;
}

}  // namespace beam
