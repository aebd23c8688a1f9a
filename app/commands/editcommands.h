// The editing commands of the input tabs: the beam's length and fixings,
// supports and hinges, loads, the names and the load axis.
#pragma once

#include "app/commands/context.h"

namespace beam {

struct TBeamTask;
struct TEdit;
class TEditFMQForm;

class TEditCommands {
public:
    explicit TEditCommands(const TCommandContext& ctx);

    void btChangeLClick();
    void cbOporaChange();
    void btSetNewOporaOrSharnirClick(bool isOpora);
    void lbOporaOrSharnirDblClick(bool isOpora);
    void DeleteOporaOrSharnir(bool isOpora);
    void ClearAllOporaOrSharnir(bool isOpora);
    void rgTypeNagrClick();
    void btSetValueNagrClick();
    void lvFMQDblClick();
    void pMenuNagruzkaDeleteClick();
    void pMenuNagruzkaClearAllClick();
    void lvFMQColumnClick(int column);
    void cbWeightSelfClick(bool on);
    void lbeBeamInfoChange();
    void ApplyBeamNotes();
    void btOYAxisClick();

    // A command's edit through the document; false when refused (the reason
    // is in the console) or when it changed nothing.
    bool Edit(const TEdit& edit);

    TEditFMQForm* EditFMQForm;

private:
    const TBeamTask& Task() const;

    TCommandContext C;
};

// The requests of the names, supports, loads and scheme views to their commands;
// the connections live as long as `owner`.
void ConnectEditViews(TEditCommands& commands, const TViews& views, QObject* owner);

}  // namespace beam
