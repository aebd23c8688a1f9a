// The options grid: its rows from the task and the program's options, a
// committed row checked and applied, and "Сброс по умолчанию".
#pragma once

#include <functional>

#include <QString>

#include "app/commands/context.h"

namespace beam {

struct TSettings;
class TOptionsView;
struct TBeamTask;

// The settings file's image of the task and the program's options; the
// window adds its place and size.
TSettings SettingsOf(const TBeamTask& task, const TProgramOptions& options);

class TOptionCommands {
public:
    // `current` is the settings file's image of the window as it stands;
    // `showUnits` shows the task's units wherever the views print them.
    TOptionCommands(const TCommandContext& ctx, std::function<TSettings()> current, std::function<void()> showUnits);

    // The grid's rows from the task and the options, then the units shown.
    void FillOptionGrid();
    // Commits an option row (1 to 8, as the grid counts them under its title
    // row); false when refused, the option keeping its value.
    bool vleOptionsValidate(int ARow, const QString& KeyName, const QString& KeyValue);
    // A task file may have brought other units than the unit cells show;
    // choosing the shown unit again must still switch the task to it.
    bool UnitDiffersFromTask(int row, const QString& value) const;
    void btDefaultOptionsClick();
    // The values of the settings file into the task's units and parameters
    // and the program's options.
    void TakeSettings(const TSettings& s);

private:
    // Throws with the message of a refusal.
    bool ApplyOption(int row, const QString& value);

    TCommandContext C;
    std::function<TSettings()> FCurrent;
    std::function<void()> FShowUnits;
};

// The grid's committed rows and its reset button to their commands; the
// connections live as long as `owner`.
void ConnectOptionsView(TOptionCommands& commands, TOptionsView* view, QObject* owner);

}  // namespace beam
