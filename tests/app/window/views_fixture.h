// The input views, the scheme, the diagrams and the console over a document,
// with the editing commands between them and no main window: no menus,
// dialogs, settings file, catalogues or tray to build for a test of an edit.
#pragma once

#include <memory>

#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTreeWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include "answerer_stub.h"
#include "view_steps.h"
#include "app/commands/context.h"
#include "app/commands/editcommands.h"
#include "app/commands/optioncommands.h"
#include "app/files/settings.h"
#include "app/window/consoleview.h"
#include "app/window/diagramsview.h"
#include "app/window/documentviews.h"
#include "app/window/loadsview.h"
#include "app/window/optionsview.h"
#include "app/window/schemeview.h"
#include "app/window/sectionview.h"
#include "app/window/statusview.h"
#include "app/window/supportsview.h"
#include "controls/calculatorcombo.h"
#include "document/taskdocument.h"
#include "graphics/pictures.h"
#include "graphics/scheme_pictures.h"
#include "model/taskedit.h"
#include "model/textfile.h"

// What a test of the views reads: the views, their commands and the document.
class TViewsHarness {
public:
    explicit TViewsHarness(TScriptedAnswerer& answers)
        : FPictures(beam::LoadSchemePictures()),
          FContext{&FWindow, answers, FDocument, FEnv, FOptions, FSortaments, FStart, {}, [] {}}
    {
        using namespace beam;
        FDocument.Apply(TEdit{{}, false, TRecompute::None, [](TBeamTask& t) {
                                  t.U.decSep = SystemDecimalSeparator();
                                  SetFixings(t, 1, 1);
                                  t.Names = t.AppliedNames = {"Мой проект", "Мой объект", "Моя конструкция"};
                              }});
        TViews& v = FContext.Views;
        v.Options = new TOptionsView(&FWindow);
        v.Supports = new TSupportsView(&FWindow);
        v.Loads = new TLoadsView(&FWindow);
        v.Section = new TSectionView(&FWindow);
        v.Scheme = new TSchemeView(FDocument.State(), FPictures, &FWindow);
        v.Diagrams = new TDiagramsView(FDocument.State(), FPictures, &FWindow);
        v.Console = new TConsoleView(&FWindow);
        v.Status = new TStatusView(new QStatusBar(&FWindow));
        FStatus.reset(v.Status);
        FEdits = std::make_unique<TEditCommands>(FContext);
        FOptionCommands = std::make_unique<TOptionCommands>(
            FContext, [this] { return Settings(); }, [this] { FFollow->ShowUnits(); });
        FFollow = new TDocumentViews(FDocument, v,
                                     TFollowHooks{[this] { FOptionCommands->FillOptionGrid(); }, [] {}, [] {},
                                                  [&v] {
                                                      v.Scheme->Layout();
                                                      v.Diagrams->Layout();
                                                  },
                                                  [] {}},
                                     &FWindow);
        ConnectEditViews(*FEdits, v, &FWindow);
        ConnectOptionsView(*FOptionCommands, v.Options, &FWindow);
        FFollow->ShowTask();
        FOptionCommands->FillOptionGrid();
        FFollow->Follow();
        FDocument.Reset(FDocument.Task(), FDocument.FileName());
    }

    const beam::TViews& Views() const { return FContext.Views; }
    beam::TEditCommands& Edits() { return *FEdits; }
    beam::TOptionCommands& Options() { return *FOptionCommands; }
    beam::TSettings Settings() const { return beam::SettingsOf(FDocument.Task(), FOptions); }
    beam::TTaskDocument& Document() { return FDocument; }
    const beam::TBeamTask& Task() const { return FDocument.Task(); }
    bool TaskModified() const { return FDocument.Modified(); }

private:
    beam::TTaskDocument FDocument;
    beam::TProgramEnv FEnv;
    beam::TProgramOptions FOptions;
    beam::aTAllSort FSortaments;
    beam::TStartState FStart{false, true};
    beam::SchemePictures FPictures;
    beam::TCommandContext FContext;
    std::unique_ptr<beam::TStatusView> FStatus;
    std::unique_ptr<beam::TEditCommands> FEdits;
    std::unique_ptr<beam::TOptionCommands> FOptionCommands;
    beam::TDocumentViews* FFollow = nullptr;
    QWidget FWindow;  // the views' owner, gone before what they show
};

class ViewsFixture : public ::testing::Test {
protected:
    TScriptedAnswerer answers;
    std::unique_ptr<TViewsHarness> form = std::make_unique<TViewsHarness>(answers);

    char Sep() const { return form->Task().U.decSep; }
    // A number written with "." shown in the locale's form.
    QString Num(const char* dotted) const { return QString::fromLatin1(dotted).replace('.', QChar(Sep())); }
    QString Console() const { return form->Views().Console->toPlainText(); }
    QString Report() const { return form->Views().Diagrams->reResult->toPlainText(); }

    void AddLoad(int kind, const char* value, const char* begin, const char* end = "0", const char* valueK = "0")
    {
        TypeLoad(form->Views(), kind, value, begin, end, valueK);
    }
    void AddSupport(const char* at)
    {
        form->Views().Supports->calccmbOpora->setText(at);
        form->Views().Supports->btSetOpora->click();
    }
    QStringList Row(int i) const { return LoadTableRow(form->Views(), i); }
    QStringList Column(int c) const
    {
        QStringList texts;
        for (int i = 0; i < form->Views().Loads->lvFMQ->topLevelItemCount(); ++i)
            texts << form->Views().Loads->lvFMQ->topLevelItem(i)->text(c);
        return texts;
    }
};
