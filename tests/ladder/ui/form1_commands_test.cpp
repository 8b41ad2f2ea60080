// The window's File and ? commands: closing keeps unsaved work, Info opens the ladder help
// page, About shows the editor's own box.
#include "ladder/ui/form1_fixture.h"

#include "common/ui/about_box.h"
#include "common/ui/browser_window.h"

#include <QLabel>
#include <QTextBrowser>

#include <gtest/gtest.h>

using namespace brenvik;
using namespace brenvik::ladder;
using brenvik::ladder::test::Editor;

TEST_F(Editor, ClosingAChangedDiagramStaysOpenOnAnnullaOrAFailedSave) {
    form.show();
    drawRung();
    dialogs.answers = {Risposta::Annulla};
    EXPECT_FALSE(form.close());
    dialogs.answers = {Risposta::Si}; // the save dialog is cancelled
    form.Esci_Click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(model.modificato);
    dialogs.answers = {Risposta::No};
    EXPECT_TRUE(form.close());
    EXPECT_EQ(dialogs.questions.size(), 3);
}

TEST_F(Editor, InfoOpensTheLadderHelpPageAndAboutShowsTheEditorsOwnBox) {
    form.mnuInfo_Click();
    ASSERT_NE(form.browser(), nullptr);
    EXPECT_TRUE(form.browser()->isVisible());
    EXPECT_EQ(form.browser()->width(), 12000 / 15);
    EXPECT_TRUE(form.browser()->browser()->source().toLocalFile().endsWith("HTML/Index-KOP.htm"));
    form.infos_Click();
    ASSERT_NE(form.aboutBox(), nullptr);
    EXPECT_TRUE(form.aboutBox()->isVisible());
    EXPECT_FALSE(form.aboutBox()->isModal());
    EXPECT_EQ(form.aboutBox()->descriptionLabel()->text(), "Editor Ladder per simulatore Brenvik");
    EXPECT_NE(form.aboutBox()->findChild<QLabel*>("imgLogo"), nullptr);
}
