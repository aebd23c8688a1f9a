// The calculator's document: the task with its history, file name and saved
// state, the design choices, and the last analysis and report. Every change
// of the task goes through Apply, which records at most one step, recomputes
// what the edit needs and sends one Changed notification. No widgets here.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QObject>
#include <QString>

#include "design/steel.h"
#include "document/document.h"
#include "model/messages.h"
#include "model/taskhistory.h"

namespace beam {

// The undo text of a new task.
inline constexpr const char* kNewTaskEdit = "новая задача";

// What an edit needs redone once the task changed.
enum class TRecompute { All, Report, None };

struct TEdit {
    std::string Name;      // the undo text ("добавление опоры"); empty: named after the difference
    bool Modifies = true;  // removals, clearing, sorting, own weight leave the mark as it is
    TRecompute Need = TRecompute::All;
    std::function<void(TBeamTask&)> Change;  // a pure edit; a throw leaves the task as it was
};

// What a notification says happened.
struct TChange {
    bool TaskChanged = false;  // the task differs from before
    bool Replaced = false;     // a new, opened, undone or redone task: every view from scratch
    bool Restored = false;     // undone or redone: also what the options grid shows of the task
    TRecompute Done = TRecompute::None;
};

// The steel and section choices the report and the checks read.
struct TDesignChoice {
    int SteelGrade = 1;
    long double UserRy = 230;  // MPa, as last set
    bool CataloguesLoaded = false;
};

class TTaskDocument : public QObject {
    Q_OBJECT
public:
    explicit TTaskDocument(QObject* parent = nullptr);

    const TDocument& State() const { return doc_; }
    const TBeamTask& Task() const { return doc_.Task; }
    const TTaskHistory& History() const { return history_; }
    const QString& FileName() const { return fileName_; }  // "none" without a file
    // Changed since it was saved, opened or created: a step that marks the
    // task lies between the saved state and the current one.
    bool Modified() const { return history_.Modified(); }
    const TDesignChoice& Design() const { return design_; }
    TSteelChoice SteelChoice() const;
    // The messages of the last analysis, for the console.
    const MessageLog& AnalysisLog() const { return log_; }

    // The one way to change the task. True when it changed; a throw of the
    // edit comes back to the caller with nothing changed.
    bool Apply(const TEdit& edit);

    // A new task: one step of the history like any other edit, with no file
    // until it is saved; taking the step back gives the file name back too.
    // False when the task stays as it was (and so does its file name).
    bool NewTask(const TEdit& edit);

    // A task taken as it is, afresh and saved: opened, read at start.
    void Reset(const TBeamTask& task, const QString& fileName);
    // The current task is the one in `fileName` now.
    void MarkSaved(const QString& fileName);
    void MarkSaved() { MarkSaved(fileName_); }
    void Undo();
    void Redo();

    void SetView(const TViewSwitches& view, TRecompute need);
    void SetDesign(const TDesignChoice& design, TRecompute need);
    // Runs what `need` asks again and tells the views.
    void Recompute(TRecompute need);

signals:
    void Changed(const beam::TChange& change);

private:
    void Run(TRecompute need);
    void Restore(const TBeamTask& task);

    TDocument doc_;
    TTaskHistory history_;
    QString fileName_ = QStringLiteral("none");
    TDesignChoice design_;
    MessageLog log_;
    // The file names the new-task steps left, for undo, and took back, for redo.
    std::vector<QString> namesBeforeNew_, namesAfterUndo_;
};

}  // namespace beam
