// The fourth tab: the deflection limit and E, the steel grade and Ry, the
// catalogue and its grid, the paired switch and the selection.
#pragma once

#include <string>
#include <vector>

#include <QScrollArea>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace beam {

class TCalculatorCombo;

class TSectionView : public QScrollArea {
    Q_OBJECT
public:
    explicit TSectionView(QWidget* parent = nullptr);

    void ShowCatalogueNames(const std::vector<std::string>& names);
    // The grid's rows under its title row; the first row becomes current.
    void ShowGrid(const std::vector<std::vector<std::string>>& grid);
    // The Ry table of a grade; the user grade enables the Ry field.
    void ShowSteel(int grade);
    void ShowPaired(bool on);
    // The captions of the deflection-limit and E buttons.
    void ShowDeflectionLimit(const QString& text);
    void ShowModulus(const QString& text);

    // The catalogue chosen and the grid's current element (0 for the first), -1 when none.
    int Catalogue() const;
    int ElementRow() const;
    void SelectElementRow(int row);
    void SelectCatalogue(int index);
    int SteelGrade() const;
    // The typed Ry of the user grade, MPa.
    long double UserRy() const;
    void FocusUserRy();

    QPushButton* btProgib;
    QPushButton* btE;
    QComboBox* cbSteel;
    QLabel* stSteelTStenka;
    QLabel* labelRy;
    TCalculatorCombo* calccmbRy;
    QPushButton* btSetRy;
    QLabel* PanelSortHeader;
    QComboBox* cbSortament;
    QTableWidget* sgSortament;
    QCheckBox* cbX2;
    QPushButton* btNeedProfil;
    QPushButton* btUserElement;

signals:
    void SteelChanged();
    void SetRyClicked();
    void CatalogueChanged();
    void ElementClicked();
    void PairedClicked(bool on);
    void SelectClicked();
    void DeflectionClicked();
    void ModulusClicked();
    void UserElementClicked();
};

}  // namespace beam
