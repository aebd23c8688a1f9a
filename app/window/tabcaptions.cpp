#include "app/window/tabcaptions.h"

#include <algorithm>

#include <QStyleOptionTab>
#include <QTabBar>

namespace beam {

std::vector<int> FitTabCaptions(const std::vector<QStringList>& forms, int room,
                                const std::function<int(int tab, const QString& form)>& width)
{
    const int n = static_cast<int>(forms.size());
    std::vector<int> step(forms.size(), 0);
    std::vector<int> widths(forms.size(), 0);
    long long total = 0;
    for (int i = 0; i < n; ++i)
        if (!forms[i].isEmpty()) total += widths[i] = width(i, forms[i].front());
    while (total > room) {
        // The widest that can shorten; of equals the last, where the long titles stand.
        int widest = -1;
        for (int i = 0; i < n; ++i)
            if (step[i] + 1 < forms[i].size() && (widest < 0 || widths[i] >= widths[widest])) widest = i;
        if (widest < 0) break;
        total -= widths[widest];
        widths[widest] = width(widest, forms[widest][++step[widest]]);
        total += widths[widest];
    }
    return step;
}

class TStepTabBar : public QTabBar {
public:
    std::vector<QStringList> Forms;

    QString ShownText(int index) const
    {
        QStyleOptionTab opt;
        initStyleOption(&opt, index);
        return opt.text;
    }
    // The longest forms that fit a strip `room` px wide.
    void FitTo(int room)
    {
        const std::vector<int> step =
            FitTabCaptions(Forms, room, [this](int i, const QString& form) { return FormWidth(i, form); });
        for (int i = 0; i < std::min(count(), static_cast<int>(step.size())); ++i)
            if (tabText(i) != Forms[i][step[i]]) setTabText(i, Forms[i][step[i]]);
    }

protected:
    // The style draws a title a little narrower than the size it asks for
    // (the tabs beside the current one are inset): some slack keeps it whole.
    int Slack() const { return 2 * fontMetrics().averageCharWidth(); }
    int TextWidth(const QString& title) const { return fontMetrics().horizontalAdvance(QString(title).remove(u'&')); }
    // A form's width: the frame and margins the style gives the present title, and the slack.
    int FormWidth(int index, const QString& form) const
    {
        return QTabBar::tabSizeHint(index).width() - TextWidth(tabText(index)) + TextWidth(form) + Slack();
    }
    QSize tabSizeHint(int index) const override { return QTabBar::tabSizeHint(index) + QSize(Slack(), 0); }
    // Never narrower than the letter alone.
    QSize minimumTabSizeHint(int index) const override
    {
        const QSize hint = tabSizeHint(index);
        if (index >= static_cast<int>(Forms.size()) || Forms[index].isEmpty()) return hint;
        return {std::min(hint.width(), FormWidth(index, Forms[index].back())), hint.height()};
    }
};

TStepTabWidget::TStepTabWidget(QWidget* parent) : QTabWidget(parent), FBar(new TStepTabBar)
{
    setTabBar(FBar);
    setUsesScrollButtons(false);
    // Only where even the letters do not fit.
    setElideMode(Qt::ElideRight);
}

int TStepTabWidget::AddTab(QWidget* page, const QStringList& forms)
{
    const int index = addTab(page, forms.value(0));
    setTabToolTip(index, QString(forms.value(0)).remove(u'&'));
    FBar->Forms.resize(static_cast<std::size_t>(count()));
    FBar->Forms[static_cast<std::size_t>(index)] = forms;
    FBar->FitTo(contentsRect().width());
    return index;
}

QString TStepTabWidget::ShownText(int index) const { return FBar->ShownText(index); }

void TStepTabWidget::resizeEvent(QResizeEvent* event)
{
    FBar->FitTo(contentsRect().width());
    QTabWidget::resizeEvent(event);
}

}  // namespace beam
