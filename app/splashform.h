// The start-up window: name, version, picture and the progress over the
// windows being created.
#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace beam {

class TSplashForm : public QWidget {
    Q_OBJECT
public:
    explicit TSplashForm(QWidget* parent = nullptr);

    // One more window created: the bar advances and its name is shown.
    void Step(const QString& windowName);
    void SetMaximum(int count);

    QLabel* stext1;
    QLabel* stextWWW;
    QLabel* Image;
    QLabel* lbProgress;
    QProgressBar* ProgressBar;
    QLabel* stext2;
};

}  // namespace beam
