/*
 * Checks the Italian interface helpers: loaded translations put Qt's standard buttons in Italian,
 * and status bars show dates day first and times without seconds.
 */
#include "common/ui/italian_ui.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace brenvik;

TEST(ItalianUi, StandardButtonsSpeakItalianOnceTheTranslationsAreLoaded) {
    ASSERT_GE(installItalianTranslations(*QCoreApplication::instance()), 1);
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), "Annulla");
    EXPECT_EQ(box.button(QDialogButtonBox::Save)->text(), "Salva");
}

TEST(ItalianUi, StatusBarsShowDayMonthYearAndHoursMinutes) {
    // The single-digit day, hour and minute show the zero padding, and the 30 seconds must not
    // appear.
    const QDateTime when(QDate(2026, 12, 4), QTime(9, 5, 30));
    EXPECT_EQ(statusDate(when), "04/12/2026");
    EXPECT_EQ(statusTime(when), "09:05");
}
