#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "app/dialogs/restraintform.h"
#include "dialog_fixture.h"

using namespace beam;

namespace {

class RestraintDialog : public DialogFixture { };

// Points typed in the length unit, refused outside the beam with the dialog
// open; an accepted restraint changes the task and recomputes the report.
TEST_F(RestraintDialog, PointsAndLevelReachTheTask)
{
    const std::int32_t L = form->Task().L;
    const QString outside = QString::number(L / 1000 + 1);
    bool stayedOpen = false;
    OnDialog<TRestraintForm>([&](TRestraintForm& f) {
        EXPECT_TRUE(f.rbSupports->isChecked());
        EXPECT_FALSE(f.edPoints->isEnabled());
        f.rbPoints->setChecked(true);
        f.edPoints->setText("1; " + outside);
        f.btOK->click();
        stayedOpen = f.result() != QDialog::Accepted;
        f.edPoints->setText("2;1,5; 1.5");
        f.cbLevel->setCurrentIndex(2);
        f.btOK->click();
    });
    form->Menu.mainMenuRestraint->trigger();
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(answers.Questions.size(), 1);
    EXPECT_TRUE(answers.Questions[0].startsWith("Точка закрепления " + outside)) << answers.Questions[0].toStdString();
    EXPECT_EQ(form->Task().Restraint,
              (TLateralRestraint{TRestraintKind::AtPoints, {1500, 2000}, TLoadLevel::Lower}));
    EXPECT_TRUE(form->TaskModified());

    // Held continuously: the points are kept for the next time.
    OnDialog<TRestraintForm>([&](TRestraintForm& f) {
        EXPECT_EQ(f.edPoints->text().toStdString(), form->Task().U.MMToStr(1500) + "; " + form->Task().U.MMToStr(2000));
        f.rbContinuous->setChecked(true);
        f.btOK->click();
    });
    form->Menu.mainMenuRestraint->trigger();
    EXPECT_EQ(form->Task().Restraint.Kind, TRestraintKind::Continuous);
    EXPECT_EQ(form->Task().Restraint.Points, (std::vector<std::int32_t>{1500, 2000}));
}

}  // namespace
