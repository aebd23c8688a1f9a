#include "model/taskhistory.h"

#include <algorithm>
#include <tuple>

namespace beam {

namespace {

const char* const kNamesEdit = "изменение названий";

// Adding, removing or moving an item of the support or hinge list.
std::string DescribePoints(const std::vector<TNumText>& before, const std::vector<TNumText>& after,
                           const char* one, const char* all)
{
    if (after.size() > before.size()) return std::string("добавление ") + one;
    if (after.empty() && before.size() > 1) return std::string("удаление всех ") + all;
    if (after.size() < before.size()) return std::string("удаление ") + one;
    return std::string("перемещение ") + one;
}

std::string DescribeLoads(const std::vector<LoadRow>& before, const std::vector<LoadRow>& after)
{
    if (after.size() > before.size()) return "добавление нагрузки";
    if (after.empty() && before.size() > 1) return "удаление всех нагрузок";
    if (after.size() + 1 == before.size()) return "удаление нагрузки";
    if (after.size() < before.size()) return "удаление нагрузок";
    // The same rows in another order: the table was sorted.
    const auto key = [](const LoadRow& r) { return std::make_tuple(r.ImageIndex, r.Caption, r.SubItems, r.Case); };
    const auto less = [&](const LoadRow& a, const LoadRow& b) { return key(a) < key(b); };
    std::vector<LoadRow> a = before, b = after;
    std::sort(a.begin(), a.end(), less);
    std::sort(b.begin(), b.end(), less);
    if (a == b) return "сортировка нагрузок";
    // One row with only its place changed: dragged, or its place typed anew
    // (the dialog also rewrites the end mark of a point load).
    int changed = 0;
    bool placeOnly = true;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const LoadRow& x = before[i];
        const LoadRow& y = after[i];
        if (x == y) continue;
        ++changed;
        placeOnly = placeOnly && x.ImageIndex == y.ImageIndex && x.Caption == y.Caption && x.Case == y.Case;
    }
    return changed == 1 && placeOnly ? "перемещение нагрузки" : "изменение нагрузки";
}

}  // namespace

void TTaskHistory::Reset(const TBeamTask& task)
{
    entries_.clear();
    entries_.push_back({task, {}});
    pos_ = 0;
    saved_ = 0;
}

bool TTaskHistory::Record(const TBeamTask& task, const std::string& what, bool merge, bool modifies)
{
    if (entries_.empty()) {
        Reset(task);
        return true;
    }
    if (task == entries_[pos_].Task) return false;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos_) + 1, entries_.end());
    if (saved_ > static_cast<long long>(pos_)) saved_ = -1;
    if (merge && pos_ > 0 && entries_[pos_].What == what && !AtSaved()) {
        // Typed back to where the step began: the step is gone.
        if (task == entries_[pos_ - 1].Task) {
            entries_.pop_back();
            --pos_;
        } else {
            entries_[pos_].Task = task;
            entries_[pos_].Modifies = entries_[pos_].Modifies || modifies;
        }
        return true;
    }
    entries_.push_back({task, what, modifies});
    ++pos_;
    while (entries_.size() > limit_ + 1) {
        entries_.pop_front();
        --pos_;
        --saved_;  // -1 once the saved state itself is dropped
        if (saved_ < -1) saved_ = -1;
    }
    return true;
}

bool TTaskHistory::Modified() const
{
    if (saved_ < 0) return !entries_.empty();
    const auto saved = static_cast<std::size_t>(saved_);
    for (std::size_t i = std::min(saved, pos_) + 1; i <= std::max(saved, pos_); ++i)
        if (entries_[i].Modifies) return true;
    return false;
}

const TBeamTask& TTaskHistory::Undo()
{
    if (CanUndo()) --pos_;
    return entries_[pos_].Task;
}

const TBeamTask& TTaskHistory::Redo()
{
    if (CanRedo()) ++pos_;
    return entries_[pos_].Task;
}

bool IsMergingEdit(const std::string& what) { return what == kNamesEdit; }

std::string DescribeEdit(const TBeamTask& b, const TBeamTask& a)
{
    // Units first: a change of unit rewrites every coordinate and load text.
    if (b.U.edS != a.U.edS || b.U.edL != a.U.edL) return "смена единиц измерения";
    if (b.L != a.L) return "изменение длины балки";
    if (b.LeftFix != a.LeftFix || b.RightFix != a.RightFix) return "изменение закрепления концов";
    if (b.Supports != a.Supports) return DescribePoints(b.Supports, a.Supports, "опоры", "опор");
    if (b.Hinges != a.Hinges) return DescribePoints(b.Hinges, a.Hinges, "шарнира", "шарниров");
    // A case removed moves its loads: the cases name the step.
    if (b.Cases != a.Cases) return "изменение нагружений";
    if (b.Loads != a.Loads) return DescribeLoads(b.Loads, a.Loads);
    if (b.SelfWeight != a.SelfWeight)
        return a.SelfWeight ? "включение собственного веса" : "отключение собственного веса";
    if (b.Paired != a.Paired) return a.Paired ? "включение спаренного сечения" : "отключение спаренного сечения";
    if (!(b.CurrentElement == a.CurrentElement)) return "выбор сечения";
    if (b.FSgn != a.FSgn) return "переворот оси Oy";
    if (b.gC != a.gC) return "изменение коэффициента условий работы";
    if (b.Progib != a.Progib) return "изменение предельного прогиба";
    if (b.E != a.E) return "изменение модуля упругости";
    if (b.Names != a.Names || b.AppliedNames != a.AppliedNames) return kNamesEdit;
    if (b.U.Decimals != a.U.Decimals) return "изменение формата чисел";
    return "изменение задачи";
}

}  // namespace beam
