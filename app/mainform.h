// The calculator's main window: it owns the task, the results, the catalogues
// and the secondary windows, and every editing command ends by recomputing.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QColor>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include "app/answerer.h"
#include "app/settings.h"
#include "graphics/epur.h"
#include "graphics/scheme.h"
#include "model/analysis.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPainter;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSlider;
class QSplitter;
class QTabWidget;
class QTableWidget;
class QTextEdit;
class QToolButton;
class QTreeWidget;

namespace beam {

class TCalculatorCombo;
class TCollapsePanel;
class TEditFMQForm;
class TImageM;
class TPaintBoxM;
class TTrayIcon;
struct TSteelChoice;
class TIconHintX;

// Where the program finds its files; tests give a folder of their own.
struct TProgramEnv {
    QString ProgramDir;    // with a trailing separator
    QString SettingsPath;  // the settings file
    QString SortamentDir;  // the catalogue folder
    QString HelpPath;
    QString TaskFile;      // the first command-line argument, empty when none
};

// The settings file beside the executable, or in the user's configuration
// folder when the executable's folder cannot be written.
TProgramEnv ProgramEnvFor(const QString& exePath, const QStringList& arguments);

// The window's texts come from the UTF-8 strings of the task and the reports.
inline QString Q(const std::string& s) { return QString::fromStdString(s); }

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    TMainForm(const TProgramEnv& env, TAnswerer& answerer, QWidget* parent = nullptr);
    ~TMainForm() override;

    // ---- State -------------------------------------------------------------
    const TBeamTask& Task() const { return FTask; }
    const BeamAnalysis& Analysis() const { return FAnalysis; }
    const TSettings& Settings() const { return FSettings; }
    const aTAllSort& Sortaments() const { return FSortaments; }
    bool TaskModified() const { return FTaskModified; }
    const QString& DataFileName() const { return FDataFileName; }
    bool SectionOK() const { return FSectionOK; }
    const TProgramEnv& Env() const { return FEnv; }

    // Called when the tip of the day is due; the tip window comes later.
    std::function<void()> ShowTipOfDay;

    // ---- Shell ---------------------------------------------------------------
    void SetCaption();
    void ConS(const QString& msg, bool bold = false, const QColor& color = QColor());
    void ConsLog(const MessageLog& log);
    void Res(const QString& msg, bool bold = false, const QColor& color = QColor());
    void FormActivate();
    void TrayIconClick();
    // F4, F5, F6; true when the key was handled.
    bool FormKeyDown(int key);
    void RedrawEdIzm();
    // Writes the settings file; false when that failed.
    bool WriteSettingsFile();

    // ---- Editing commands --------------------------------------------------
    void NewExecute();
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
    void lbeBeamInfoChange();
    void ApplyBeamNotes();
    void btOYAxisClick();
    void LoadDataFile(const QString& fileName);
    // True when the task was written to a file.
    bool SaveDataExecute();
    void RunExecuteOutResult();
    void OutResult();
    void SetTaskModified(bool on) { FTaskModified = on; }

    // ---- Section and steel -------------------------------------------------
    void LoadCatalogues();
    void cbSortamentChange();
    void sgSortamentClick();
    void cbSteelChange();
    void btSetRyClick();
    void cbX2Click();
    void btNeedProfilClick();
    int SteelGrade() const { return FSteelGrade; }
    TSteelChoice SteelChoice() const;

    // ---- Task files ------------------------------------------------------------
    void OpenDataExecute();
    // Files dropped on the window: only the first one counts, read at once when
    // its extension is exactly ".beam". True when it was read.
    bool WMDropFiles(const QStringList& files);

    // ---- Options and view --------------------------------------------------------
    // Commits an option row (1 to 8, as the grid counts them under its title
    // row); false when refused, the option keeping its value.
    bool vleOptionsValidate(int ARow, const QString& KeyName, const QString& KeyValue);
    void vleOptionsEnter();
    void vleOptionsExit();
    void btDefaultOptionsClick();
    void NViewClick(QAction* item);
    void btHintShowClick();
    // What the scheme and diagram painters read.
    int MomentSign() const { return FMomentSign; }
    bool ShowF() const { return mainMenuFShow->isChecked(); }
    bool ShowM() const { return mainMenuMShow->isChecked(); }
    bool ShowQ() const { return mainMenuQShow->isChecked(); }
    bool ShowHatch() const { return mainMenuHatchShow->isChecked(); }
    bool ShowHintValues() const { return mainMenuHintShow->isChecked(); }
    QPushButton* btSetOption;
    QPushButton* btDefaultOptions;
    // ---- end of options and view

    // ---- Controls (named as the user-facing parts are known) -----------------
    QTabWidget* PageControl;
    QWidget* tshOptions;
    QWidget* tshOpora;
    QWidget* tshNagruzka;
    QWidget* tshMaterial;
    QSplitter* Splitter;
    QSplitter* SplitterHor;
    QSplitter* SplitterDown;

    QLineEdit* lbeBeamProject;
    QLineEdit* lbeBeamObject;
    QLineEdit* lbeBeamStructure;
    QPushButton* btApplyBeamNotes;
    QTableWidget* vleOptions;

    TCalculatorCombo* calccmbL;
    QPushButton* btChangeL;
    QComboBox* cbOporaLeft;
    QComboBox* cbOporaRight;
    QLabel* labelOpora;
    TCalculatorCombo* calccmbOpora;
    QPushButton* btSetOpora;
    QListWidget* lbOpora;
    QLabel* labelSharnir;
    TCalculatorCombo* calccmbSharnir;
    QPushButton* btSetSharnir;
    QListWidget* lbSharnir;

    QPushButton* btgC;
    QCheckBox* cbWeightSelf;
    QGroupBox* rgTypeNagr;
    QRadioButton* rbNagr[4];
    QLabel* imgNagruzka;
    QLabel* labelValueN;
    QLabel* labelValueK;
    QLabel* labelBegin;
    QLabel* labelEnd;
    TCalculatorCombo* calccmbValueN;
    TCalculatorCombo* calccmbValueK;
    TCalculatorCombo* calccmbBegin;
    TCalculatorCombo* calccmbEnd;
    QPushButton* btSetValue;
    QLabel* PanelNagrHeader;
    QTreeWidget* lvFMQ;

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

    QFrame* PanelLeft;
    QToolButton* btOYAxis;
    QToolButton* btHintShow;
    QToolButton* btZoomAll;
    QToolButton* btShowAllEpur;
    QSlider* trbrHor;
    QScrollArea* scrlboxBeam;
    TPaintBoxM* pbBeam;
    QSlider* trbrEpurScaleY;
    QTabWidget* PageControlEpur;
    TPaintBoxM* pbEpur[kEpurCount];
    QTextEdit* reResult;
    QLabel* labelWarn;
    QTextEdit* reConsole;
    QLabel* stBarPanel[9];

    QAction* mainMenuNew;
    QAction* mainMenuOpenData;
    QAction* mainMenuSaveData;
    QAction* mainMenuSaveHTML;
    QAction* mainMenuSavePDF;
    QAction* mainMenuWord;
    QAction* mainMenuExit;
    QAction* mainMenuFShow;
    QAction* mainMenuMShow;
    QAction* mainMenuQShow;
    QAction* mainMenuHatchShow;
    QAction* mainMenuReportShortLong;
    QAction* mainMenuHintShow;
    QAction* mainMenuViewAll;
    QAction* mainMenuOy1;
    QAction* mainMenuNeedProfile;
    QAction* mainMenuUserElement;
    QAction* mainMenuProgib;
    QAction* mainMenuE;
    QAction* mainMenugC;
    QAction* mainMenuConvert;
    QAction* mainMenuCallHelp;
    QAction* mainMenuShowHint;
    QAction* mainMenuAbout;

    TEditFMQForm* EditFMQForm;
    TIconHintX* ValueHint;
    TTrayIcon* TrayIcon;

    // ---- Drawing and HTML export ---------------------------------------------
    void HTMLExecute();
    // Heights of the scheme and diagram boxes after an analysis or a zoom.
    void LayoutPaintBoxes();
    const TSchemeFrame& SchemeFrame() const { return FSchemeFrame; }
    EpurOptions EpurDrawOptions() const;
    QMenu* pMenuPic = nullptr;
    QAction* pMenuPicSaveHTML = nullptr;

    // The scheme marker owned by a support or hinge item, or a load row.
    TImageM* OporaMarker(bool isOpora, int row) const;
    TImageM* LoadMarker(int row) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // ---- Task files: drops
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void FormCreate();
    void BuildMenu();
    void BuildLeft();
    void BuildRight();
    void BuildStatusBar();
    QWidget* BuildTab(const QList<TCollapsePanel*>& panels);
    TCollapsePanel* NewPanel(const QString& caption);
    void ReadSettingsFile();
    void ApplyOptionsToUnits();
    void FillOptionGrid();
    void FillSteelList();
    void DarkenColours();
    void SetGCCaption();
    void SetPCaption();
    void SetECaption();
    void RefreshLoadPictures();
    void SetLoadPicture(TImageM* marker) const;
    void SetStatusOK(bool ok);
    void SetPanelText(int panel, const QString& text);

    TImageM* NewMarker(int img, std::int32_t coord, long double value);
    void AddItemOporaOrSharnirLB(bool isOpora, std::int32_t x);
    void RemoveOporaOrSharnirAt(bool isOpora, int row);
    void RemoveLoadAt(int row);
    void ClearAllNagr();
    void AppendLoadRow(const LoadRow& row, TImageM* marker);
    void ShowLoadRow(int row);
    void RebuildListsFromTask();
    long double MarkerValue(int kind, long double fieldValue) const;
    std::int32_t FieldToMM(const TCalculatorCombo* field) const;
    QListWidget* ListOf(bool isOpora) const;
    std::vector<std::string>& TaskListOf(bool isOpora);
    QMessageBox::StandardButton Ask(QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton);
    void ConsError(const std::exception& e);

    // ---- Task files and options
    void ShowTaskAfterRead();
    void FitToWindow();
    void ShowTaskStrings();
    void BuildOptionsPanel(QWidget* body);
    void WireFilesAndOptions();
    bool ApplyOption(int row, const QString& value);
    bool UnitDiffersFromTask(int row, const QString& value) const;

    void ConnectPainting();
    void pbBeamPaint(QPainter* painter);
    void pbEpurPaint(TEpurKind kind, QPainter* painter);
    SchemeMarkers CurrentMarkers() const;
    TImageM* MarkerAt(MarkerImg img, std::size_t item) const;
    SchemePictures FPictures;
    TSchemeFrame FSchemeFrame;
    int FMomentSign = mcBuild;  // "Волокна эпюры М": -1 "++ (build)", +1 "-- (mech)"

    TProgramEnv FEnv;
    TAnswerer& FAnswerer;
    TBeamTask FTask;
    BeamAnalysis FAnalysis;
    TSettings FSettings;
    aTAllSort FSortaments;
    int FSteelGrade = 1;
    bool FSectionOK = false;
    bool FTaskModified = false;
    bool FStarting = true;
    bool FActivated = false;
    QString FDataFileName = QStringLiteral("none");
};

}  // namespace beam
