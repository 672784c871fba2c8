// The help window over "ReadMe.txt" ("ReadMe.en.txt" in English) and the About box, opened from
// the menu bar.
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <optional>

#include "about_dlg.h"
#include "gui_test_support.h"
#include "help_dlg.h"
#include "impulsor_dlg.h"
#include "in_english.h"

namespace impulsor::ui::test {
namespace {

// Adds to the main-window fixture a way to pick a command on the menu bar with the mouse.
class HelpAndAbout : public MainWindowTest {
 protected:
  // Clicks the centre of the action's place on the bar, so only actions shown directly on the bar
  // can be chosen this way.
  void choose(QAction* command) {
    QMenuBar* bar = window().menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(command).center());
  }
};

TEST_F(HelpAndAbout, HelpShowsTheReadMeTextUpToItsFirstZeroByte) {
  // "Помощь" and "строка" in Windows-1251, CR LF line ends, then a zero byte and more.
  std::string bytes = "\xcf\xee\xec\xee\xf9\xfc\r\n";
  // Enough lines that the text overflows the edit, so its vertical scroll bar gets a range.
  for (int line = 0; line < 200; ++line)
    bytes += "\xf1\xf2\xf0\xee\xea\xe0 " + std::to_string(line) + "\r\n";
  // Text after the zero byte must not reach the window.
  bytes += std::string(1, '\0') + "hidden";
  // This file is written into the test's data folder, which is where the window built by open()
  // reads its help from.
  folder.write("ReadMe.txt", bytes);
  open();
  QString text;
  bool readOnly = false;
  int scrollRange = 0;
  // The help opens modal, so its checks run inside the watch while the menu choice below blocks.
  ModalWatch watch([&](QWidget& modal) {
    auto* help = qobject_cast<CHelpDlg*>(&modal);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->windowTitle(), "Помощь");
    text = help->textEdit()->toPlainText();
    readOnly = help->textEdit()->isReadOnly();
    scrollRange = help->textEdit()->verticalScrollBar()->maximum();
    // OK closes the dialog, so the watch finds it hidden and does not reject it as well.
    QTest::mouseClick(help->okButton(), Qt::LeftButton);
    EXPECT_FALSE(help->isVisible());
  });
  choose(window().helpAction());
  // ASSERT, because the checks that follow use values that only the answer captured.
  ASSERT_TRUE(watch.answered());
  EXPECT_TRUE(text.startsWith("Помощь\nстрока 0\nстрока 1\n")) << text.left(40).toStdString();
  // Either ending is accepted, since the last line end may or may not leave a trailing newline in
  // the edit.
  EXPECT_TRUE(text.endsWith("строка 199\n") || text.endsWith("строка 199"));
  EXPECT_FALSE(text.contains("hidden"));
  EXPECT_TRUE(readOnly);
  EXPECT_GT(scrollRange, 0);
  EXPECT_TRUE(boxes.shown.empty());
}

// The ReadMe.txt copied from the data directory, unchanged.
TEST_F(HelpAndAbout, HelpShowsTheShippedText) {
  open();
  QString text;
  ModalWatch watch(
      [&](QWidget& modal) { text = qobject_cast<CHelpDlg*>(&modal)->textEdit()->toPlainText(); });
  choose(window().helpAction());
  ASSERT_TRUE(watch.answered());
  EXPECT_TRUE(text.startsWith("Impulsor - расчет трансформатора")) << text.left(60).toStdString();
}

TEST_F(HelpAndAbout, WithoutReadMeTheEngineerIsToldAndNoWindowOpens) {
  folder.remove("ReadMe.txt");
  open();
  ModalWatch watch([](QWidget&) {});
  choose(window().helpAction());
  // Gives a modal time to appear, and the watch several 10 ms polls in which to catch one.
  QTest::qWait(50);
  EXPECT_FALSE(watch.answered());
  // Exactly one box, and no help window.
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption, "Ошибка!");
  EXPECT_EQ(boxes.shown[0].text,
            "В папке с программой отсутствует файл \"ReadMe.txt\".\nПомощь не загружена");
  EXPECT_EQ(boxes.shown[0].buttons, MessageButtons::Ok);
}

TEST_F(HelpAndAbout, AboutShowsNameVersionDateAndAuthors) {
  open();
  QStringList texts;
  ModalWatch watch([&](QWidget& modal) {
    auto* about = qobject_cast<CAboutDlg*>(&modal);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), "О программе");
    for (QLabel* label : about->findChildren<QLabel*>()) {
      // The one label without text has to carry the program's icon.
      if (label->text().isEmpty()) {
        EXPECT_FALSE(label->pixmap().isNull());  // the program icon
      } else {
        texts << label->text();
      }
    }
    EXPECT_EQ(about->okButton()->text(), "OK");
    // Return triggers the default button, which must close the box.
    QTest::keyClick(about, Qt::Key_Return);
    EXPECT_FALSE(about->isVisible());
  });
  choose(window().aboutAction());
  ASSERT_TRUE(watch.answered());
  EXPECT_TRUE(
      texts.contains("Impulsor - Расчет трансформатора обратноходового преобразователя "
                     "на магнитопроводах серий KVZ"));
  EXPECT_TRUE(texts.contains("Версия 1.0.0.0"));
  EXPECT_TRUE(texts.contains("20.03.2020"));
  EXPECT_TRUE(texts.contains("Разработка: команда Impulsor"));
}

// English for this test only; the object is destroyed when the test ends.
TEST_F(HelpAndAbout, InEnglishHelpShowsTheEnglishText) {
  impulsor::test::InEnglish english;
  open();
  QString title, text, ok;
  ModalWatch watch([&](QWidget& modal) {
    auto* help = qobject_cast<CHelpDlg*>(&modal);
    ASSERT_NE(help, nullptr);
    title = help->windowTitle();
    text = help->textEdit()->toPlainText();
    ok = help->okButton()->text();
  });
  choose(window().helpAction());
  ASSERT_TRUE(watch.answered());
  EXPECT_EQ(title, "Help");
  EXPECT_EQ(ok, "OK");
  EXPECT_TRUE(text.startsWith("Impulsor - flyback converter transformer design"))
      << text.left(60).toStdString();
  EXPECT_FALSE(impulsor::test::hasCyrillic(text.toStdString()))
      << impulsor::test::cyrillicLines(text.toStdString());
  EXPECT_TRUE(boxes.shown.empty());
}

// A help file that cannot be shown is named in the message, in the language of the program: each
// language reads its own file and never falls back to the other's.
TEST_F(HelpAndAbout, AHelpFileMissingOrTooLargeIsNamedInTheProgramsLanguage) {
  // For each case: the language, which files are removed or made too large, and the one box
  // expected.
  struct Case {
    bool english;
    const char* remove;    // a help file taken away, or null
    const char* tooLarge;  // a help file made 10000 bytes long, or null
    const char* caption;
    const char* text;
  };
  const Case cases[] = {
      {false, nullptr, "ReadMe.txt", "Ошибка!",
       "Файл \"ReadMe.txt\" слишком велик (10000 байт и более).\nПомощь не загружена"},
      {true, "ReadMe.en.txt", nullptr, "Error!",
       "The file \"ReadMe.en.txt\" is missing from the program's folder.\nHelp is not loaded"},
      {true, nullptr, "ReadMe.en.txt", "Error!",
       "The file \"ReadMe.en.txt\" is too large (10000 bytes or more).\nHelp is not loaded"},
      // The Russian file is there, but the English program does not show it in its stead.
      {true, "ReadMe.en.txt", "ReadMe.txt", "Error!",
       "The file \"ReadMe.en.txt\" is missing from the program's folder.\nHelp is not loaded"},
      // The English file does not stand in for a missing Russian one.
      {false, "ReadMe.txt", nullptr, "Ошибка!", CHelpDlg::kMissingHelp},
  };
  // The window is opened once. Each case builds its own DataFolder, boxes and dialog, so no case
  // leaves files or boxes behind for the next.
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DataFolder data;
    if (c.remove) data.remove(c.remove);
    if (c.tooLarge) data.write(c.tooLarge, std::string(10000, 'x'));
    // Created only for the English cases and destroyed at the end of each loop pass.
    std::optional<impulsor::test::InEnglish> english;
    if (c.english) english.emplace();
    ScriptedBoxes said;
    // The dialog is built directly on the case's folder and boxes. No ModalWatch runs here, so
    // exec() returns only because the dialog never stays open.
    CHelpDlg help(data.path(), said, &window());
    EXPECT_EQ(help.exec(), QDialog::Rejected);
    ASSERT_EQ(said.shown.size(), 1u);
    EXPECT_EQ(said.shown[0].caption, c.caption);
    EXPECT_EQ(said.shown[0].text, c.text);
    EXPECT_EQ(said.shown[0].buttons, MessageButtons::Ok);
  }
}

TEST_F(HelpAndAbout, InEnglishAboutShowsNoRussianText) {
  impulsor::test::InEnglish english;
  open();
  QString title;
  QStringList texts;
  bool titleFits = false;
  ModalWatch watch([&](QWidget& modal) {
    auto* about = qobject_cast<CAboutDlg*>(&modal);
    ASSERT_NE(about, nullptr);
    title = about->windowTitle();
    for (QLabel* label : about->findChildren<QLabel*>()) {
      texts << label->text();
      // A wrapped label fits when the height it needs at its width is no more than the height it
      // has; if several labels wrap, the last one decides.
      if (label->wordWrap()) titleFits = label->heightForWidth(label->width()) <= label->height();
    }
    // The button's text is gathered as well, so it too is checked for Russian letters.
    texts << about->okButton()->text();
  });
  choose(window().aboutAction());
  ASSERT_TRUE(watch.answered());
  EXPECT_EQ(title, "About");
  EXPECT_FALSE(impulsor::test::hasCyrillic(texts.join('\n').toStdString()))
      << texts.join('\n').toStdString();
  EXPECT_TRUE(
      texts.contains("Impulsor - Flyback converter transformer design on KVZ series cores"));
  EXPECT_TRUE(titleFits) << "the program's title is cut";
  EXPECT_TRUE(texts.contains("Version 1.0.0.0"));
  EXPECT_TRUE(texts.contains("20.03.2020"));
  EXPECT_TRUE(texts.contains("Developed by the Impulsor team"));
  EXPECT_TRUE(texts.contains("OK"));
}

}  // namespace
}  // namespace impulsor::ui::test
