// The first tab: the three task names and the options grid.
#pragma once

#include <QScrollArea>
#include <QStringList>

#include "app/files/settings.h"
#include "model/analysis.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace beam {

class TOptionsView : public QScrollArea {
    Q_OBJECT
public:
    explicit TOptionsView(QWidget* parent = nullptr);
    ~TOptionsView() override;

    // The names as typed.
    TaskNames Names() const;
    void ShowNames(const TaskNames& names);
    // Enables or disables "Применить"; disabling it leaves the focus in the
    // name field last typed in, not in the next control of the tab.
    void SetApplyEnabled(bool on);

    // The value cells as the options table spells the settings; the moment
    // sign convention lives in the view switches.
    void ShowOptions(const TSettings& s, int momentSign);
    static QString KeyText(int row);

    QLineEdit* lbeBeamProject;
    QLineEdit* lbeBeamObject;
    QLineEdit* lbeBeamStructure;
    QPushButton* btApplyBeamNotes;
    QTableWidget* vleOptions;
    QPushButton* btSetOption;
    QPushButton* btDefaultOptions;

signals:
    void NamesEdited();
    void ApplyClicked();
    // A value committed in a row (from 1) with the text it replaces.
    void OptionCommitted(int row, const QString& value, const QString& old);
    void DefaultsClicked();
    // The grid (or its editor) took or lost the focus.
    void GridEntered();
    void GridLeft();

private:
    QLineEdit* FLastNameField = nullptr;
};

// Texts of the moment sign convention row.
QString MomentSignText(int sign);
int MomentSignOf(const QString& text);
int DefaultMomentSign();

}  // namespace beam
