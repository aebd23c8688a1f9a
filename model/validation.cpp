#include "model/validation.h"

#include <algorithm>

#include "model/limits.h"

namespace beam {

std::int32_t CheckOporaOrSharnir(const TBeamTask& task, std::int32_t coord, bool isOpora, MessageLog& log)
{
    std::string reason;
    if (coord <= 0) {
        reason = "Координата не может быть <= 0";
    } else if (coord >= task.L) {
        reason = "Координата не может быть >= L " + task.U.MMToStr(task.L) + " " + task.U.edL.txt;
    } else {
        // Duplicates are found by their display strings, as the list shows them.
        const auto& list = isOpora ? task.Supports : task.Hinges;
        if (std::find(list.begin(), list.end(), task.U.MMToStr(coord)) != list.end()) reason = "Элемент существует!";
    }
    if (reason.empty()) return coord;
    log.push_back({"Ошибка! " + reason, MsgStyle::Error});
    return -1;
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
    if ((nagr == TNagrType::ntQ || nagr == TNagrType::ntQtr) && snapK <= snapN)
        reason = "Конечная привязка не может быть <= начальной";
    return reason;
}

}  // namespace beam
