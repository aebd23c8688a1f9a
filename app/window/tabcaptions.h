// Tab titles that give way step by step on a short strip instead of being
// cut: each tab has its forms, longest first, each with the access letter.
#pragma once

#include <functional>
#include <vector>

#include <QString>
#include <QStringList>
#include <QTabWidget>

namespace beam {

// The form each tab shows on a strip `room` px wide: the widest tab that can
// still shorten takes its next form until the tabs fit or none can shorten.
// `width` is a form's width as the tab draws it. Returns each tab's index
// into its `forms`. A wider strip never shows a shorter form of any tab.
std::vector<int> FitTabCaptions(const std::vector<QStringList>& forms, int room,
                                const std::function<int(int tab, const QString& form)>& width);

class TStepTabBar;

// Pages whose tabs stay in sight: a tab too wide for the strip shows a
// shorter form of its title (the whole title is its tip), never a cut one
// and never behind scroll arrows.
class TStepTabWidget : public QTabWidget {
public:
    explicit TStepTabWidget(QWidget* parent = nullptr);
    // A page with its title's forms, whole first, the letter alone last.
    int AddTab(QWidget* page, const QStringList& forms);
    // The title as the style draws it.
    QString ShownText(int index) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TStepTabBar* FBar;
};

}  // namespace beam
