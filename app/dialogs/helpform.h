// The program's help: Russian HTML pages in the folder "help" shipped with
// the program, shown with their contents, back and forward.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

#include <cstdint>

class QListWidget;
class QTextBrowser;
class QToolButton;

namespace beam {

// A help page or picture is far smaller; a bigger file is not shown.
inline constexpr std::int64_t kMaxHelpFileBytes = 4 * 1024 * 1024;

class THelpForm : public QDialog {
    Q_OBJECT
public:
    // `helpDir` holds index.html (the contents) and one page per topic.
    explicit THelpForm(const QString& helpDir, QWidget* parent = nullptr);

    // A topic as the program names it ("html\gt", "gt" or "gt.html"); an
    // empty topic or "contents" shows the contents. A missing page shows a
    // message saying which page is missing and where it was looked for.
    void ShowTopic(const QString& topic);
    // Shows the window over `over`, the window that asks for help (a modal
    // dialog among them), so that it takes clicks and keys while that window
    // is open; with no `over`, over the window it was made for. It goes back
    // there when `over` is hidden, staying open.
    void Present(QWidget* over = nullptr);
    // The file a topic is read from.
    QString TopicPath(const QString& topic) const;
    // Whether the page shown is the message about a missing page.
    bool ShowingMissing() const { return FMissing; }

    QListWidget* lbContents;
    QTextBrowser* Browser;
    QToolButton* btBack;
    QToolButton* btForward;
    QToolButton* btHome;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillContents();
    void MoveOver(QWidget* owner);
    QPointer<QWidget> FHome;
    QString FDir;
    bool FMissing = false;
};

}  // namespace beam
