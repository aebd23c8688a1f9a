// The secondary windows of the main window: the design-parameter dialogs,
// the user-defined section, the compression-flange restraint, the unit
// converter, the tip of the day, About and the help window.
#pragma once

#include <QString>

#include "app/commands/context.h"

namespace beam {

class TAboutForm;
class TCalcForm;
class TCasesForm;
class TEForm;
class TGCForm;
class THelpForm;
class THintForm;
class TProgibForm;
class TRestraintForm;
class TUserElementForm;
struct TEdit;

class TDialogCommands {
public:
    explicit TDialogCommands(const TCommandContext& ctx);

    void btgCClick();
    void btProgibClick();
    void btEClick();
    void btUserElementClick();
    void mainMenuRestraintClick();
    // The task's load cases, as one step "изменение нагружений".
    void mainMenuCasesClick();
    void tbCalcEdIzmClick();
    void mainMenuShowHintClick();
    void AboutExecute();
    // A help topic ("html\gt", "gt"); empty for the contents.
    void CallHelp(const QString& topic = QString());
    // The help pages' folder and the tips file the program reads.
    QString HelpDir() const;
    QString TipsPath() const;

    TGCForm* GCForm;
    TProgibForm* ProgibForm;
    TEForm* EForm;
    TUserElementForm* UserElementForm;
    TRestraintForm* RestraintForm;
    TCasesForm* CasesForm;
    TCalcForm* CalcForm;
    THintForm* HintForm;
    TAboutForm* AboutForm;
    THelpForm* HelpForm = nullptr;

private:
    // A step of the document; a refusal's reason goes to the console.
    void Edit(const TEdit& edit);

    TCommandContext C;
};

}  // namespace beam
