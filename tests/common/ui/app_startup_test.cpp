#include "common/ui/app_startup.h"

#include "common/ui/pictograms.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace brenvik;

// Both programs start through the same helper: after it the file dialogs speak Italian, the
// program carries its name and every window its icon.
TEST(AppStartup, NamesTheProgramGivesItsWindowsTheIconAndSpeaksItalian) {
    auto& app = *static_cast<QApplication*>(QCoreApplication::instance());
    const QIcon icon = pictogram(Pictogram::LadderEditor);
    ASSERT_GE(startApplication(app, "Scalerno", icon), 1);
    EXPECT_EQ(QCoreApplication::applicationName(), "Scalerno");
    EXPECT_EQ(QApplication::windowIcon().cacheKey(), icon.cacheKey());
    QWidget window;
    EXPECT_EQ(window.windowIcon().cacheKey(), icon.cacheKey());
    // No display name of its own: the window system would append it to every caption
    // ("Ingressi — Scalerno").
    QCoreApplication::setApplicationName("probe");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "probe");
    QCoreApplication::setApplicationName("Scalerno");

    QFileDialog open(nullptr, "Apri");
    open.setOption(QFileDialog::DontUseNativeDialog);
    open.setAcceptMode(QFileDialog::AcceptOpen);
    const auto* buttons = open.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Open)->text(), "&Apri");
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), "Annulla");

    QFileDialog save(nullptr, "Salva con nome");
    save.setOption(QFileDialog::DontUseNativeDialog);
    save.setAcceptMode(QFileDialog::AcceptSave);
    EXPECT_EQ(save.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->text(), "&Salva");

    QPrinter printer;
    QPrintDialog print(&printer);
    QStringList texts;
    for (const QPushButton* b : print.findChildren<QPushButton*>())
        texts << b->text();
    EXPECT_TRUE(texts.contains("Stam&pa")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("Annulla")) << texts.join('|').toStdString();
}
