#include "model/task.h"

#include <algorithm>

namespace beam {

const char* FixingText(TEndFixing f)
{
    switch (f) {
    case TEndFixing::efClamped: return "жесткая заделка";
    case TEndFixing::efPinned: return "шарнирная опора";
    case TEndFixing::efFree: return "свободный край";
    }
    return "";
}

TEndFixing FixingOf(int itemIndex)
{
    return itemIndex >= 0 && itemIndex <= 2 ? static_cast<TEndFixing>(itemIndex) : TEndFixing::efFree;
}

int RestraintWeight(TEndFixing f)
{
    switch (f) {
    case TEndFixing::efClamped: return 3;
    case TEndFixing::efPinned: return 1;
    case TEndFixing::efFree: return 0;
    }
    return 0;
}

void InsertSorted(std::vector<std::string>& list, const std::string& item)
{
    list.insert(std::upper_bound(list.begin(), list.end(), item), item);
}

void AddSupport(TBeamTask& task, std::int32_t mm) { InsertSorted(task.Supports, task.U.MMToStr(mm)); }

void AddHinge(TBeamTask& task, std::int32_t mm) { InsertSorted(task.Hinges, task.U.MMToStr(mm)); }

void AddLoad(TBeamTask& task, TNagrType kind, long double valueN, long double valueK, std::int32_t snapN,
             std::int32_t snapK)
{
    const Units& u = task.U;
    LoadRow row;
    row.ImageIndex = static_cast<int>(kind);
    row.Caption = u.ForceToStr(u.ForceToKN(valueN));
    if (kind == TNagrType::ntQtr) row.Caption += " : " + u.ForceToStr(u.ForceToKN(valueK));
    row.SubItems.push_back(u.MMToStr(snapN));
    const bool distributed = kind == TNagrType::ntQ || kind == TNagrType::ntQtr;
    row.SubItems.push_back(distributed ? u.MMToStr(snapK) : "-");
    task.Loads.push_back(std::move(row));
}

}  // namespace beam
