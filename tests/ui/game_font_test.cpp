// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>

#include "ui/windows/game_font.h"

namespace zzp::test {
namespace {

// A game font names only the face the toolkit would have chosen from the
// role's whole list, so the text looks the same and no stand-ins are sought.
TEST(GameFont, NamesTheFaceTheWholeListWouldChooseAndNoOther) {
    const QStringList installed = QFontDatabase::families();
    for (const FontRole role : {FontRole::ProportionalGothic, FontRole::ProportionalMincho, FontRole::Mincho}) {
        QFont whole;
        whole.setFamilies(fontFamilies(role));
        whole.setPointSizeF(14.25);
        whole.setBold(true);
        const QFont chosen = gameFont(role, {14.25, true});
        SCOPED_TRACE(fontFamilies(role).join(u',').toStdString());
        EXPECT_EQ(QFontInfo(chosen).family(), QFontInfo(whole).family());
        ASSERT_EQ(chosen.families().size(), 1);
        // The database lists a face under the name of the locale's language
        // where it has one, and knows its other names too.
        EXPECT_TRUE(installed.contains(QFontInfo(chosen).family(), Qt::CaseInsensitive));
        EXPECT_TRUE(QFontDatabase::hasFamily(chosen.families().front()));
    }
    EXPECT_EQ(QFontInfo(menuFont()).family(), QFontInfo(gameFont(FontRole::ProportionalGothic, {9, false})).family());
}

// A face is found under its other names too, as the toolkit finds it: IPA's
// faces carry their Japanese names beside their own, and under ja_JP the
// database lists the Japanese ones. The first question about fonts in the
// process (each test runs alone under ctest) is answered as any later one.
TEST(GameFont, TheFirstInstalledFaceIsFoundUnderAnyOfItsNames) {
    const QStringList ipaFirst{QStringLiteral("IPAPMincho"), QStringLiteral("Noto Serif CJK JP")};
    EXPECT_EQ(firstInstalledFamily(ipaFirst).join(u',').toStdString(), ipaFirst.front().toStdString());
    const QString alias = QString::fromUtf8("IPA P明朝");
    EXPECT_EQ(firstInstalledFamily({QStringLiteral("No Such Face"), alias, QStringLiteral("IPAPMincho")}),
              QStringList{alias});
    const QStringList none{QStringLiteral("No Such Face"), QStringLiteral("Nor This")};
    EXPECT_EQ(firstInstalledFamily(none), none);
}

}  // namespace
}  // namespace zzp::test
