// SPDX-License-Identifier: MIT

#include "ui/session/toolkit_translation.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "tests/ui/shown_windows.h"
#include "ui/help/help_file.h"
#include "ui/help/help_viewer.h"
#include "ui/windows/entry_window.h"

namespace zzp::test {
namespace {

// The menus the player can open on the game's own windows with the right
// button, each as the toolkit makes it, read by their captions.
struct MenuCase {
    const char* name;
    std::function<QStringList()> captions;
    // Captions the menu has among others; the wording of the rest may change
    // with Qt's release, but each is Japanese.
    QStringList some;
};

std::ostream& operator<<(std::ostream& out, const MenuCase& menuCase) { return out << menuCase.name; }

// The captions without their shortcuts and separators.
QStringList captions(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        if (!action->isSeparator()) texts << action->text().section(QLatin1Char('\t'), 0, 0);
    }
    return texts;
}

// The menus belong to their widgets, which delete them.
QStringList helpTopicMenu() {
    HelpViewer viewer(HelpFile::load(QStringLiteral(ZZP_ASSETS_DIR "/z_pom.HLP")));
    viewer.showTopic(3);
    auto* topic = viewer.findChild<QTextBrowser*>(QStringLiteral("topicView"));
    return captions(*topic->createStandardContextMenu(QPoint(1, 1)));
}

QStringList nameBoxMenu() {
    EntryWindow entry;
    return captions(*nameBox(entry).createStandardContextMenu());
}

bool japanese(const QString& caption) {
    constexpr char16_t kFirstJapanese = u'\u3000';
    return std::any_of(caption.cbegin(), caption.cend(), [](QChar c) { return c.unicode() >= kFirstJapanese; });
}

class ToolkitTranslationTest : public testing::TestWithParam<MenuCase> {};

TEST_P(ToolkitTranslationTest, TheToolkitsOwnCaptionsAreJapaneseWhateverTheLocale) {
    const ToolkitTranslation translation;
    ASSERT_TRUE(translation.missingNotice().isEmpty()) << translation.missingNotice().toStdString();
    const QStringList captions = GetParam().captions();
    const std::string said = captions.join(QStringLiteral(" / ")).toStdString();
    ASSERT_FALSE(captions.isEmpty());
    EXPECT_TRUE(std::all_of(captions.cbegin(), captions.cend(), japanese)) << said;
    for (const QString& caption : GetParam().some) EXPECT_TRUE(captions.contains(caption)) << said;
}

INSTANTIATE_TEST_SUITE_P(
    Menus, ToolkitTranslationTest,
    testing::Values(
        MenuCase{"HelpTopic", helpTopicMenu, {QStringLiteral("コピー(&C)"), QStringLiteral("すべてを選択")}},
        MenuCase{"NameBox", nameBoxMenu, {QStringLiteral("貼り付け(&P)"), QStringLiteral("すべてを選択")}}),
    [](const testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zzp::test
