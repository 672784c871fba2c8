// The launcher in English: every text a person reads on its window, in its About box and in its
// messages comes from the catalog, and the window keeps its layout with the English texts. The
// program names under the pictures are names, the same in both languages.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <filesystem>

#include "about_dlg.h"
#include "in_english.h"
#include "konstel_dlg.h"
#include "launch_messages.h"
#include "picture_button.h"
#include "temp_folder.h"
#include "test_application.h"
#include "translation.h"
#include "user_notifier.h"

namespace konstel {
namespace {

namespace fs = std::filesystem;
using impulsor::test::hasCyrillic;
using impulsor::test::InEnglish;

// Every text of `root` and the widgets and actions under it that a person can read: titles,
// labels, button texts, group titles, tooltips, accessible names and descriptions, menu entries.
// Each entry is prefixed with the object it was found on, for a failing test's message.
QStringList readableTexts(const QWidget& root) {
  QStringList texts;
  const auto add = [&texts](const QObject& owner, const QString& text) {
    if (text.isEmpty()) return;
    // The class without its namespace: "CGroupFrame: Программы для расчета дросселей".
    const QString className = QString::fromLatin1(owner.metaObject()->className());
    texts << className.mid(className.lastIndexOf(u':') + 1) + QStringLiteral(": ") + text;
  };
  const auto addAction = [&](const QAction& action) {
    add(action, action.text());
    add(action, action.toolTip());
    add(action, action.statusTip());
    add(action, action.whatsThis());
  };
  QList<const QWidget*> widgets{&root};
  for (const QWidget* child : root.findChildren<QWidget*>()) widgets << child;
  for (const QWidget* w : widgets) {
    if (w->isWindow()) add(*w, w->windowTitle());
    add(*w, w->toolTip());
    add(*w, w->statusTip());
    add(*w, w->whatsThis());
    add(*w, w->accessibleName());
    add(*w, w->accessibleDescription());
    if (const auto* label = qobject_cast<const QLabel*>(w)) add(*w, label->text());
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) add(*w, button->text());
    if (const auto* group = qobject_cast<const QGroupBox*>(w)) add(*w, group->title());
    for (const QAction* action : w->actions()) addAction(*action);
  }
  return texts;
}

QStringList russianLeftIn(const QStringList& texts) {
  QStringList russian;
  for (const QString& text : texts) {
    if (hasCyrillic(text.toStdString())) russian << text;
  }
  return russian;
}

class CRecordingNotifier final : public CUserNotifier {
 public:
  explicit CRecordingNotifier(QStringList& said) : said_(said) {}
  void warn(QWidget*, const QString& caption, const QString& text) override {
    said_ << caption << text;
  }

 private:
  QStringList& said_;
};

class KonstelInEnglish : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ensureApplication();
    ASSERT_TRUE(english_.loaded());
  }

  std::unique_ptr<CKonstelDlg> openWindow() {
    auto window =
        std::make_unique<CKonstelDlg>(root_.path(), std::make_unique<CRecordingNotifier>(said_));
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return window;
  }

  InEnglish english_;
  testing::TempFolder root_;
  QStringList said_;
};

TEST_F(KonstelInEnglish, TheWindowShowsNoRussianText) {
  const auto window = openWindow();
  const QStringList texts = readableTexts(*window);
  EXPECT_TRUE(russianLeftIn(texts).isEmpty()) << russianLeftIn(texts).join('\n').toStdString();

  EXPECT_EQ(window->windowTitle(),
            QStringLiteral("Design centre. Electromagnetic component design on cores made by "
                           "Velirand PJSC"));
  EXPECT_EQ(window->aboutAction()->text(), QStringLiteral("About..."));
  const auto* flyback = window->findChild<CPictureButton*>(QStringLiteral("Impulsor"));
  ASSERT_NE(flyback, nullptr);
  EXPECT_EQ(flyback->toolTip(), QStringLiteral("Flyback converter transformer design program."));
  // The captions under the pictures are the programs' names.
  const auto* caption = window->findChild<QLabel*>(QStringLiteral("caption Impulsor"));
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text(), QStringLiteral("Impulsor"));
}

// The group titles sit on the frames' top lines, centred, with room to spare on either side.
TEST_F(KonstelInEnglish, GroupTitlesFitTheirFrames) {
  const auto window = openWindow();
  const auto groups = window->findChildren<QGroupBox*>();
  ASSERT_EQ(groups.size(), 2);
  for (const QGroupBox* group : groups) {
    SCOPED_TRACE(group->title().toStdString());
    EXPECT_FALSE(hasCyrillic(group->title().toStdString()));
    EXPECT_LT(group->fontMetrics().horizontalAdvance(group->title()), group->width() / 2);
  }
}

TEST_F(KonstelInEnglish, TheAboutBoxShowsNoRussianTextAndItsTitleFits) {
  const auto window = openWindow();
  QStringList texts;
  QString title;
  bool titleFits = false;
  const auto seen = testing::answerNextModal([&](QWidget* modal) {
    texts = readableTexts(*modal);
    title = modal->windowTitle();
    for (const QLabel* label : modal->findChildren<QLabel*>()) {
      if (label->text() == CKonstelDlg::title())
        titleFits = label->heightForWidth(label->width()) <= label->height();
    }
  });
  window->aboutAction()->trigger();

  ASSERT_TRUE(*seen);
  EXPECT_TRUE(russianLeftIn(texts).isEmpty()) << russianLeftIn(texts).join('\n').toStdString();
  EXPECT_EQ(title, QStringLiteral("About"));
  EXPECT_TRUE(titleFits) << "the design centre's title is cut in the About box";
  const auto has = [&texts](const char* text) {
    return texts.contains(QStringLiteral("QLabel: ") + QString::fromUtf8(text));
  };
  EXPECT_TRUE(has("Version 1.0.0.0"));
  EXPECT_TRUE(has("10.03.2020"));
  EXPECT_TRUE(has("Developed by the Konstel group, Velirand"));
}

TEST_F(KonstelInEnglish, AMissingProgramIsReportedInEnglish) {
  const auto window = openWindow();
  QTest::mouseClick(window->findChild<CPictureButton*>(QStringLiteral("Belmira")), Qt::LeftButton);
  EXPECT_EQ(said_, (QStringList{QStringLiteral("Warning!"),
                                QStringLiteral("This program is not part of the set.")}));
}

// Every reason a start can fail for, and the design centre that cannot be made.
TEST_F(KonstelInEnglish, EveryLaunchFailureIsTold) {
  const ProgramLocation location{"Kalvido", "Kalvido.exe"};
  const struct {
    LaunchResult result;
    const char* text;
  } cases[] = {
      {{LaunchStatus::FolderUnavailable, 2},
       "Could not start the program Kalvido:\n"
       "the program's folder “Kalvido” cannot be reached: it may have been deleted or renamed."},
      {{LaunchStatus::ExecutableMissing, 2},
       "Could not start the program Kalvido:\n"
       "the file “Kalvido/Kalvido.exe” was not found: it may have been deleted or renamed."},
      {{LaunchStatus::NotPermitted, 13},
       "Could not start the program Kalvido:\n"
       "no permission to run the file “Kalvido/Kalvido.exe”."},
      {{LaunchStatus::NotAProgram, 8},
       "Could not start the program Kalvido:\n"
       "the file “Kalvido/Kalvido.exe” is not a program for this system."},
      {{LaunchStatus::SystemError, 11},
       "Could not start the program Kalvido:\n"
       "the system could not create a process (error code 11)."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(launchFailureText("Kalvido", location, c.result).toStdString(), c.text);
  }
  EXPECT_EQ(designCentreFailureText(QStringLiteral("HOME is not set")).toStdString(),
            "The design centre folder ~/Konstel cannot be made.\nHOME is not set");
  EXPECT_EQ(warningCaption(), QStringLiteral("Warning!"));
}

// The walk over the window reaches every kind of text it shows: in Russian it finds them all.
TEST(KonstelInRussian, TheWalkFindsTheWindowsTexts) {
  testing::ensureApplication();
  testing::TempFolder root;
  QStringList said;
  CKonstelDlg window(root.path(), std::make_unique<CRecordingNotifier>(said));
  const QStringList russian = russianLeftIn(readableTexts(window));
  const auto found = [&russian](const char* text) {
    return russian.filter(QString::fromUtf8(text)).size() == 1;
  };
  EXPECT_TRUE(found("CKonstelDlg: Дизайн-центр. Расчеты"));            // the window's title
  EXPECT_TRUE(found("QAction: О программе..."));                       // the menu
  EXPECT_TRUE(found("CGroupFrame: Программы для расчета дросселей"));  // a group's title
  EXPECT_TRUE(found("CPictureButton: Программа расчета выходного"));   // a tooltip
  // The title, the menu entry with its tooltip, two group titles and eight button tooltips.
  EXPECT_EQ(russian.size(), 13) << russian.join('\n').toStdString();
}

// The same messages in Russian, as the launcher has always put them.
TEST(KonstelMessages, RussianTextsAreAsBefore) {
  const ProgramLocation location{"Kalvido", "Kalvido.exe"};
  EXPECT_EQ(launchFailureText("Kalvido", location, {LaunchStatus::FolderUnavailable, 2}),
            QStringLiteral("Не удалось запустить программу Kalvido:\n"
                           "папка программы «Kalvido» недоступна: возможно, она удалена или "
                           "переименована."));
  EXPECT_EQ(launchFailureText("Kalvido", location, {LaunchStatus::SystemError, 11}),
            QStringLiteral("Не удалось запустить программу Kalvido:\n"
                           "система не смогла создать процесс (код ошибки 11)."));
  EXPECT_EQ(designCentreFailureText(QStringLiteral("HOME is not set")),
            QStringLiteral("Папку дизайн-центра ~/Konstel создать нельзя.\nHOME is not set"));
}

// The built launcher finds Impulsor's catalog from its own folder, as the installed one finds it
// under share/locale.
TEST(KonstelLanguage, TheBuiltLauncherFindsTheCatalogBesideImpulsor) {
  EXPECT_EQ(impulsor::i18n::localeDirNear(KONSTEL_PROGRAM_FOLDER).lexically_normal(),
            fs::path(IMPULSOR_TEST_LOCALE_DIR).lexically_normal());
}

}  // namespace
}  // namespace konstel
