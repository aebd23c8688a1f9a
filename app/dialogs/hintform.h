// The tip of the day: tips from the tips file in a random order without
// repeats, each with a help topic.
#pragma once

#include <functional>
#include <random>

#include <QDialog>

#include "app/dialogs/tips.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace beam {

class THintForm : public QDialog {
    Q_OBJECT
public:
    explicit THintForm(QWidget* parent = nullptr);

    // Each opening: the tips file read again (`path`), tip 0 shown, none counted.
    void FormActivate(const QString& path);
    void btNextTipClick();
    void btHelpReferenceClick();
    void GetTip(int i, QString& TC, QString& HR) const;
    QString CurrentTopic() const { return FTopic; }
    // "Показывать это окно при следующем запуске программы", as left at closing.
    bool ShowNextTime() const;

    std::function<void(const QString& topic)> OnHelp;
    // A failure for the console (bold red).
    std::function<void(const QString& text)> OnError;
    // Random numbers; tests give their own order.
    std::function<int(int count)> Random;

    QLabel* imgHint;
    QLabel* lblCaption;
    QLabel* stTip;
    QCheckBox* cbShowNextTime;
    QPushButton* btNextTip;
    QPushButton* btHelpReference;
    QPushButton* btClose;

protected:
    void done(int r) override;

private:
    void ShowTip(int i);
    TTipsFile FTips;
    TTipOrder FOrder;
    int FCount = 0;
    QString FTopic;
    std::mt19937 FRandom;
};

}  // namespace beam
