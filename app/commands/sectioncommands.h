// The section and steel commands: the catalogues, the grid's element, the
// steel grade and the user's Ry, the paired switch, the selection and the
// utilization window of the catalogue.
#pragma once

#include <string>

#include "app/commands/context.h"

namespace beam {

struct TBeamTask;
class TUtilizationForm;

class TSectionCommands {
public:
    explicit TSectionCommands(const TCommandContext& ctx);

    void LoadCatalogues();
    void cbSortamentChange();
    void sgSortamentClick();
    void cbSteelChange();
    void btSetRyClick();
    // The section made single or paired as the task's switch says.
    void cbX2Click();
    void SetPaired(bool on);
    void btNeedProfilClick();
    // The catalogue grid on the task's section, without choosing it again.
    void ShowCurrentElement();

    // The utilization window for the current catalogue.
    void ShowUtilization();
    // The utilization window again for the task as it stands, while shown.
    void RefreshUtilization();
    TUtilizationForm* UtilizationForm;

private:
    // The grid's element as the task's section, as a step called `name`.
    void ChooseElement(const std::string& name);
    static std::string PairSection(TBeamTask& t);
    // The catalogue chosen in the view, when there is one.
    const TAllSort* Catalogue() const;

    TCommandContext C;
};

}  // namespace beam
