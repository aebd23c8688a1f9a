#include "document/taskdocument.h"

#include <QDateTime>
#include <QLocale>

namespace beam {

TTaskDocument::TTaskDocument(QObject* parent) : QObject(parent) { history_.Reset(doc_.Task); }

TSteelChoice TTaskDocument::SteelChoice() const
{
    const auto& names = SteelGradeNames();
    const int g = design_.SteelGrade;
    const std::string grade = g >= 0 && g < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(g)] : "";
    return TSteelChoice{g, doc_.Task.Paired, design_.UserRy, grade};
}

bool TTaskDocument::Apply(const TEdit& edit)
{
    TBeamTask next = doc_.Task;
    if (edit.Change) edit.Change(next);
    if (next == doc_.Task) return false;
    const std::string name = !edit.Name.empty() ? edit.Name : DescribeEdit(doc_.Task, next);
    doc_.Task = std::move(next);
    history_.Record(doc_.Task, name, IsMergingEdit(name), edit.Modifies);
    namesAfterUndo_.clear();  // what could be redone is gone
    Run(edit.Need);
    emit Changed(TChange{true, false, false, edit.Need});
    return true;
}

bool TTaskDocument::NewTask(const TEdit& edit)
{
    const QString before = fileName_;
    // Without a file already when the views hear of the step.
    fileName_ = QStringLiteral("none");
    if (!Apply(edit)) {
        fileName_ = before;
        return false;
    }
    namesBeforeNew_.push_back(before);
    // Names of steps the history no longer holds are never asked for.
    if (namesBeforeNew_.size() > TTaskHistory::kDefaultLimit) namesBeforeNew_.erase(namesBeforeNew_.begin());
    return true;
}

void TTaskDocument::Reset(const TBeamTask& task, const QString& fileName)
{
    fileName_ = fileName;
    namesBeforeNew_.clear();
    namesAfterUndo_.clear();
    doc_.Task = task;
    history_.Reset(task);
    Run(TRecompute::All);
    emit Changed(TChange{true, true, false, TRecompute::All});
}

void TTaskDocument::MarkSaved(const QString& fileName)
{
    fileName_ = fileName;
    history_.MarkSaved();
    emit Changed(TChange{});
}

void TTaskDocument::Undo()
{
    if (!history_.CanUndo()) return;
    if (history_.UndoText() == kNewTaskEdit && !namesBeforeNew_.empty()) {
        namesAfterUndo_.push_back(fileName_);
        fileName_ = namesBeforeNew_.back();
        namesBeforeNew_.pop_back();
    }
    Restore(history_.Undo());
}

void TTaskDocument::Redo()
{
    if (!history_.CanRedo()) return;
    if (history_.RedoText() == kNewTaskEdit && !namesAfterUndo_.empty()) {
        namesBeforeNew_.push_back(fileName_);
        fileName_ = namesAfterUndo_.back();
        namesAfterUndo_.pop_back();
    }
    Restore(history_.Redo());
}

void TTaskDocument::Restore(const TBeamTask& task)
{
    doc_.Task = task;
    Run(TRecompute::All);
    emit Changed(TChange{true, true, true, TRecompute::All});
}

void TTaskDocument::SetView(const TViewSwitches& view, TRecompute need)
{
    doc_.View = view;
    Recompute(need);
}

void TTaskDocument::SetDesign(const TDesignChoice& design, TRecompute need)
{
    design_ = design;
    Recompute(need);
}

void TTaskDocument::Recompute(TRecompute need)
{
    Run(need);
    emit Changed(TChange{false, false, false, need});
}

void TTaskDocument::Run(TRecompute need)
{
    if (need == TRecompute::None) return;
    if (need == TRecompute::All) {
        log_.clear();
        TTaskRun run = AnalyseTask(doc_.Task, log_);
        doc_.Analysis = std::move(run.Analysis);
        doc_.Cases = std::move(run.Cases);
    }
    // The steel, yc, the deflection limit and the restraint may have changed
    // without a new analysis: the verdict is judged again with the report.
    const TTaskResults results = doc_.Cases ? TTaskResults(*doc_.Cases) : TTaskResults(doc_.Analysis);
    doc_.Verdict = Judge(results, VerdictBasisOf(doc_.Task, SteelChoice()));
    const TReportInput in{doc_.Task,
                          doc_.Analysis,
                          SteelChoice(),
                          design_.CataloguesLoaded,
                          doc_.View.ShortReport,
                          QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat).toStdString(),
                          doc_.Cases.get(),
                          &doc_.Verdict};
    doc_.Report = OutResult(in);
    if (const std::optional<bool> mark = SectionMark(doc_.Verdict, design_.CataloguesLoaded)) doc_.SectionOK = *mark;
}

}  // namespace beam
