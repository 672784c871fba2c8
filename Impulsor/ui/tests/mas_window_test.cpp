// The MAS document in the window: "Экспорт MAS..." on the menu bar writes the design shown under
// the name the picker returns, and says why when it cannot, in the session's words.
#include <QFileDialog>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "gui_test_support.h"
#include "impulsor_dlg.h"
#include "messages.h"

namespace impulsor::ui::test {
namespace {

constexpr int kAutomatic = 1, kF = 1004;

class MasWindow : public MainWindowTest {
 protected:
  // "Экспорт MAS..." answered with this file; what the picker proposed.
  QString exportMas(const std::filesystem::path& file) {
    QString proposed;
    ModalWatch watch([&](QWidget& modal) {
      auto* picker = qobject_cast<QFileDialog*>(&modal);
      ASSERT_NE(picker, nullptr);
      EXPECT_EQ(picker->nameFilters(), QStringList{"Документ MAS (*.json)"});
      proposed = picker->selectedFiles().value(0);
      // The picker leaves a name being typed alone: the name edit gives up its focus first.
      if (QWidget* typing = picker->focusWidget()) typing->clearFocus();
      picker->selectFile(QString::fromStdString(file.string()));
      static_cast<QDialog*>(picker)->accept();  // QFileDialog's own accept is protected
    });
    window().masExportAction()->trigger();
    EXPECT_TRUE(watch.answered());
    return proposed;
  }
};

TEST_F(MasWindow, TheMenuWritesTheDesignShownOrSaysWhyNot) {
  open();
  EXPECT_EQ(window().masExportAction()->text(), "Экспорт MAS...");
  click(kAutomatic);
  boxes.shown.clear();
  const std::filesystem::path file = folder.path() / "design.json";
  const QString proposed = exportMas(file);
  // The design file's name, with ".json" for its ".sav".
  std::filesystem::path expected = folder.path() / window().session().proposedDesignFileName();
  EXPECT_EQ(proposed.toStdString(), expected.replace_extension(".json").string());
  EXPECT_TRUE(boxes.shown.empty()) << boxes.lastText();
  const auto document = nlohmann::json::parse(impulsor::test::readAll(file));
  EXPECT_EQ(document["magnetic"]["core"]["name"], window().session().design().core->name);

  retype(kF, "abc");
  click(kAutomatic);
  ASSERT_EQ(boxes.shown.size(), 1u);  // the input's refusal
  exportMas(folder.path() / "refused.json");
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown.back().caption, msg::kWarning);
  EXPECT_EQ(boxes.shown.back().buttons, MessageButtons::Ok);
  EXPECT_EQ(boxes.lastText(), "Документ MAS не записан: расчет не завершен, записывать нечего.");
  EXPECT_FALSE(folder.exists("refused.json"));
}

}  // namespace
}  // namespace impulsor::ui::test
